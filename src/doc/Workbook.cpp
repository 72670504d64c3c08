/*
 * Builds and reads used-range sheets: UsedRangeOf turns a reader's 0-based cells into rows
 * relative to their top-left cell, and the sheet records that corner as a 1-based origin.
 * Out-of-range reads of cells or sheets return shared empty values instead of failing.
 */
#include "Workbook.h"

#include <algorithm>
#include <utility>

namespace {
// Returned by reference for out-of-range reads, so these must outlive every caller.
const std::string kEmptyText;
const CWorkbookSheet kEmptySheet;
}  // namespace

CWorkbookSheet::CWorkbookSheet(std::vector<std::vector<std::string>> usedRangeRows)
    : rows(std::move(usedRangeRows))
{
    // The widest row sets the column count that bounds SetText.
    for (const auto& row : rows)
        columnCount = std::max(columnCount, static_cast<int>(row.size()));
}

const std::string& CWorkbookSheet::Text(int row, int column) const
{
    if (row < 1 || row > RowCount() || column < 1)
        return kEmptyText;
    const auto& cells = rows[static_cast<size_t>(row - 1)];
    if (column > static_cast<int>(cells.size()))
        return kEmptyText;
    return cells[static_cast<size_t>(column - 1)];
}

void CWorkbookSheet::SetText(int row, int column, std::string text)
{
    if (row < 1 || row > RowCount() || column < 1 || column > columnCount)
        return;
    auto& cells = rows[static_cast<size_t>(row - 1)];
    // A short row is padded only up to the written cell.
    if (column > static_cast<int>(cells.size()))
        cells.resize(static_cast<size_t>(column));
    cells[static_cast<size_t>(column - 1)] = std::move(text);
}

void CWorkbookSheet::SetOrigin(int row, int column)
{
    firstRow = std::max(row, 1);
    firstColumn = std::max(column, 1);
}

CWorkbookSheet UsedRangeOf(std::vector<WorkbookCell> cells)
{
    if (cells.empty())
        return {};
    // The right edge is not tracked: each row is sized by its own cells. For cells at (2,3) and
    // (4,1), top=2, bottom=4, left=1, giving three rows.
    unsigned top = cells.front().row, bottom = top, left = cells.front().column;
    for (const WorkbookCell& cell : cells) {
        top = std::min(top, cell.row);
        bottom = std::max(bottom, cell.row);
        left = std::min(left, cell.column);
    }
    std::vector<std::vector<std::string>> rows(bottom - top + 1);
    for (WorkbookCell& cell : cells) {
        auto& row = rows[cell.row - top];
        const std::size_t at = cell.column - left;
        if (row.size() <= at)
            row.resize(at + 1);
        // A second cell at the same position overwrites the first.
        row[at] = std::move(cell.text);
    }
    CWorkbookSheet sheet(std::move(rows));
    sheet.SetOrigin(static_cast<int>(top) + 1, static_cast<int>(left) + 1);
    return sheet;
}

const CWorkbookSheet& CWorkbook::Sheet(int position) const
{
    if (position < 1 || position > SheetCount())
        return kEmptySheet;
    return sheets[static_cast<size_t>(position - 1)];
}
