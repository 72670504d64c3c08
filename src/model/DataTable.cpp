/*
 * Implements a grid of strings that grows when written to and answers reads outside it with one
 * shared empty string.
 */
#include "DataTable.h"

namespace {
const std::string kEmpty;
}

const std::string& CDataTable::GetAt(int row, int column) const
{
    // Out-of-range reads return a reference to a static empty string that lives as long as the
    // program.
    if (row < 0 || column < 0 || row >= RowCount() || column >= columnCount)
        return kEmpty;
    return rows[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

void CDataTable::SetAt(int row, int column, const std::string& text)
{
    // Negative coordinates are ignored without any change.
    if (row < 0 || column < 0)
        return;
    // Widening resizes every existing row, so all rows keep columnCount cells.
    if (column >= columnCount) {
        columnCount = column + 1;
        for (auto& cells : rows)
            cells.resize(static_cast<size_t>(columnCount));
    }
    while (row >= RowCount())
        rows.emplace_back(static_cast<size_t>(columnCount));
    rows[static_cast<size_t>(row)][static_cast<size_t>(column)] = text;
}

void CDataTable::Clear()
{
    rows.clear();
    columnCount = 0;
}
