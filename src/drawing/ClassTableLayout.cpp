/*
 * Works out where a class timetable's cells lie on the canvas and finds the cell under a point.
 * Both share the rule that afternoon rows sit one pixel lower. The class_window_layout functions
 * space a grade's tables by the width of grade 0's first table.
 */
#include "ClassTableLayout.h"

#include <algorithm>

#include "ClassTable.h"
#include "School.h"

CClassTableLayout::CClassTableLayout(const CClassTable& table, int x, int y, int cellWidthPx, int cellHeightPx)
    : originX(x), originY(y), cellWidth(cellWidthPx), cellHeight(cellHeightPx), morning(table.morning),
      rows(std::min(table.PeriodCount(), CClassTable::kMaxRows)), days(std::min(table.days, CClassTable::kMaxDays)),
      width(LabelWidth() + table.days * cellWidth), height((table.PeriodCount() + 2) * cellHeight + 1)
{
}

CellRect CClassTableLayout::CellBox(int row, int day) const
{
    const int top = originY + (row + 2) * cellHeight + (row >= morning ? 1 : 0);
    const int left = originX + LabelWidth() + day * cellWidth;
    return {left, top, left + cellWidth, top + cellHeight};
}

bool CClassTableLayout::CellAt(int x, int y, int& row, int& day) const
{
    const CellRect body{originX + LabelWidth(), originY + 2 * cellHeight, originX + width, originY + height};
    if (!body.Contains(x, y) || cellWidth <= 0 || cellHeight <= 0)
        return false;
    const int d = (x - body.left) / cellWidth;
    int down = y - body.top;
    // E.g. morning 4 and cell height 36: offsets 0..143 are morning rows, 144 falls on the
    // separator's second pixel and is rejected, and 145 maps to row 4.
    if (down >= morning * cellHeight) {
        down -= 1;  // the afternoon's rows lie one pixel lower
        if (down < morning * cellHeight)
            return false;
    }
    const int r = down / cellHeight;
    if (r >= rows || d >= days)
        return false;
    row = r;
    day = d;
    return true;
}

namespace class_window_layout {

namespace {

constexpr int kDefaultTableWidth = 403;  // a school without grades: five days

int TableWidth(const CSchool& school)
{
    const CClassTable* first = school.ClassTable(0, 0);
    // Without a first table in grade 0 the default width is used.
    return first ? CClassTableLayout(*first, 0, 0).width : kDefaultTableWidth;
}

}  // namespace

CClassTableLayout Placed(const CSchool& school, const CClassTable& table)
{
    // E.g. table width 403 and class index 2: x = (403 + 40) * 2 + 40 = 926.
    return {table, (TableWidth(school) + kTableGap) * table.classIndex + kTableGap, kTableTop};
}

int WidestGradeRow(const CSchool& school)
{
    const int tableWidth = TableWidth(school);
    int widest = 0;
    for (int g = 0; g < school.gradeCount && g < CSchool::kMaxGrades; ++g)
        widest = std::max(widest, (tableWidth + kTableGap) * school.ClassCount(g) + kTableGap);
    return widest;
}

}  // namespace class_window_layout
