#pragma once

#include <string>
#include <vector>

#include <QColor>

#include "CellRect.h"
#include "SchoolLimits.h"

class CDrawKit;
class CSchool;

// Where a teacher workload table ("教师任课情况表") lies at one scale: its
// corner and size, column width and row height, the morning rows, all rows
// and the days of the school.
struct WorkloadGrid {
    int x, y, w, h, cw, rh, m, n, d;

    [[nodiscard]] int Bottom() const { return y + h; }
    [[nodiscard]] int ColumnLeft(int day) const { return x + cw * 3 / 5 + cw * day; }
    [[nodiscard]] CellRect Cell(int row, int day) const
    {
        const int top = y + (row + 2) * rh;
        return {ColumnLeft(day), top, ColumnLeft(day) + cw, top + rh};
    }
};

// The grid of the school's week over the area, at that column width and row height.
[[nodiscard]] WorkloadGrid WorkloadGridOf(const CSchool& school, const CellRect& area, int cw, int rh);

// What the full-scale and the small workload tables differ in, in pixels.
struct WorkloadLook {
    QColor band;
    QColor body;  // invalid: no fill
    QColor text;  // row labels and weekday names
    int titleDrop;
    int labelTop;  // a row label's box, measured from the row's top line
    int labelBottom;
    int labelHeight;
    int weekdayHeight;
};

// Everything but the cells: title band and title, body, row lines with
// their labels, day columns with the weekday names, the shadows.
void DrawWorkloadFrame(const CDrawKit& kit, const WorkloadGrid& g, const WorkloadLook& look, const std::string& title,
                       const std::vector<std::string>& labels);

// The pixel height a cell's text is drawn at: the table's own, or less,
// down to two thirds of it, so that grade, class and subject fit the cell
// before the text is cut with "…".
[[nodiscard]] int FittedCellTextHeight(const CDrawKit& kit, const std::string& text, int cellWidth, int height);

// Visits the cells in use, rows first, with their rectangles; the school
// may ask for more than the fixed grid holds.
template <typename Visit>
void ForEachWorkloadCell(const WorkloadGrid& g, Visit visit)
{
    for (int row = 0; row < g.n && row < sked::kMaxPeriodRows; ++row)
        for (int day = 0; day < g.d && day < sked::kMaxDays; ++day)
            visit(row, day, g.Cell(row, day));
}
