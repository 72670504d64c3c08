#include "PrintLayout.h"

#include <algorithm>

CPrintLayout::CPrintLayout(int pageWidth, int pageHeight, int morningRows, int afternoonRows, int dayCount)
    : width(std::max(pageWidth, 0)), height(std::max(pageHeight, 0)), morning(std::max(morningRows, 0)),
      afternoon(std::max(afternoonRows, 0)), days(std::max(dayCount, 0)), margin(width / 12),
      tableWidth(width - 2 * margin), row(FittingRowHeight())
{}

// Both timetables fit when the lower one, starting at H / 2 + m, ends at
// least a margin above the bottom; the upper one then ends above it too.
int CPrintLayout::FittingRowHeight() const
{
    const int specified = width / 28;
    const int rows = morning + afternoon + 3;
    const int room = height - height / 2 - 2 * margin;
    if (rows * specified <= room)
        return specified;
    return std::max(room / rows, 1);
}

int CPrintLayout::TableTop(int slot) const
{
    return slot == 0 ? margin : height / 2 + margin;
}

int CPrintLayout::TableBottom(int top) const
{
    return top + (morning + afternoon + 3) * row;
}

int CPrintLayout::PeriodRowTop(int top, int n) const
{
    return n < morning ? top + (n + 2) * row : top + (n + 3) * row;
}

int CPrintLayout::ColumnWidth() const
{
    return days > 0 ? (tableWidth - row) / days : 0;
}
