/*
 * Paints one class timetable through a CDrawKit. It draws the title row and a white body, then the
 * period rows with their labels and the doubled noon line, then the frame with the day names and a
 * four-pixel shadow right and below, and last each cell in one of two styles. LayOutCell splits a
 * cell's box into text, key and mark parts for both cell painters. CClassTableLayout::CellBox
 * supplies the boxes, so the cells land between the lines drawn here.
 */
#include "ClassTableDrawing.h"

#include <algorithm>

#include <QPainter>

#include "ClassTable.h"
#include "DrawKit.h"
#include "Pictures.h"
#include "TableColours.h"
#include "Text.h"

namespace {

using table_colours::kGridLine;
using table_colours::kLabel;
const QColor kChosenShade(170, 170, 170);

struct Grid {
    int x, y, w, h, cw, rh, m, a, d;
    [[nodiscard]] int Bottom() const { return y + h; }
    [[nodiscard]] int LabelWidth() const { return cw * 3 / 5; }
};

// Copies the layout's origin, size and cell size, then the table's morning, afternoon and day
// counts, in the order of Grid's fields.
Grid GridOf(const CClassTable& t, const CClassTableLayout& l)
{
    return {l.originX, l.originY, l.width, l.height, l.cellWidth, l.cellHeight, t.morning, t.afternoon, t.days};
}

void DrawRowLabel(const CDrawKit& kit, const Grid& g, int rowTop, const std::string& label)
{
    kit.Text({g.x, rowTop + g.rh / 4, g.x + g.LabelWidth(), rowTop + g.rh * 3 / 4}, label, kLabel,
             CDrawKit::kCentred, g.rh / 2);
}

void DrawRows(const CDrawKit& kit, const CClassTable& t, const Grid& g)
{
    // Lines under the title row, the day-name row and each morning row: m + 2 lines, the last
    // lying where the noon separator is then painted over it.
    for (int i = 1; i <= g.m + 2; ++i)
        kit.Line(g.x, g.y + i * g.rh, g.x + g.w, g.y + i * g.rh, kGridLine);
    for (int r = 0; r < g.m; ++r)
        DrawRowLabel(kit, g, g.y + (r + 2) * g.rh, t.PeriodLabel(r));
    const int noon = g.y + (g.m + 2) * g.rh;
    kit.Line(g.x, noon, g.x + g.w, noon, table_colours::kNoonSeparator);
    // The separator is two pixel rows thick, so every afternoon row begins one pixel lower, which
    // CellBox and CellAt also expect.
    kit.Line(g.x, noon + 1, g.x + g.w, noon + 1, table_colours::kNoonSeparator);
    for (int r = g.m; r < g.m + g.a; ++r) {
        // Afternoon rows are counted from the separator's second pixel row, each closed by its own
        // bottom line.
        const int rowTop = noon + 1 + (r - g.m) * g.rh;
        DrawRowLabel(kit, g, rowTop, t.PeriodLabel(r));
        kit.Line(g.x, rowTop + g.rh, g.x + g.w, rowTop + g.rh, kGridLine);
    }
}

void DrawFrame(const CDrawKit& kit, const Grid& g)
{
    const int bottom = g.Bottom();
    // The left edge starts under the title row, which has no frame.
    kit.Line(g.x, g.y + g.rh, g.x, bottom + 1, kGridLine);
    // Four shadow lines under the bottom edge, each one pixel further right and down, so the
    // shadow's left end slants.
    for (int n = 0; n < 4; ++n)
        kit.Line(g.x + n + 1, bottom + 1 + n, g.x + g.w + n, bottom + 1 + n, kGridLine);
    for (int c = 0; c <= g.d; ++c) {
        // Day columns begin after the label column, which is three fifths of a cell wide.
        const int xc = g.x + g.LabelWidth() + c * g.cw;
        kit.Line(xc, g.y + g.rh, xc, bottom + 1, kGridLine);
        // Only the d columns between the d + 1 lines get a name; kDayNames is indexed by day.
        if (c < g.d)
            kit.Text({xc, g.y + g.rh + g.rh / 5, xc + g.cw, g.y + g.rh + g.rh * 4 / 5}, std::string(sked::kDayNames[static_cast<size_t>(c)]), kLabel,
                     CDrawKit::kCentred, g.rh * 3 / 5);
    }
    for (int n = 0; n < 4; ++n)
        kit.Line(g.x + g.w + n, g.y + g.rh + n + 1, g.x + g.w + n, bottom + n + 2, kGridLine);
}

// The key's icon corner lies at three quarters of the cell's width; the
// key shrinks to the room left between that corner and the cell's lines.
QPoint KeyCorner(const CellRect& r)
{
    // E.g. the cell 100..172 by 200..236 gives the corner (154, 210): x is three quarters across
    // and y is the middle less 8.
    return {(r.left + 3 * r.right) / 4, (r.top + r.bottom - 16) / 2};
}

QRect CellInside(const CellRect& r)
{
    // Spans left + 1 to right - 1 and top + 1 to bottom - 1 inclusive, leaving out the grid lines
    // on the cell's left and top edges.
    return {r.left + 1, r.top + 1, r.Width() - 1, r.Height() - 1};
}

// Beside a key a lesson too wide for its room is drawn smaller, down to
// half its height, and only then cut.
void DrawLesson(const CDrawKit& kit, const CellRect& room, const ClassCell& cell, unsigned flags, int height)
{
    // Only locked lessons are shrunk, to a height between height and height / 2 that FittedHeight
    // finds for the room's width; other lessons keep the full height.
    const int fitted = cell.Locked() ? kit.FittedHeight(cell.Lesson(), room.Width(), height, height / 2) : height;
    kit.Text(room, cell.Lesson(), Qt::black, flags, fitted);
}

void DrawNormalCell(const CDrawKit& kit, const ClassCell& cell, const CellRect& r)
{
    const ClassCellLayout layout = LayOutCell(cell, r, ClassTableStyle::Normal);
    if (cell.Locked())
        pictures::DrawKey(*kit.Painter(), KeyCorner(r), CellInside(r));
    // The lesson's text height is three fifths of the cell's height.
    DrawLesson(kit, layout.text, cell, CDrawKit::kCentred, r.Height() * 3 / 5);
}

void DrawAdjustingCell(const CDrawKit& kit, const ClassCell& cell, const CellRect& r, sked::SwapMark swapMark)
{
    const ClassCellLayout layout = LayOutCell(cell, r, ClassTableStyle::Adjusting);
    const unsigned leftFlags = CDrawKit::AlignLeft | CDrawKit::AlignVCenter | CDrawKit::SingleLine |
                               CDrawKit::EndEllipsis;
    const int height = r.Height() * 3 / 5;
    // The shade keeps 2 pixels from the top-left grid lines and 1 from the bottom-right.
    if (swapMark == sked::SwapMark::Chosen)
        kit.Fill({r.left + 2, r.top + 2, r.right - 1, r.bottom - 1}, kChosenShade);
    DrawLesson(kit, layout.text, cell, leftFlags, height);
    kit.Text(layout.mark, std::string(sked::SwapMarkText(swapMark)), table_colours::kRedText, leftFlags, height);
    // Here the key is drawn last, over the shade and the texts; the layout keeps both texts out of
    // its columns.
    if (cell.Locked())
        pictures::DrawKey(*kit.Painter(), KeyCorner(r), CellInside(r));
}

}  // namespace

void DrawClassTable(const CDrawKit& kit, const CClassTable& table, const CClassTableLayout& layout,
                    ClassTableStyle style, const sked::SwapMarks& marks)
{
    // Nothing is drawn without a painter.
    if (!kit.Painter())
        return;
    const Grid g = GridOf(table, layout);
    kit.Text({g.x, g.y, g.x + g.w, g.y + g.rh}, table.title, Qt::black,
             CDrawKit::AlignHCenter | CDrawKit::SingleLine, g.rh * 7 / 8);
    kit.Fill({g.x, g.y + g.rh, g.x + g.w, g.Bottom()}, Qt::white);
    DrawRows(kit, table, g);
    DrawFrame(kit, g);
    // Both loops stop at the smaller of the table's count and the fixed maximum.
    for (int row = 0; row < table.PeriodCount() && row < CClassTable::kMaxRows; ++row)
        for (int day = 0; day < table.days && day < CClassTable::kMaxDays; ++day) {
            const ClassCell& cell = table.Cell(row, day);
            if (style == ClassTableStyle::Normal)
                DrawNormalCell(kit, cell, layout.CellBox(row, day));
            else
                DrawAdjustingCell(kit, cell, layout.CellBox(row, day), marks.At(cell));
        }
}

ClassCellLayout LayOutCell(const ClassCell& cell, const CellRect& r, ClassTableStyle style)
{
    ClassCellLayout layout;
    layout.text = r;
    if (style == ClassTableStyle::Adjusting) {
        // Adjusting: the text starts 6 pixels in and the mark starts 70% of the way from there to
        // the right edge. E.g. r 100..172: text 106..152, mark 152..172.
        layout.text.left = r.left + 6;
        layout.mark = {(3 * layout.text.left + 7 * r.right) / 10, r.top, r.right, r.bottom};
        layout.text.right = layout.mark.left;
    }
    if (cell.Locked()) {
        const QPoint corner = KeyCorner(r);
        // The key's ink begins a little right of its icon's corner.
        const int inkLeft = corner.x() + static_cast<int>(pictures::kKeyInk.left());
        layout.key = {inkLeft, r.top + 1, r.right, r.bottom};
        // The text, and below it the mark, are cut at the key's ink, so the key takes the columns
        // from inkLeft to the right edge.
        layout.text.right = std::min(layout.text.right, inkLeft);
        // The normal style's default mark is all zero and stays empty.
        if (!layout.mark.IsEmpty())
            layout.mark.right = std::min(layout.mark.right, inkLeft);
    }
    return layout;
}
