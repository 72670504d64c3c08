/*
 * Draws one printed class or teacher timetable at the table top y0 that CPrintLayout gives for a
 * slot. DrawFrame lays down the title and its subtitle line, the ruled grid, the period labels and
 * the weekday names. ForEachCell then hands each period-and-day cell's rectangle to the cell-text
 * functions, which shrink or stack the texts to fit. When the layout has lesson times, a class
 * table also gets the morning, afternoon and evening marks and the noon text. With notes, it also
 * gets the subject teachers under the grid.
 */
#include "PrintedTimetable.h"

#include <algorithm>

#include <QColor>

#include "ClassTable.h"
#include "DrawKit.h"
#include "PrintLayout.h"
#include "PrintedCellText.h"
#include "PrintedNotes.h"
#include "SchoolLimits.h"
#include "TeacherTable.h"
#include "Text.h"

namespace {

const QColor kInk(0, 0, 0);
const QColor kTeacherInk(0, 0, 255);

// An index past either end gives an empty string, so rows beyond the labels print nothing there,
// and neither does any row of a page without times.
std::string LabelOf(const std::vector<std::string>& labels, int index)
{
    return index >= 0 && index < static_cast<int>(labels.size()) ? labels[static_cast<size_t>(index)] : std::string();
}

void DrawHorizontalLines(const CDrawKit& kit, const CPrintLayout& p, int top)
{
    const int left = p.Margin();
    const int right = left + p.TableWidth();
    const int bottom = p.TableBottom(top);
    // Lines fall every r from the foot of the title row, which is left unruled, down to the
    // table's last line. With 4 morning and 3 afternoon rows, r = 40 and y0 = 100, that gives 140,
    // 180 … 500: ten lines, the noon gap's edges among them.
    for (int y = top + p.RowHeight(); y <= bottom; y += p.RowHeight())
        kit.Line(left, y, right, y, kInk);
}

// The label alone as the page has it; with times, the label in the upper
// half of the row and its times below, right of the strip that marks the
// morning and the afternoon.
void DrawPeriodLabel(const CDrawKit& kit, const CPrintLayout& p, int rowTop, const std::string& label,
                     const std::string& times)
{
    const int r = p.RowHeight();
    const int m = p.Margin();
    if (!p.Extras().times) {
        kit.Text({m, rowTop + r / 4, m + r, rowTop + 3 * r / 4}, label, kInk, CDrawKit::AlignHCenter, p.LabelFont());
        return;
    }
    // With times, both halves begin at m + r/2, past the strip DrawDayParts writes in, and run to
    // the edge of the 3r column.
    const CellRect upper{m + r / 2, rowTop, m + p.LabelWidth(), rowTop + r / 2};
    const CellRect lower{m + r / 2, rowTop + r / 2, m + p.LabelWidth(), rowTop + r};
    const unsigned centred = CDrawKit::AlignHCenter | CDrawKit::AlignVCenter | CDrawKit::SingleLine;
    kit.Text(upper, label, kInk, centred, r * 3 / 8);
    // The times keep r/8 of the half's width free; the kit picks their height from that width,
    // 3r/8 and the page's smallest text, and at least 1 is kept.
    const int width = lower.Width() - r / 8;
    kit.Text(lower, times, kInk, centred,
             std::max(kit.FittedHeight(times, width, r * 3 / 8, p.SmallestFont()), 1));
}

void DrawPeriodLabels(const CDrawKit& kit, const CPrintLayout& p, const std::vector<std::string>& labels,
                      const std::vector<std::string>& times, int top)
{
    const int rows = p.MorningRows() + p.AfternoonRows();
    for (int n = 0; n < rows; ++n)
        DrawPeriodLabel(kit, p, p.PeriodRowTop(top, n), LabelOf(labels, n), LabelOf(times, n));
}

// No inner column line crosses the noon gap.
void DrawVerticalLines(const CDrawKit& kit, const CPrintLayout& p, int top)
{
    // Verticals start under the title row. The outer left and right borders run unbroken, while
    // the inner lines, including the one after the label column, break at the noon gap.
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
    if (p.Extras().times) {
        // The strip line starts under the weekday row, which spans the whole label column.
        const int strip = p.Margin() + p.RowHeight() / 2;
        kit.Line(strip, headerTop + p.RowHeight(), strip, p.NoonTop(top), kInk);
        kit.Line(strip, p.NoonBottom(top), strip, bottom, kInk);
    }
}

void DrawWeekdays(const CDrawKit& kit, const CPrintLayout& p, int top)
{
    const int r = p.RowHeight();
    // Days past the known weekday names get no heading.
    for (int c = 0; c < p.Days() && c < static_cast<int>(sked::kDayNames.size()); ++c) {
        const int x = p.ColumnLeft(c);
        kit.Text({x, top + r + r / 5, x + p.ColumnWidth(), top + r + 4 * r / 5},
                 std::string(sked::kDayNames[static_cast<size_t>(c)]), kInk, CDrawKit::AlignHCenter, p.WeekdayFont());
    }
}

// Everything but the cells: title (and the line under it), lines, labels
// and weekday names.
void DrawFrame(const CDrawKit& kit, const CPrintLayout& p, const std::vector<std::string>& labels,
               const std::vector<std::string>& times, const std::string& title, const std::string& subtitle, int top)
{
    // y0 lies the subtitle's height below the title's top. With r = 40 and a subtitle of 20, y0 =
    // 120 puts the title at 100–140 and the subtitle at 140–160, ending on the first ruled line.
    const int blockTop = top - p.SubtitleHeight();
    const int right = p.Margin() + p.TableWidth();
    kit.Text({p.Margin(), blockTop, right, blockTop + p.RowHeight()}, title, kInk, CDrawKit::AlignHCenter,
             p.TitleFont());
    if (p.SubtitleHeight() > 0)
        kit.Text({p.Margin(), top + p.RowHeight() - p.SubtitleHeight(), right, top + p.RowHeight()}, subtitle, kInk,
                 CDrawKit::AlignHCenter | CDrawKit::AlignVCenter | CDrawKit::SingleLine, p.RowHeight() * 3 / 8);
    DrawHorizontalLines(kit, p, top);
    DrawPeriodLabels(kit, p, labels, times, top);
    DrawVerticalLines(kit, p, top);
    DrawWeekdays(kit, p, top);
}

// Cells follow the layout's rows and days, not the table's, so each caller bounds its own arrays.
template <typename DrawCell> void ForEachCell(const CPrintLayout& p, int top, DrawCell drawCell)
{
    const int rows = p.MorningRows() + p.AfternoonRows();
    for (int n = 0; n < rows; ++n)
        for (int c = 0; c < p.Days(); ++c) {
            const int x = p.ColumnLeft(c);
            const int y = p.PeriodRowTop(top, n);
            drawCell(n, c, CellRect{x, y, x + p.ColumnWidth(), y + p.RowHeight()});
        }
}

// "上午" down the strip beside the morning rows, "下午" beside the
// afternoon's lessons and "晚上" beside its evening rows, one character
// under the other; "午休" across the noon gap.
void DrawDayParts(const CDrawKit& kit, const CPrintLayout& p, const CClassTable& table, const std::string& noon,
                  int top)
{
    const int r = p.RowHeight();
    const int strip = p.Margin() + r / 2;
    const unsigned stacked = CDrawKit::AlignHCenter | CDrawKit::AlignVCenter | CDrawKit::WordBreak;
    const int height = std::max(r * 3 / 8, p.SmallestFont());
    const auto mark = [&](int firstRow, int endRow, const char* text) {
        if (endRow <= firstRow)
            return;
        kit.Text({p.Margin(), p.PeriodRowTop(top, firstRow), strip, p.PeriodRowTop(top, endRow - 1) + r}, text, kInk,
                 stacked, height);
    };
    // The afternoon's last `evening` rows are its evening. With morning 4, afternoon 4 and evening
    // 2, 上午 marks rows 0–3, 下午 rows 4–5 and 晚上 rows 6–7; a part with no rows is left unmarked.
    const int lessonsEnd = table.morning + table.afternoon - table.evening;
    mark(0, table.morning, "上\n午");
    mark(table.morning, lessonsEnd, "下\n午");
    mark(lessonsEnd, table.morning + table.afternoon, "晚\n上");
    kit.Text({p.Margin(), p.NoonTop(top), p.Margin() + p.TableWidth(), p.NoonBottom(top)}, noon, kInk,
             CDrawKit::AlignHCenter | CDrawKit::AlignVCenter | CDrawKit::SingleLine, p.LabelFont());
}

}  // namespace

void DrawPrintedClassTable(const CDrawKit& kit, const CPrintLayout& layout, const CClassTable& table,
                           const std::vector<std::string>& labels, int top, const ClassPageNotes& notes)
{
    DrawFrame(kit, layout, labels, notes.times, table.title, notes.classTeacher, top);
    // The strip exists only in the wider label column that times bring, so without times there are
    // no day-part marks and no noon text.
    if (layout.Extras().times)
        DrawDayParts(kit, layout, table, notes.noon, top);
    ForEachCell(layout, top, [&](int n, int c, const CellRect& cell) {
        if (n >= CClassTable::kMaxRows || c >= CClassTable::kMaxDays)
            return;
        const ClassCell& slot = table.Cell(n, c);
        // The teacher goes through PrintedTeacherName, so a person is bracketed and 专门人 is not.
        DrawPrintedClassCell(kit, layout, cell, slot.Lesson(), PrintedTeacherName(slot.Teacher()), kInk);
    });
    if (layout.NotesHeight() > 0) {
        const int bottom = layout.TableBottom(top);
        // The notes box runs from r/8 to r below the table's last line. The text starts at 3r/8
        // and shrinks until its wrapped lines fit.
        const CellRect box{layout.Margin(), bottom + layout.RowHeight() / 8, layout.Margin() + layout.TableWidth(),
                           bottom + layout.NotesHeight()};
        DrawWrappedText(kit, box, notes.subjectTeachers, kInk, layout.RowHeight() * 3 / 8);
    }
}

void DrawPrintedTeacherTable(const CDrawKit& kit, const CPrintLayout& layout, const CTeacherTable& teacher,
                             const std::vector<std::string>& labels, int top)
{
    DrawFrame(kit, layout, labels, {}, PrintedTeacherTitle(teacher), WeeklyLoadText(teacher), top);
    ForEachCell(layout, top, [&](int n, int c, const CellRect& cell) {
        if (n >= sked::kMaxPeriodRows || c >= sked::kMaxDays)
            return;
        // The part arrays are flat, kMaxDays to a row: row 2, day 3 is at 2 * kMaxDays + 3.
        const size_t at = static_cast<size_t>(n * sked::kMaxDays + c);
        if (teacher.subjectParts[at].empty() && teacher.classParts[at].empty())
            return;
        DrawPrintedTeacherCell(kit, layout, cell, ShortClassName(teacher.gradeParts[at], teacher.classParts[at]),
                               teacher.subjectParts[at], kTeacherInk);
    });
}

std::string PrintedTeacherTitle(const CTeacherTable& teacher)
{
    return teacher.name + " 教师任课情况表 [共" + std::to_string(teacher.LessonCount()) + "节课]";
}

PrintExtras TeacherPageExtras()
{
    // Only the subtitle, for the weekly load: a teacher page keeps the r-wide label column and has
    // no notes.
    return {true, false, false};
}
