#pragma once

#include <string>
#include <utility>
#include <vector>

// The used range of one worksheet as the texts the spreadsheet displays.
// Row 1 / column 1 are the first row and column of the used range, not A1:
// the import addresses cells relative to the used range, so a sheet that
// starts in column C reads exactly like one that starts in column A.
class CWorkbookSheet {
public:
    CWorkbookSheet() = default;
    // Rows may have different lengths; missing cells read as "".
    explicit CWorkbookSheet(std::vector<std::vector<std::string>> usedRangeRows);

    [[nodiscard]] int RowCount() const { return static_cast<int>(rows.size()); }
    [[nodiscard]] int ColumnCount() const { return columnCount; }
    // 1-based within the used range; "" outside it.
    [[nodiscard]] const std::string& Text(int row, int column) const;
    // Replaces a cell's text within the used range (the import's reading of
    // what was meant); a cell outside it is left alone.
    void SetText(int row, int column, std::string text);

    // The tab's name, and where the used range starts on the sheet (1-based,
    // as the spreadsheet numbers rows and columns): what a message about a
    // cell names, in the terms the school sees in its spreadsheet.
    [[nodiscard]] const std::string& Name() const { return name; }
    void SetName(std::string sheetName) { name = std::move(sheetName); }
    [[nodiscard]] int FirstRow() const { return firstRow; }
    [[nodiscard]] int FirstColumn() const { return firstColumn; }
    void SetOrigin(int row, int column);

private:
    std::vector<std::vector<std::string>> rows;
    int columnCount = 0;
    std::string name;
    int firstRow = 1;
    int firstColumn = 1;
};

// A non-empty cell of a sheet as a file reader finds it, 0-based.
struct WorkbookCell {
    unsigned row = 0;
    unsigned column = 0;
    std::string text;
};

// The used range of the cells: the smallest rectangle that holds every one
// (the position a file states for its range only bounds the reading:
// writers often let it start at A1 or reach past the last filled cell).
// Each row is kept only up to its last cell, so a stray far cell does not
// cost a full rectangle of empty texts.
[[nodiscard]] CWorkbookSheet UsedRangeOf(std::vector<WorkbookCell> cells);

// An already-read workbook: its sheets in workbook order. Kept apart from the
// file reader so the import logic can be tested on sheets built in memory.
class CWorkbook {
public:
    std::vector<CWorkbookSheet> sheets;

    [[nodiscard]] int SheetCount() const { return static_cast<int>(sheets.size()); }
    // 1-based position in the workbook; an empty sheet outside the range.
    [[nodiscard]] const CWorkbookSheet& Sheet(int position) const;
};
