/*
 * Draws a teacher's small weekly table: a coloured title band with the name and lesson count, an
 * optional body fill, grid lines with period labels and day names, and one text per cell. GridOf
 * turns the table's place and the school's sizes into a MiniGrid. Draw then paints title and body,
 * lines, and cells in that order, so lines and texts land on top of the fills. The plain and
 * highlighted entry points differ only in their MiniLook: the highlighted one uses the given band
 * colour, no body fill and white text, and marks the target and selected cells in red.
 */
#include "MiniTableDrawing.h"

#include "ClassCell.h"
#include "DrawKit.h"
#include "School.h"
#include "SchoolLimits.h"
#include "TableColours.h"
#include "TeacherMiniTable.h"
#include "Text.h"

namespace {

using table_colours::kGridLine;
using table_colours::kLabel;
using table_colours::kRedText;
const QColor kNoonLine(250, 0, 0);
const QColor kTitleBand(0, 117, 197);
const QColor kBody(223, 187, 0);

struct MiniGrid {
    // cw and rh are two thirds of the school's teacher column width and row height; m, n and d are
    // the morning lessons, periods and days. Row 0 holds the title, row 1 the day names, rows 2
    // onward the periods.
    int x, y, w, h, cw, rh, m, n, d;
    [[nodiscard]] int Bottom() const { return y + h; }
    // The label column is 3/5 of a cell wide: with cw = 30, day 0 starts at x+18 and day 1 at
    // x+48.
    [[nodiscard]] int ColumnLeft(int day) const { return x + cw * 3 / 5 + cw * day; }
};

struct MiniLook {
    QColor band = kTitleBand;
    // Left invalid, as the highlighted look passes it, the body is not filled.
    QColor body = kBody;  // invalid: no fill
    QColor text = kLabel;
    bool highlighted = false;
};

MiniGrid GridOf(const CTeacherMiniTable& t)
{
    const CSchool& s = *t.document;
    return {t.x,
            t.y,
            t.width,
            t.height,
            s.teacherColumnWidth * 2 / 3,
            s.teacherRowHeight * 2 / 3,
            s.morningLessons,
            s.PeriodCount(),
            s.daysPerWeek};
}

void DrawTitleAndBody(const CDrawKit& kit, const CTeacherMiniTable& t, const MiniGrid& g, const MiniLook& look)
{
    kit.Fill({g.x, g.y, g.x + g.w, g.y + g.rh}, look.band);
    const std::string title = t.name + " 教师任课情况表 [共" + std::to_string(t.LessonCount()) + "节课]";
    // The title is 4/5 of a row high and moved 2 pixels down inside the band.
    kit.Text({g.x, g.y + 2, g.x + g.w, g.y + g.rh}, title, Qt::white, CDrawKit::kCentred, g.rh * 4 / 5);
    if (look.body.isValid())
        kit.Fill({g.x, g.y + g.rh, g.x + g.w, g.Bottom()}, look.body);
}

void DrawLines(const CDrawKit& kit, const CTeacherMiniTable& t, const MiniGrid& g, const MiniLook& look)
{
    const auto& labels = t.document->periodLabels;
    for (int i = 0; i <= g.n + 2; ++i) {
        const int ly = g.y + g.rh * i;
        kit.Line(g.x, ly, g.x + g.w, ly, i == g.m + 2 ? kNoonLine : kGridLine);
        // Rows whose period has no label are left without one.
        if (i >= 2 && i <= g.n + 1 && static_cast<size_t>(i - 2) < labels.size())
            kit.Text({g.x, ly + g.rh / 8, g.x + g.cw * 3 / 5, ly + g.rh * 7 / 8}, labels[static_cast<size_t>(i - 2)],
                     look.text, CDrawKit::kCentred, g.rh * 3 / 4);
    }
    const int last = g.y + g.rh * (g.n + 2);
    // Draws over the grid-coloured bottom line left by the loop above.
    kit.Line(g.x, last, g.x + g.w, last, table_colours::kNoonSeparator);
    kit.Line(g.x, g.y + g.rh, g.x, g.Bottom() + 1, kGridLine);
    // Four lines, each one pixel further right and down, form a shadow under the bottom edge; the
    // loop at the end does the same along the right edge.
    for (int k = 0; k < 4; ++k)
        kit.Line(g.x + k + 1, g.Bottom() + 1 + k, g.x + g.w + k, g.Bottom() + 1 + k, kGridLine);
    // d+1 lines: one at the left of each day and one closing the last day.
    for (int day = 0; day <= g.d; ++day) {
        const int cx = g.ColumnLeft(day);
        kit.Line(cx, g.y + g.rh, cx, g.Bottom() + 1, kGridLine);
        if (day < g.d)
            kit.Text({cx, g.y + g.rh, cx + g.cw, g.y + 2 * g.rh}, std::string(sked::kDayNames[static_cast<size_t>(day)]),
                     look.text, CDrawKit::kCentred, g.rh * 3 / 4);
    }
    for (int k = 0; k < 4; ++k)
        kit.Line(g.x + g.w + k, g.y + g.rh + k + 1, g.x + g.w + k, g.Bottom() + k + 2, kGridLine);
}

bool IsAt(const ClassCell* cell, int row, int day)
{
    return cell && cell->period == row && cell->day == day;
}

void DrawCells(const CDrawKit& kit, const CTeacherMiniTable& t, const MiniGrid& g, const MiniLook& look)
{
    const CSchool& s = *t.document;
    for (int row = 0; row < g.n && row < sked::kMaxPeriodRows; ++row)
        for (int day = 0; day < g.d && day < sked::kMaxDays; ++day) {
            const int top = g.y + (row + 2) * g.rh;
            const CellRect r{g.ColumnLeft(day), top, g.ColumnLeft(day) + g.cw, top + g.rh};
            const bool target = look.highlighted && IsAt(s.targetCell, row, day);
            // Texts use a fixed stride of kMaxDays per row whatever d is; the loop bounds above
            // keep the index below kMaxPeriodRows·kMaxDays.
            kit.Text(r, t.texts[static_cast<size_t>(row * sked::kMaxDays + day)], target ? kRedText : look.text,
                     CDrawKit::kCentred, g.rh * 3 / 4);
            // The star is shown only in the teacher's personal view.
            if (look.highlighted && s.viewMode == sked::ViewMode::TeacherPersonal && IsAt(s.selectedCell, row, day))
                kit.Text(r, "★", kRedText, CDrawKit::kCentred, g.rh * 3 / 4);
        }
}

void Draw(const CDrawKit& kit, const CTeacherMiniTable& table, const MiniLook& look)
{
    // Nothing is drawn without a painter or a document.
    if (!kit.Painter() || !table.document)
        return;
    const MiniGrid g = GridOf(table);
    DrawTitleAndBody(kit, table, g, look);
    DrawLines(kit, table, g, look);
    DrawCells(kit, table, g, look);
}

}  // namespace

void DrawTeacherMiniTable(const CDrawKit& kit, const CTeacherMiniTable& table)
{
    Draw(kit, table, MiniLook{});
}

void DrawTeacherMiniTableHighlighted(const CDrawKit& kit, const CTeacherMiniTable& table, const QColor& colour)
{
    Draw(kit, table, MiniLook{colour, QColor(), Qt::white, true});
}
