/*
 * Draws a class or a teacher timetable for printing through CDrawKit, with every place taken from
 * CPrintLayout relative to the table's top. DrawFrame draws the title row, the horizontal lines,
 * the period labels, the column lines and the weekday names. ForEachCell then hands each period
 * row and day, with its cell rectangle, to a lambda of the calling table, which writes that cell's
 * texts. The title is row 0 and the weekday header row 1. The morning periods follow, and the
 * afternoon periods sit one row lower, below the noon gap.
 */
#include "PrintedTimetable.h"

#include <QColor>

#include "ClassTable.h"
#include "DrawKit.h"
#include "PrintLayout.h"
#include "TeacherTable.h"
#include "Text.h"

namespace {

const QColor kInk(0, 0, 0);
const QColor kTeacherInk(0, 0, 255);

// An index past the labels gives "", so a row without a label prints blank.
std::string LabelOf(const std::vector<std::string>& labels, int index)
{
    return index >= 0 && index < static_cast<int>(labels.size()) ? labels[static_cast<size_t>(index)] : std::string();
}

void DrawHorizontalLines(const CDrawKit& kit, const CPrintLayout& p, int top)
{
    const int left = p.Margin();
    const int right = left + p.TableWidth();
    const int bottom = p.TableBottom(top);
    // Lines start one row down, so no line runs above or below the title. The last one lies
    // exactly on TableBottom, because the loop runs while y <= bottom. For example, with 4 morning
    // and 3 afternoon rows, lines fall at top + r through top + 10r, the noon gap's edges
    // included.
    for (int y = top + p.RowHeight(); y <= bottom; y += p.RowHeight())
        kit.Line(left, y, right, y, kInk);
}

void DrawPeriodLabels(const CDrawKit& kit, const CPrintLayout& p, const std::vector<std::string>& labels, int top)
{
    const int r = p.RowHeight();
    const int rows = p.MorningRows() + p.AfternoonRows();
    for (int n = 0; n < rows; ++n) {
        // The label is drawn in the middle half of an r-wide box at the left margin, in the label
        // font.
        const int rowTop = p.PeriodRowTop(top, n);
        kit.Text({p.Margin(), rowTop + r / 4, p.Margin() + r, rowTop + 3 * r / 4}, LabelOf(labels, n), kInk,
                 CDrawKit::AlignHCenter, p.LabelFont());
    }
}

// No inner column line crosses the noon gap.
void DrawVerticalLines(const CDrawKit& kit, const CPrintLayout& p, int top)
{
    // Column lines start at the header row, so the title stays unboxed. The leftmost line at the
    // margin and the right edge run the full height. Each column's left line stops at NoonTop and
    // resumes at NoonBottom.
    const int headerTop = top + p.RowHeight();
    const int bottom = p.TableBottom(top);
    kit.Line(p.Margin(), headerTop, p.Margin(), bottom, kInk);
    for (int c = 0; c < p.Days(); ++c) {
        const int x = p.ColumnLeft(c);
        kit.Line(x, headerTop, x, p.NoonTop(top), kInk);
        kit.Line(x, p.NoonBottom(top), x, bottom, kInk);
    }
    const int right = p.ColumnLeft(p.Days());
    kit.Line(right, headerTop, right, bottom, kInk);
}

void DrawWeekdays(const CDrawKit& kit, const CPrintLayout& p, int top)
{
    const int r = p.RowHeight();
    // The loop stops at the shorter of the layout's days and the day names, so any extra day has a
    // blank header.
    for (int c = 0; c < p.Days() && c < static_cast<int>(sked::kDayNames.size()); ++c) {
        const int x = p.ColumnLeft(c);
        // Each weekday name sits in the middle three-fifths of the header row, across its column.
        kit.Text({x, top + r + r / 5, x + p.ColumnWidth(), top + r + 4 * r / 5},
                 std::string(sked::kDayNames[static_cast<size_t>(c)]), kInk, CDrawKit::AlignHCenter, p.WeekdayFont());
    }
}

// Everything but the cells: title, lines, labels and weekday names.
void DrawFrame(const CDrawKit& kit, const CPrintLayout& p, const std::vector<std::string>& labels,
               const std::string& title, int top)
{
    kit.Text({p.Margin(), top, p.Margin() + p.TableWidth(), top + p.RowHeight()}, title, kInk, CDrawKit::AlignHCenter,
             p.TitleFont());
    DrawHorizontalLines(kit, p, top);
    DrawPeriodLabels(kit, p, labels, top);
    DrawVerticalLines(kit, p, top);
    DrawWeekdays(kit, p, top);
}

template <typename DrawCell> void ForEachCell(const CPrintLayout& p, int top, DrawCell drawCell)
{
    // Cells go row by row and, within a row, day by day. Each one is a column wide and a row high
    // at the row's PeriodRowTop, so afternoon cells land below the gap.
    const int rows = p.MorningRows() + p.AfternoonRows();
    for (int n = 0; n < rows; ++n)
        for (int c = 0; c < p.Days(); ++c) {
            const int x = p.ColumnLeft(c);
            const int y = p.PeriodRowTop(top, n);
            drawCell(n, c, CellRect{x, y, x + p.ColumnWidth(), y + p.RowHeight()});
        }
}

}  // namespace

void DrawPrintedClassTable(const CDrawKit& kit, const CPrintLayout& layout, const CClassTable& table,
                           const std::vector<std::string>& labels, int top)
{
    DrawFrame(kit, layout, labels, table.title, top);
    const int r = layout.RowHeight();
    ForEachCell(layout, top, [&](int n, int c, const CellRect& cell) {
        // Rows and days beyond the class table's fixed size are skipped, and those cells stay
        // blank.
        if (n >= CClassTable::kMaxRows || c >= CClassTable::kMaxDays)
            return;
        const ClassCell& slot = table.Cell(n, c);
        const int centre = (cell.left + cell.right) / 2;
        // A long subject ("道德与法治") shrinks to the half of the cell
        // rather than losing its first characters.
        const int room = centre - 4 - cell.left;
        // The lesson can shrink to a third of the lesson font to fit its half-cell room. It sits
        // r/8 below the cell top, while the teacher sits r/4 below at a fixed size.
        kit.Text({cell.left, cell.top + r / 8, centre - 4, cell.bottom}, slot.Lesson(), kInk, CDrawKit::AlignRight,
                 kit.FittedHeight(slot.Lesson(), room, layout.LessonFont(), layout.LessonFont() / 3));
        kit.Text({centre + 4, cell.top + r / 4, cell.right, cell.bottom}, "[" + slot.Teacher() + "]", kInk,
                 CDrawKit::AlignLeft, layout.TeacherFont());
    });
}

void DrawPrintedTeacherTable(const CDrawKit& kit, const CPrintLayout& layout, const CTeacherTable& teacher,
                             const std::vector<std::string>& labels, int top)
{
    DrawFrame(kit, layout, labels, PrintedTeacherTitle(teacher), top);
    ForEachCell(layout, top, [&](int n, int c, const CellRect& cell) {
        // Each teacher cell's text is centred in the whole cell at the teacher-cell font, in blue.
        kit.Text(cell, teacher.CellText(n, c), kTeacherInk, CDrawKit::kCentred, layout.TeacherCellFont());
    });
}

std::string PrintedTeacherTitle(const CTeacherTable& teacher)
{
    // The count in the title comes from LessonCount.
    return teacher.name + " 教师任课情况表 [共" + std::to_string(teacher.LessonCount()) + "节课]";
}
