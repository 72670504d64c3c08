#include "PrintLayout.h"

#include <algorithm>

#include "PaperScale.h"

CPrintLayout::CPrintLayout(int pageWidth, int pageHeight, int morningRows, int afternoonRows, int dayCount,
                           PrintExtras extras)
    : width(std::max(pageWidth, 0)), height(std::max(pageHeight, 0)), morning(std::max(morningRows, 0)),
      afternoon(std::max(afternoonRows, 0)), days(std::max(dayCount, 0)), extras(extras), margin(width / 12),
      tableWidth(width - 2 * margin), row(FittingRowHeight())
{}

// Both timetables fit when the lower one, starting at H / 2 + m, ends at
// least a margin above the bottom; the upper one then ends above it too.
int CPrintLayout::FittingRowHeight() const
{
    const int specified = width / 28;
    // In half rows: the bands, the subtitle and the notes.
    const int halves = 2 * (morning + afternoon + 3) + (extras.subtitle ? 1 : 0) + (extras.notes ? 2 : 0);
    const int room = height - height / 2 - 2 * margin;
    if (halves * specified <= 2 * room)
        return specified;
    return std::max(2 * room / halves, 1);
}

int CPrintLayout::BlockTop(int slot) const
{
    return slot == 0 ? margin : height / 2 + margin;
}

int CPrintLayout::SmallestFont() const
{
    return SmallestTextPixels(QSize(width, height));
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
    return days > 0 ? (tableWidth - LabelWidth()) / days : 0;
}
