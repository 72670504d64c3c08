/*
 * Computes every page of the whole-school print up front. DaysThatFit and the content height fix
 * the days and rows a page holds. The constructor then lists pages grade by grade, row block by
 * row block, each block over its day groups.
 */
#include "MasterPageLayout.h"

#include <algorithm>

int CMasterPageLayout::DaysThatFit(int contentWidth, const Sizes& sizes, int days)
{
    // Without a day width or days, every day goes in one group, and there is always at least one
    // day.
    if (sizes.dayWidth <= 0 || days <= 0)
        return std::max(days, 1);
    const int room = contentWidth - sizes.nameWidth - sizes.lineWidth;
    return std::clamp(room / sizes.dayWidth, 1, days);
}

CMasterPageLayout::CMasterPageLayout(QSize content, const Sizes& sizes, int days, const std::vector<int>& gradeRows)
{
    const int fitting = DaysThatFit(content.width(), sizes, days);
    // As few day groups as needed, then as even as they can be: 7 days
    // that fit 5 at a time go as 4 and 3, not 5 and 2.
    const int groups = days > 0 ? (days + fitting - 1) / fitting : 1;
    daysPerPage = days > 0 ? (days + groups - 1) / groups : 1;
    const int room = content.height() - sizes.headingHeight - sizes.headerHeight - sizes.lineWidth;
    rowsPerPage = sizes.rowHeight > 0 ? std::max(room / sizes.rowHeight, 1) : 1;
    for (int grade = 0; grade < static_cast<int>(gradeRows.size()); ++grade)
        for (int row = 0; row < gradeRows[static_cast<size_t>(grade)]; row += rowsPerPage) {
            const int rows = std::min(rowsPerPage, gradeRows[static_cast<size_t>(grade)] - row);
            // With no days, each row block still gets one page of one day.
            for (int day = 0; day < std::max(days, 1); day += daysPerPage)
                pages.push_back({grade, row, rows, day, std::min(daysPerPage, std::max(days, 1) - day)});
        }
}

MasterPage CMasterPageLayout::Page(int number) const
{
    if (number < 1 || number > PageCount())
        return {};
    return pages[static_cast<size_t>(number - 1)];
}
