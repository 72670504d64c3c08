#include "TimetablePages.h"

#include <algorithm>

#include <QDate>
#include <QFont>
#include <QPainter>

#include "DrawKit.h"
#include "MasterPageLayout.h"
#include "PrintLayout.h"
#include "PrintedNotes.h"
#include "PrintedTimetable.h"
#include "School.h"

namespace {

// The whole-school table's texts at the size the window shows them, in
// table units; the page's scale makes them larger.
constexpr int kMasterFontPixels = 12;

CMasterPageLayout MasterPages(QSize page, const MasterTableLayout& table)
{
    return {page.width(),    page.height(),   table.Right() + 2,
            table.rowHeight, table.rowHeight, static_cast<int>(table.rows.size())};
}

CivilDate Today()
{
    const QDate today = QDate::currentDate();
    return {today.year(), today.month(), today.day()};
}

}  // namespace

CTimetablePages::CTimetablePages(const CSchool& school, sked::ViewMode mode, int grade,
                                 std::optional<CivilDate> printedOn)
    : school(school), mode(mode), frameText(FrameTextOf(school.schoolInfo, printedOn.value_or(Today())))
{
    if (mode == sked::ViewMode::WholeSchool) {
        masterTable = LayOutMasterTable(school, grade);
        return;
    }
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
        return MasterPages(CPageFrame(page).ContentArea().size(), masterTable).PageCount();
    return (TimetableCount() + 1) / CPrintLayout::kTablesPerPage;
}

void CTimetablePages::DrawPage(QPainter& painter, int page, QSize size, bool preview) const
{
    const int count = PageCount(size);
    if (page < 1 || page > count)
        return;
    const CPageFrame frame(size);
    frame.Draw(CDrawKit(&painter), frameText, page, count);
    if (mode == sked::ViewMode::WholeSchool) {
        const QRect content = frame.ContentArea();
        painter.save();
        painter.translate(content.topLeft());
        DrawMasterPage(painter, content.size(), page);
        painter.restore();
        return;
    }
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

// The header rows first, then the page's class rows moved up under them.
void CTimetablePages::DrawMasterPage(QPainter& painter, QSize page, int number) const
{
    const CMasterPageLayout pages = MasterPages(page, masterTable);
    const int first = pages.FirstRow(number);
    const int top = masterTable.rows[static_cast<size_t>(first)].top;
    const int bottom = top + pages.RowsOn(number) * masterTable.rowHeight;
    const int width = masterTable.Right() + 2;  // the last day line is 2 wide
    painter.save();
    QFont font = painter.font();
    font.setPixelSize(kMasterFontPixels);
    painter.setFont(font);
    painter.translate(pages.Margin(), pages.Margin());
    painter.scale(pages.Scale(), pages.Scale());
    CDrawKit kit(&painter);
    kit.SetLineWidth(1);
    DrawMasterTable(kit, school, masterTable, QRect(0, 0, width, masterTable.rowHeight));
    // The rows alone: the next page's first row stays off this page, text
    // clipped away included, and only its top line closes this page.
    painter.translate(0, masterTable.rowHeight - top);
    DrawMasterTable(kit, school, masterTable, QRect(0, top, width, bottom - top));
    DrawMasterRowLine(kit, masterTable, bottom);
    painter.restore();
}
