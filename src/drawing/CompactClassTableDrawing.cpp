/*
 * Draws a shrunken class timetable. GridOf packs the corner and the table's counts into a
 * CompactGrid, and every helper shares its scaled arithmetic. DrawClassTableCompact fills the
 * background and writes the title, then runs the row, day, shadow and lesson passes, so lines and
 * text lie over the fill. CompactClassTableBounds repeats the same grid arithmetic, so the area it
 * reports matches what the drawing reaches.
 */
#include "CompactClassTableDrawing.h"

#include <algorithm>

#include "ClassTable.h"
#include "ClassTableLayout.h"
#include "DrawKit.h"
#include "TableColours.h"
#include "Text.h"

namespace {

using table_colours::kGridLine;
const QColor kFill(50, 150, 50);
const QColor kNoonLine(250, 0, 0);
constexpr int kShadows = 3;

// The class table's grid at two thirds of its row height and four fifths
// of its column width, the label column half a column wide.
struct CompactGrid {
    // Filled in order by GridOf: the corner's x and y, the full table's cell width and row height,
    // the morning and afternoon period counts, and the day count.
    int a, b, cw, rh, m, n, d;

    [[nodiscard]] int Width() const { return cw / 2 + cw * d * 4 / 5; }
    // Multiplying before dividing rounds once per line, so rows don't drift; e.g. rh=30 puts line
    // i at b+20i.
    [[nodiscard]] int LineY(int i) const { return b + rh * i * 2 / 3; }
    [[nodiscard]] int Bottom() const { return LineY(m + n + 2); }
    // Half a full cell is left for the labels, then each day is 4/5 of a cell; e.g. cw=50 puts day
    // 2 at a+25+80.
    [[nodiscard]] int ColumnLeft(int day) const { return a + cw / 2 + cw * day * 4 / 5; }
};

CompactGrid GridOf(const CClassTable& t, const QPoint& topLeft)
{
    return {topLeft.x(), topLeft.y(), CClassTableLayout::kCellWidth, CClassTableLayout::kCellHeight,
            t.morning,   t.afternoon, t.days};
}

void DrawRows(const CDrawKit& kit, const CClassTable& t, const CompactGrid& g)
{
    for (int i = 1; i <= g.m + g.n + 2; ++i) {
        const int ly = g.LineY(i);
        // Line i = m+2 closes the last morning period and is drawn in the noon colour.
        kit.Line(g.a, ly, g.a + g.Width(), ly, i == g.m + 2 ? kNoonLine : kGridLine);
        // Period label i-2 sits in the row opening at line i, a tenth of a row down and half a row
        // high.
        if (i >= 2 && i <= g.m + g.n + 1)
            kit.Text({g.a, ly + g.rh / 10, g.a + g.cw / 2, ly + g.rh * 6 / 10}, t.PeriodLabel(i - 2), Qt::white,
                     CDrawKit::kCentred, g.rh / 2);
    }
}

void DrawDays(const CDrawKit& kit, const CompactGrid& g)
{
    const int header = g.LineY(1);
    // The kMaxDays bound also keeps the index into sked::kDayNames within it.
    for (int day = 0; day < g.d && day < CClassTable::kMaxDays; ++day) {
        const int cx = g.ColumnLeft(day);
        // Line leaves out its end point, so Bottom()+1 makes each column line reach the bottom
        // line's row.
        kit.Line(cx, header, cx, g.Bottom() + 1, kGridLine);
        kit.Text({cx, header, cx + g.cw * 4 / 5, g.b + g.rh * 4 / 3},
                 std::string(sked::kDayNames[static_cast<size_t>(day)]), Qt::white, CDrawKit::kCentred, g.rh / 2);
    }
}

// The shadows step one pixel lower and further right each, as the full
// table's do.
void DrawShadows(const CDrawKit& kit, const CompactGrid& g)
{
    const int right = g.a + g.Width();
    for (int k = 0; k < kShadows; ++k) {
        // The horizontal shadow k lies k+1 rows under the bottom line. The vertical one ends one
        // row past it, so the two meet at the corner.
        kit.Line(g.a + k + 1, g.Bottom() + 1 + k, right + k, g.Bottom() + 1 + k, kGridLine);
        kit.Line(right + k, g.LineY(1) + k + 1, right + k, g.Bottom() + k + 2, kGridLine);
    }
}

void DrawLessons(const CDrawKit& kit, const CClassTable& t, const CompactGrid& g)
{
    const unsigned flags = CDrawKit::AlignLeft | CDrawKit::AlignVCenter | CDrawKit::SingleLine | CDrawKit::EndEllipsis;
    // Cell is only asked for rows and days within kMaxRows and kMaxDays.
    for (int row = 0; row < g.m + g.n && row < CClassTable::kMaxRows; ++row)
        for (int day = 0; day < g.d && day < CClassTable::kMaxDays; ++day) {
            // The text starts two pixels in from the column line so it does not touch it.
            const int left = g.ColumnLeft(day) + 2;
            kit.Text({left, g.LineY(row + 2), left + g.cw * 4 / 5, g.LineY(row + 3)}, t.Cell(row, day).Lesson(),
                     Qt::white, flags, g.rh / 2);
        }
}

}  // namespace

void DrawClassTableCompact(const CDrawKit& kit, const CClassTable& table, const QPoint& topLeft)
{
    if (!kit.Painter())
        return;
    const CompactGrid g = GridOf(table, topLeft);
    // A full-size layout at the origin supplies the full table's height and width, which the fill
    // and title scale by 2/3 and 4/5.
    const CClassTableLayout full(table, 0, 0);
    kit.Fill({g.a, g.b, g.a + g.Width(), g.b + full.height * 2 / 3}, kFill);
    // Cut rather than let a long title run past the table.
    kit.Text({g.a, g.b, g.a + full.width * 4 / 5, g.LineY(1)}, table.title, Qt::white,
             CDrawKit::AlignHCenter | CDrawKit::SingleLine | CDrawKit::EndEllipsis, g.rh * 3 / 5);
    DrawRows(kit, table, g);
    DrawDays(kit, g);
    DrawShadows(kit, g);
    DrawLessons(kit, table, g);
}

QRect CompactClassTableBounds(const CClassTable& table, const QPoint& topLeft)
{
    const CompactGrid g = GridOf(table, topLeft);
    // The bottom is whichever reaches lower: the last shadow under the grid, or the fill's last
    // pixel row (its height less one, since a QRect corner is inclusive).
    const int bottom = std::max(g.Bottom() + kShadows, g.b + CClassTableLayout(table, 0, 0).height * 2 / 3 - 1);
    // The last shadow column lies kShadows-1 right of the grid's right edge.
    return QRect(QPoint(g.a, g.b), QPoint(g.a + g.Width() + kShadows - 1, bottom));
}
