/*
 * Parses a worksheet part into a CWorkbookSheet of displayed texts. Parse walks the <row> elements
 * of sheetData, ReadRow walks their <c> cells, and CellText gives each cell's shown text.
 * CellCollector keeps the nonempty cells with their positions, checking the cell count and the
 * held bytes as each one arrives. Finish then sizes the used range and checks it before
 * UsedRangeOf builds the grid. The held total is a reference to the caller's, so one budget covers
 * every sheet of a workbook.
 */
#include "XlsxSheetXml.h"

#include "XlsReader.h"
#include "XlsxParts.h"
#include "XlsxText.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace {

// The whole text must be a decimal number that fits an unsigned. "", "12a", "-1" and "+1" are
// refused.
bool ReadUnsigned(std::string_view text, unsigned& value)
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && !text.empty();
}

std::string NumberText(const char* stored)
{
    const std::string_view text(stored);
    double value = 0;
    // from_chars takes no leading space or plus sign, so " 5" or "+5" is shown as stored.
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A value that is no number is shown as it stands, as a spreadsheet would.
    if (error != std::errc() || stop != text.data() + text.size())
        return std::string(text);
    return FormatCellNumber(value);
}

// The displayed text of one <c>; false for a shared string that is not there.
bool CellText(const pugi::xml_node& cell, const std::vector<std::string>& sharedStrings, std::string& text,
              std::string& problem)
{
    const std::string_view type = cell.attribute("t").value();
    const pugi::xml_node value = xlsx::Child(cell, "v");
    if (type == "inlineStr") {
        text = xlsx::RichText(xlsx::Child(cell, "is"));
    } else if (type == "s") {
        unsigned index = 0;
        // A missing <v> reads as "" and fails here, as does index 3 against a table of 3 strings.
        if (!ReadUnsigned(value.text().get(), index) || index >= sharedStrings.size()) {
            problem = "共享字符串编号 \"" + std::string(value.text().get()) + "\" 超出范围 (共 " +
                      std::to_string(sharedStrings.size()) + " 个)";
            return false;
        }
        text = sharedStrings[index];
    } else if (type == "b") {
        // As the .xls reader gives it (FreeXL hands a boolean over as the
        // integer), and as LibreOffice stores one in an .xlsx (a number).
        text = value ? (std::string_view(value.text().get()) == "1" ? "1" : "0") : "";
    } else if (type == "str" || type == "e" || type == "d") {
        // These types are stored as text and shown unchanged.
        text = value.text().get();
    } else {
        // A cell with no t, or with a type not handled above, is read as a number; without a <v>
        // it is empty.
        text = value ? NumberText(value.text().get()) : "";
    }
    return true;
}

// Where the cells of a sheet are, as they are read; bounds the used range
// before any grid is made.
class CellCollector {
public:
    explicit CellCollector(std::size_t& held) : held(held) {}

    bool Add(unsigned row, unsigned column, std::string text, std::string& problem)
    {
        // An empty text neither widens the used range nor costs memory, so a cell that has only a
        // style counts as absent.
        if (text.empty())
            return true;
        // operator[] starts a new row at 0, so the max records the row's last nonempty column.
        unsigned& last = lastColumnOfRow[row];
        last = std::max(last, column);
        left = std::min(left, column);
        held += sizeof(std::string) + text.size();  // its slot in the grid and its text
        cells.push_back({row, column, std::move(text)});
        // Checked as cells come, so that a sheet of a million cells, or of
        // one long text in many cells, stops early.
        if (cells.size() > CXlsxSheetXml::kMaxUsedCells) {
            problem = "使用范围太大 (超过 " + std::to_string(CXlsxSheetXml::kMaxUsedCells) + " 个单元格)";
            return false;
        }
        return WithinHeldBound(problem);
    }
    bool Finish(CWorkbookSheet& sheet, std::string& problem)
    {
        std::size_t used = 0;
        for (const auto& [row, last] : lastColumnOfRow)
            used += last - left + 1;
        if (used > CXlsxSheetXml::kMaxUsedCells) {
            const unsigned rows = lastColumnOfRow.rbegin()->first - lastColumnOfRow.begin()->first + 1;
            problem = "使用范围太大 (" + std::to_string(rows) + " 行，共 " + std::to_string(used) + " 个单元格)";
            return false;
        }
        // Adds one slot's size for each position in the range that has no text, so the held total
        // covers the whole grid.
        held += (used - cells.size()) * sizeof(std::string);  // the empty slots of the grid
        if (!WithinHeldBound(problem))
            return false;
        sheet = UsedRangeOf(std::move(cells));
        return true;
    }

private:
    bool WithinHeldBound(std::string& problem) const
    {
        if (held <= CXlsxSheetXml::kMaxHeldBytes)
            return true;
        problem = "单元格中的文字太多 (读入后超过 " + std::to_string(CXlsxSheetXml::kMaxHeldBytes >> 20) + " MB)";
        return false;
    }

    std::size_t& held;
    std::vector<WorkbookCell> cells;
    std::map<unsigned, unsigned> lastColumnOfRow;
    unsigned left = CXlsxSheetXml::kMaxColumns;
};

// One <row>: its cells, placed by their own position, or after the cell
// before when they have none (as the format allows).
bool ReadRow(const pugi::xml_node& row, unsigned rowIndex, const std::vector<std::string>& sharedStrings,
             CellCollector& collector, std::string& problem)
{
    unsigned nextColumn = 0;
    for (const pugi::xml_node cell : row.children()) {
        if (xlsx::LocalName(cell) != "c")
            continue;
        // A cell's r gives both its row and its column, so it may be placed in a row other than
        // the <row> it sits in.
        unsigned cellRow = rowIndex, column = nextColumn;
        const pugi::xml_attribute position = cell.attribute("r");
        if (position && !CXlsxSheetXml::ReadCellPosition(position.value(), cellRow, column)) {
            problem = "单元格位置 \"" + std::string(position.value()) + "\" 无效";
            return false;
        }
        // A cell without r that follows one in the last column gets column 16384, and is stopped
        // here.
        if (column >= CXlsxSheetXml::kMaxColumns) {
            problem = "第 " + std::to_string(rowIndex + 1) + " 行的单元格超出最后一列";
            return false;
        }
        std::string text;
        if (!CellText(cell, sharedStrings, text, problem) || !collector.Add(cellRow, column, std::move(text), problem))
            return false;
        nextColumn = column + 1;
    }
    return true;
}

}  // namespace

bool CXlsxSheetXml::ReadCellPosition(std::string_view text, unsigned& row, unsigned& column)
{
    std::size_t letters = 0;
    unsigned number = 0;
    // Takes at most three uppercase letters. "XFD" is 24·676 + 6·26 + 4 = 16384, the last column;
    // "AAAA1" leaves "A1" as the row and fails.
    while (letters < text.size() && letters < 3 && text[letters] >= 'A' && text[letters] <= 'Z')
        number = number * 26 + static_cast<unsigned>(text[letters++] - 'A' + 1);
    unsigned rowNumber = 0;
    // The row must be 1 to kMaxRows with nothing after it: "B3" gives letter number 2 and row 3,
    // so row 2 and column 1.
    if (letters == 0 || number > kMaxColumns || !ReadUnsigned(text.substr(letters), rowNumber) || rowNumber == 0 ||
        rowNumber > kMaxRows)
        return false;
    row = rowNumber - 1;
    column = number - 1;
    return true;
}

bool CXlsxSheetXml::Parse(const std::string& xml, const std::vector<std::string>& sharedStrings, CWorkbookSheet& sheet,
                          std::string& problem)
{
    std::size_t held = 0;
    return Parse(xml, sharedStrings, sheet, problem, held);
}

bool CXlsxSheetXml::Parse(const std::string& xml, const std::vector<std::string>& sharedStrings, CWorkbookSheet& sheet,
                          std::string& problem, std::size_t& held)
{
    // Any failure leaves the sheet empty, since it is assigned only when Finish succeeds.
    sheet = CWorkbookSheet();
    pugi::xml_document document;
    if (!LoadXlsxXml(xml, document, problem))
        return false;
    if (xlsx::LocalName(document.document_element()) != "worksheet") {
        problem = "不是工作表 (应为 <worksheet>)";
        return false;
    }
    CellCollector collector(held);
    unsigned rowIndex = 0;
    for (const pugi::xml_node row : xlsx::Child(document.document_element(), "sheetData").children()) {
        if (xlsx::LocalName(row) != "row")
            continue;
        const pugi::xml_attribute number = row.attribute("r");
        // A row without r follows the one before it: after a row with r="7", an unnumbered row is
        // row 8.
        unsigned rowNumber = rowIndex + 1;
        if (number && (!ReadUnsigned(number.value(), rowNumber) || rowNumber == 0 || rowNumber > kMaxRows)) {
            problem = "行号 \"" + std::string(number.value()) + "\" 无效";
            return false;
        }
        // Only an unnumbered row can get past the last row this way, by following row 1048576.
        if (!number && rowNumber > kMaxRows) {
            problem = "行数超过上限 " + std::to_string(kMaxRows);
            return false;
        }
        rowIndex = rowNumber - 1;
        if (!ReadRow(row, rowIndex, sharedStrings, collector, problem))
            return false;
        ++rowIndex;
    }
    return collector.Finish(sheet, problem);
}
