/*
 * Draws the frame of a teacher workload table, everything but its cells: a coloured title band, a
 * weekday row, one row per period with its label, and a column per day after a label column three
 * fifths of a cell wide. WorkloadGridOf takes the rows and days from the school. DrawWorkloadFrame
 * then draws band, row lines and day columns in that order, so the lines lie over the fills.
 */
#include "WorkloadTableFrame.h"

#include <algorithm>

#include "DrawKit.h"
#include "School.h"
#include "TableColours.h"
#include "Text.h"

namespace {

using table_colours::kGridLine;
const QColor kNoonLine(250, 0, 0);

void DrawTitleAndBody(const CDrawKit& kit, const WorkloadGrid& g, const WorkloadLook& look, const std::string& title)
{
    kit.Fill({g.x, g.y, g.x + g.w, g.y + g.rh}, look.band);
    // The title's text is four fifths of the band's height, moved down by titleDrop.
    kit.Text({g.x, g.y + look.titleDrop, g.x + g.w, g.y + g.rh}, title, Qt::white, CDrawKit::kCentred, g.rh * 4 / 5);
    if (look.body.isValid())
        kit.Fill({g.x, g.y + g.rh, g.x + g.w, g.Bottom()}, look.body);
}

void DrawRowLines(const CDrawKit& kit, const WorkloadGrid& g, const WorkloadLook& look,
                  const std::vector<std::string>& labels)
{
    for (int i = 0; i <= g.n + 2; ++i) {
        const int ly = g.y + g.rh * i;
        kit.Line(g.x, ly, g.x + g.w, ly, i == g.m + 2 ? kNoonLine : kGridLine);
        if (i >= 2 && i <= g.n + 1 && static_cast<size_t>(i - 2) < labels.size())
            kit.Text({g.x, ly + look.labelTop, g.x + g.cw * 3 / 5, ly + look.labelBottom},
                     labels[static_cast<size_t>(i - 2)], look.text, CDrawKit::kCentred, look.labelHeight);
    }
    const int last = g.y + g.rh * (g.n + 2);
    kit.Line(g.x, last, g.x + g.w, last, table_colours::kNoonSeparator);
    kit.Line(g.x, g.y + g.rh, g.x, g.Bottom() + 1, kGridLine);
    // Four lines, each a pixel further right and down, draw the shadow under the table.
    for (int k = 0; k < 4; ++k)
        kit.Line(g.x + k + 1, g.Bottom() + 1 + k, g.x + g.w + k, g.Bottom() + 1 + k, kGridLine);
}

void DrawDayColumns(const CDrawKit& kit, const WorkloadGrid& g, const WorkloadLook& look)
{
    for (int day = 0; day <= g.d; ++day) {
        const int cx = g.ColumnLeft(day);
        kit.Line(cx, g.y + g.rh, cx, g.Bottom() + 1, kGridLine);
        // The line for day d is only the right edge; the names stop at the fixed weekday list.
        if (day < g.d && day < sked::kMaxDays)
            kit.Text({cx, g.y + g.rh, cx + g.cw, g.y + 2 * g.rh},
                     std::string(sked::kDayNames[static_cast<size_t>(day)]), look.text, CDrawKit::kCentred,
                     look.weekdayHeight);
    }
    for (int k = 0; k < 4; ++k)
        kit.Line(g.x + g.w + k, g.y + g.rh + k + 1, g.x + g.w + k, g.Bottom() + k + 2, kGridLine);
}

}  // namespace

WorkloadGrid WorkloadGridOf(const CSchool& school, const CellRect& area, int cw, int rh)
{
    return {area.left,
            area.top,
            area.Width(),
            area.Height(),
            cw,
            rh,
            school.morningLessons,
            school.PeriodCount(),
            school.daysPerWeek};
}

void DrawWorkloadFrame(const CDrawKit& kit, const WorkloadGrid& g, const WorkloadLook& look, const std::string& title,
                       const std::vector<std::string>& labels)
{
    DrawTitleAndBody(kit, g, look, title);
    DrawRowLines(kit, g, look, labels);
    DrawDayColumns(kit, g, look);
}

int FittedCellTextHeight(const CDrawKit& kit, const std::string& text, int cellWidth, int height)
{
    // Four pixels of the width are kept as margin, and the height may shrink to two thirds of it:
    // 30 goes down to 20 at most.
    return kit.FittedHeight(text, cellWidth - 4, height, height * 2 / 3);
}
