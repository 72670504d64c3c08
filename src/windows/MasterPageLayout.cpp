/*
 * Works out the margin, scale and rows per page once, in the constructor; the page queries are
 * integer arithmetic over them.
 */
#include "MasterPageLayout.h"

#include <algorithm>
#include <cmath>

CMasterPageLayout::CMasterPageLayout(int pageWidth, int pageHeight, int tableRight, int headerHeight, int rowHeight,
                                     int rowCount)
    : margin(std::max(pageWidth, 0) / 24),
      scale(tableRight > 0 ? std::max(pageWidth - 2 * margin, 1) / static_cast<double>(tableRight) : 1.0),
      rowsPerPage(1), rows(std::max(rowCount, 0))
{
    // The header, the rows and the last row's bottom line in table units.
    const double room = (pageHeight - 2 * margin) / scale - headerHeight - 1;
    // When the room holds no more than one row, a page still takes one row.
    if (rowHeight > 0 && room > rowHeight)
        rowsPerPage = static_cast<int>(std::floor(room / rowHeight));
}

int CMasterPageLayout::PageCount() const
{
    // Rounds up: 25 rows at 10 a page give 3 pages. rowsPerPage is at least 1.
    return (rows + rowsPerPage - 1) / rowsPerPage;
}

int CMasterPageLayout::RowsOn(int page) const
{
    if (page < 1 || page > PageCount())
        return 0;
    // The last page holds the rest: page 3 above gives min(10, 25 − 20) = 5.
    return std::min(rowsPerPage, rows - FirstRow(page));
}
