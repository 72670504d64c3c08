/*
 * Chooses what a print job prints and draws its pages. The constructors pick the class tables, the
 * teachers or the whole-school grade from a PrintChoice. Each page then gets the shared frame and
 * either up to kTablesPerPage timetables in its slots or one whole-school page. Timetables are
 * numbered in list order, and the outline uses the same page numbering. The whole-school
 * measurements are made lazily by MasterPrint and kept for later pages of the same size and
 * resolution.
 */
#include "TimetablePages.h"

#include <algorithm>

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
    const QRect between = CPageFrame(page).ContentArea();
    // The sides keep a margin of a 24th of the page width, so a 2400-pixel page leaves 100 on each
    // side. Width and height are kept at least 1.
    const int margin = std::max(page.width(), 0) / 24;
    return {margin, between.top(), std::max(page.width() - 2 * margin, 1), std::max(between.height(), 1)};
}


}  // namespace

// The grade selector's entry: a grade, or every grade for "全校"
// (gradeCount) and anything past it.
CTimetablePages::CTimetablePages(const CSchool& school, sked::ViewMode mode, int grade,
                                 std::optional<CivilDate> printedOn)
    : CTimetablePages(school, mode,
                      PrintChoice{mode == sked::ViewMode::WholeSchool && grade < school.gradeCount ? grade : -1},
                      printedOn)
{
}

// For the whole school, a choice.grade of -1 becomes gradeCount, which means every grade. A grade
// at or past gradeCount sets masterGrade to -1 below, so PageCount is 0 and the outline is empty.
CTimetablePages::CTimetablePages(const CSchool& school, sked::ViewMode mode, const PrintChoice& choice,
                                 std::optional<CivilDate> printedOn)
    : school(school), mode(mode), masterGrade(choice.grade < 0 ? school.gradeCount : choice.grade),
      frameText(FrameTextOf(school.schoolInfo, printedOn.value_or(Today())))
{
    if (mode == sked::ViewMode::WholeSchool) {
        // A grade the school lacks prints nothing rather than every grade.
        if (choice.grade >= school.gradeCount)
            masterGrade = -1;
        return;
    }
    // Only one list is filled per job, and it is the one TimetableCount reads for this mode.
    if (mode == sked::ViewMode::Class)
        ChooseClasses(choice);
    else
        ChooseTeachers(choice);
}

void CTimetablePages::ChooseClasses(const PrintChoice& choice)
{
    // Grades and classes are capped at the school's limits. A choice.grade or choice.classIndex
    // below 0 takes every grade or every class, and classes with no table are left out.
    for (int g = 0; g < std::min(school.gradeCount, CSchool::kMaxGrades); ++g) {
        if (choice.grade >= 0 && g != choice.grade)
            continue;
        for (int c = 0; c < std::min(school.ClassCount(g), CSchool::kMaxClasses); ++c)
            if (choice.classIndex < 0 || c == choice.classIndex)
                if (const CClassTable* table = school.ClassTable(g, c))
                    printList.push_back(table);
    }
}

namespace {

// Whether the teacher's assignments name the grade.
bool TeachesIn(const CTeacherTable& teacher, const std::string& gradeName)
{
    return std::find(teacher.slotGrades.begin(), teacher.slotGrades.end(), gradeName) != teacher.slotGrades.end();
}

}  // namespace

void CTimetablePages::ChooseTeachers(const PrintChoice& choice)
{
    // A grade number past the school's grades matches no teacher rather than every teacher, while
    // a grade of -1 skips the grade test.
    const bool gradeKnown = choice.grade < school.gradeCount;
    for (const auto& teacher : school.teacherTables) {
        // A named teacher keeps only the tables whose name is exactly that one.
        if (!choice.teacher.empty() && teacher->name != choice.teacher)
            continue;
        if (choice.grade >= 0 &&
            (!gradeKnown || !TeachesIn(*teacher, school.gradeNames[static_cast<size_t>(choice.grade)])))
            continue;
        teacherList.push_back(teacher.get());
    }
}

int CTimetablePages::TimetableCount() const
{
    return mode == sked::ViewMode::Class ? static_cast<int>(printList.size()) : static_cast<int>(teacherList.size());
}

int CTimetablePages::PageOfTimetable(int item)
{
    // Items count from 0 and pages from 1, so the first kTablesPerPage items share page 1.
    return item / CPrintLayout::kTablesPerPage + 1;
}

int CTimetablePages::PageCount(QSize page) const
{
    if (mode == sked::ViewMode::WholeSchool)
        return masterGrade < 0 ? 0 : MasterPrint(page).PageCount();
    return (TimetableCount() + 1) / CPrintLayout::kTablesPerPage;
}

void CTimetablePages::DrawPage(QPainter& painter, int page, QSize size, bool preview) const
{
    const int count = PageCount(size);
    // A page outside 1 to PageCount draws nothing, not even the frame.
    if (page < 1 || page > count)
        return;
    const CPageFrame frame(size);
    frame.Draw(CDrawKit(&painter), frameText, page, count);
    if (mode == sked::ViewMode::WholeSchool) {
        DrawMasterPage(painter, size, page, preview);
        return;
    }
    const int first = CPrintLayout::kTablesPerPage * (page - 1);
    // The last page may hold fewer tables, since the loop stops at the end of the list.
    for (int slot = 0; slot < CPrintLayout::kTablesPerPage && first + slot < TimetableCount(); ++slot)
        DrawTimetable(painter, size, first + slot, slot, preview);
}

void CTimetablePages::DrawTimetable(QPainter& painter, QSize page, int item, int slot, bool preview) const
{
    CDrawKit kit(&painter);
    kit.SetLineWidth(CPrintLayout::PenWidth(preview));
    if (mode == sked::ViewMode::Class) {
        const CClassTable& table = *printList[static_cast<size_t>(item)];
        // Each class builds its layout from its own morning and afternoon counts, its own days and
        // the extras its notes ask for. Tables of different classes can therefore differ in size.
        const ClassPageNotes notes = ClassNotesOf(table, school.schoolInfo);
        const CPrintLayout layout(page.width(), page.height(), table.morning, table.afternoon, table.days,
                                  notes.Extras());
        DrawPrintedClassTable(kit, layout, table, school.periodLabels, layout.TableTop(slot), notes);
        return;
    }
    const CTeacherTable& teacher = *teacherList[static_cast<size_t>(item)];
    // Teachers share the school's period counts, with days capped as for class tables, and add the
    // extra line of the weekly load.
    const CPrintLayout layout(page.width(), page.height(), school.morningLessons, school.afternoonLessons,
                              std::min(school.daysPerWeek, CClassTable::kMaxDays), TeacherPageExtras());
    DrawPrintedTeacherTable(kit, layout, teacher, school.periodLabels, layout.TableTop(slot));
}

// Each grade where its first page is.
std::vector<PdfOutlineEntry> CTimetablePages::MasterOutline(QSize page) const
{
    std::vector<PdfOutlineEntry> outline;
    if (masterGrade < 0)
        return outline;
    const CMasterPageLayout& pages = MasterPrint(page).Pages();
    int grade = -1;
    for (int number = 1; number <= pages.PageCount(); ++number) {
        const int shown = pages.Page(number).grade;
        // Pages are walked in order, and a grade is listed only where the shown grade changes, at
        // the first page of each run. Pages without a valid grade are skipped and do not break a
        // run.
        if (shown == grade || shown < 0 || shown >= school.gradeCount)
            continue;
        grade = shown;
        outline.push_back({school.gradeNames[static_cast<size_t>(grade)], number, 0});
    }
    return outline;
}

void CTimetablePages::DrawMasterPage(QPainter& painter, QSize page, int number, bool preview) const
{
    // The page is drawn into the content area for the same page size the measurements were made
    // for.
    MasterPrint(page).DrawPage(painter, number, MasterContent(page), preview);
}

// Measuring the texts takes longer than drawing a page: it is done once a
// job, for the page size of the job.
const CMasterPrint& CTimetablePages::MasterPrint(QSize page) const
{
    // The cached print is rebuilt whenever the page size or the resolution differs from the ones
    // it was made for. Otherwise every page of the job reuses one measurement, even though this
    // method is const.
    if (!masterPrint || masterPage != page || masterPrint->Resolution() != dotsPerInch) {
        masterPrint = std::make_shared<const CMasterPrint>(school, masterGrade, MasterContent(page).size(), dotsPerInch);
        masterPage = page;
    }
    return *masterPrint;
}
