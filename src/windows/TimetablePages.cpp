/*
 * Supplies the pages of a print or PDF job. In class mode these are every class table of the
 * school, in whole-school mode the pages a CMasterPrint splits the school's table into, and in any
 * other mode every teacher table. DrawPage draws the frame with its text and page number. It then
 * either hands the page to the master print or draws up to kTablesPerPage tables into slots.
 * PageCount and DrawPage must be given the same page size, since the master print is measured for
 * it and kept until the size or resolution changes.
 */
#include "TimetablePages.h"

#include <algorithm>

#include <QDate>
#include <QFont>
#include <QPainter>

#include "DrawKit.h"
#include "MasterPrint.h"
#include "PrintLayout.h"
#include "PrintedNotes.h"
#include "PrintedTimetable.h"
#include "School.h"

namespace {

// The part of a page the whole-school table and its heading take: between
// the frame's bands, within margins at the sides.
QRect MasterContent(QSize page)
{
    // Top and height come from the frame's content area. Each side keeps a margin of 1/24 of the
    // width, e.g. 2400 wide: 100 a side, 2200 left between. Width and height are kept at least 1.
    const QRect between = CPageFrame(page).ContentArea();
    const int margin = std::max(page.width(), 0) / 24;
    return {margin, between.top(), std::max(page.width() - 2 * margin, 1), std::max(between.height(), 1)};
}

CivilDate Today()
{
    const QDate today = QDate::currentDate();
    return {today.year(), today.month(), today.day()};
}

}  // namespace

// The frame's date is the given one or else today's, fixed once here for the whole job. Only class
// mode gathers a list, bounded by the school's grade and class limits and skipping missing tables,
// so a printList index need not equal a class number.
CTimetablePages::CTimetablePages(const CSchool& school, sked::ViewMode mode, int grade,
                                 std::optional<CivilDate> printedOn)
    : school(school), mode(mode), masterGrade(grade),
      frameText(FrameTextOf(school.schoolInfo, printedOn.value_or(Today())))
{
    if (mode != sked::ViewMode::Class)
        return;
    for (int g = 0; g < std::min(school.gradeCount, CSchool::kMaxGrades); ++g)
        for (int c = 0; c < std::min(school.ClassCount(g), CSchool::kMaxClasses); ++c)
            if (const CClassTable* table = school.ClassTable(g, c))
                printList.push_back(table);
}

int CTimetablePages::TimetableCount() const
{
    return mode == sked::ViewMode::Class ? static_cast<int>(printList.size())
                                         : static_cast<int>(school.teacherTables.size());
}

int CTimetablePages::PageCount(QSize page) const
{
    if (mode == sked::ViewMode::WholeSchool)
        return MasterPrint(page).PageCount();
    return (TimetableCount() + 1) / CPrintLayout::kTablesPerPage;
}

void CTimetablePages::DrawPage(QPainter& painter, int page, QSize size, bool preview) const
{
    // Pages are numbered from 1; a number outside 1 to count draws nothing, not even the frame.
    const int count = PageCount(size);
    if (page < 1 || page > count)
        return;
    const CPageFrame frame(size);
    frame.Draw(CDrawKit(&painter), frameText, page, count);
    if (mode == sked::ViewMode::WholeSchool) {
        DrawMasterPage(painter, size, page, preview);
        return;
    }
    // Page n holds items from kTablesPerPage*(n-1) on; the loop stops at the last item, so the
    // final page may leave slots empty.
    const int first = CPrintLayout::kTablesPerPage * (page - 1);
    for (int slot = 0; slot < CPrintLayout::kTablesPerPage && first + slot < TimetableCount(); ++slot)
        DrawTimetable(painter, size, first + slot, slot, preview);
}

void CTimetablePages::DrawTimetable(QPainter& painter, QSize page, int item, int slot, bool preview) const
{
    CDrawKit kit(&painter);
    kit.SetLineWidth(CPrintLayout::PenWidth(preview));
    if (mode == sked::ViewMode::Class) {
        const CClassTable& table = *printList[static_cast<size_t>(item)];
        const ClassPageNotes notes = ClassNotesOf(table, school.schoolInfo);
        // Each class table is laid out with its own morning and afternoon counts, days and the
        // extra lines its notes need. Teacher tables use the school's counts, with days capped at
        // the class table maximum.
        const CPrintLayout layout(page.width(), page.height(), table.morning, table.afternoon, table.days,
                                  notes.Extras());
        DrawPrintedClassTable(kit, layout, table, school.periodLabels, layout.TableTop(slot), notes);
        return;
    }
    const CTeacherTable& teacher = *school.teacherTables[static_cast<size_t>(item)];
    const CPrintLayout layout(page.width(), page.height(), school.morningLessons, school.afternoonLessons,
                              std::min(school.daysPerWeek, CClassTable::kMaxDays), TeacherPageExtras());
    DrawPrintedTeacherTable(kit, layout, teacher, school.periodLabels, layout.TableTop(slot));
}

void CTimetablePages::DrawMasterPage(QPainter& painter, QSize page, int number, bool preview) const
{
    MasterPrint(page).DrawPage(painter, number, MasterContent(page), preview);
}

// Measuring the texts takes longer than drawing a page: it is done once a
// job, for the page size of the job.
const CMasterPrint& CTimetablePages::MasterPrint(QSize page) const
{
    // Remade when none exists, the page size changed, or dotsPerInch differs from the resolution
    // it was measured at. Since this is a const method, the cache members it assigns must be
    // mutable.
    if (!masterPrint || masterPage != page || masterPrint->Resolution() != dotsPerInch) {
        masterPrint = std::make_shared<const CMasterPrint>(school, masterGrade, MasterContent(page).size(), dotsPerInch);
        masterPage = page;
    }
    return *masterPrint;
}
