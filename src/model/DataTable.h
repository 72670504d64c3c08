#pragma once

#include <string>
#include <vector>

// A growable grid of texts: the lesson-hours and teaching-assignment sheets
// as the workbook import read them. Reading outside the grid yields "".
class CDataTable {
public:
    ~CDataTable() = default;

    [[nodiscard]] const std::string& GetAt(int row, int column) const;
    // Grows the grid to at least row+1 rows and column+1 columns first.
    void SetAt(int row, int column, const std::string& text);

    [[nodiscard]] int RowCount() const { return static_cast<int>(rows.size()); }
    [[nodiscard]] int ColumnCount() const { return columnCount; }
    void Clear();

private:
    std::vector<std::vector<std::string>> rows;  // every row has columnCount cells
    int columnCount = 0;
};
