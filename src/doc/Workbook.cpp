#include "Workbook.h"

#include <algorithm>
#include <utility>

namespace {
const std::string kEmptyText;
const CWorkbookSheet kEmptySheet;
}  // namespace

CWorkbookSheet::CWorkbookSheet(std::vector<std::vector<std::string>> usedRangeRows)
    : rows(std::move(usedRangeRows))
{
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

const CWorkbookSheet& CWorkbook::Sheet(int position) const
{
    if (position < 1 || position > SheetCount())
        return kEmptySheet;
    return sheets[static_cast<size_t>(position - 1)];
}
