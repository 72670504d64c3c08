/*
 * Turns a WorkbookReadOutcome into the tagged byte stream described in the header, and back.
 * Encode writes the magic and a kind byte, then either the error text or every sheet through
 * PutSheet, PutText and PutNumber. Decode runs one StreamReader over the bytes, and ReadWorkbook
 * and ReadSheet pull the fields in the order PutSheet wrote them, each bounded by a
 * CWorkbookStream limit. The reader's failure flag sticks, so one bad field fails every later
 * read, and the caller's outcome is replaced only after the whole stream has been read with
 * nothing left over.
 */
#include "WorkbookStream.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view kMagic = "SKWB";
constexpr char kWorkbookKind = 'W';
constexpr char kErrorKind = 'E';

// Writes the low 32 bits least significant byte first, so 513 becomes 01 02 00 00.
void PutNumber(std::string& out, std::size_t value)
{
    const auto number = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((number >> shift) & 0xFF));
}

void PutText(std::string& out, const std::string& text)
{
    // The length comes first and the raw bytes follow with no terminator, so the text may hold any
    // byte, zero included.
    PutNumber(out, text.size());
    out += text;
}

// The cells of a row up to its last non-empty one.
int UsedCells(const CWorkbookSheet& sheet, int row)
{
    // Scans back from the sheet's last column; a row with no text gives 0 and is written as a bare
    // zero count.
    int used = sheet.ColumnCount();
    while (used > 0 && sheet.Text(row, used).empty())
        --used;
    return used;
}

void PutSheet(std::string& out, const CWorkbookSheet& sheet)
{
    PutNumber(out, static_cast<std::size_t>(sheet.RowCount()));
    PutNumber(out, static_cast<std::size_t>(sheet.ColumnCount()));
    for (int row = 1; row <= sheet.RowCount(); ++row) {
        const int used = UsedCells(sheet, row);
        PutNumber(out, static_cast<std::size_t>(used));
        for (int column = 1; column <= used; ++column)
            PutText(out, sheet.Text(row, column));
    }
    // The name and origin follow the grid, and ReadSheet reads them in this same order after the
    // rows.
    PutText(out, sheet.Name());
    PutNumber(out, static_cast<std::size_t>(sheet.FirstRow()));
    PutNumber(out, static_cast<std::size_t>(sheet.FirstColumn()));
}

// Reads the stream front to back; every read checks what is left and the
// bound it is given, and a failed read fails every later one.
class StreamReader {
public:
    explicit StreamReader(std::string_view bytes) : rest(bytes) {}

    [[nodiscard]] bool Number(std::size_t limit, std::size_t& value)
    {
        if (!ok || rest.size() < 4)
            return ok = false;
        std::uint32_t number = 0;
        // Rebuilds the little-endian number from its highest byte down: 01 02 00 00 gives 0x0201 =
        // 513.
        for (int i = 3; i >= 0; --i)
            number = (number << 8) | static_cast<unsigned char>(rest[static_cast<std::size_t>(i)]);
        rest.remove_prefix(4);
        value = number;
        // A value over the limit is still stored, but it clears the flag, so this call and every
        // later read fail.
        return ok = value <= limit;
    }
    [[nodiscard]] bool Text(std::size_t limit, std::string& text)
    {
        std::size_t length = 0;
        // The length is checked against both the limit and the bytes left before anything is
        // copied.
        if (!Number(limit, length) || rest.size() < length)
            return ok = false;
        text.assign(rest.substr(0, length));
        rest.remove_prefix(length);
        return true;
    }
    [[nodiscard]] bool Byte(char& value)
    {
        if (!ok || rest.empty())
            return ok = false;
        value = rest.front();
        rest.remove_prefix(1);
        return true;
    }
    [[nodiscard]] bool Literal(std::string_view expected)
    {
        if (!ok || rest.substr(0, expected.size()) != expected)
            return ok = false;
        rest.remove_prefix(expected.size());
        return true;
    }
    [[nodiscard]] bool AtEnd() const { return ok && rest.empty(); }

private:
    std::string_view rest;
    bool ok = true;
};

bool ReadSheet(StreamReader& in, CWorkbookSheet& sheet)
{
    std::size_t rowCount = 0, columnCount = 0;
    // A sheet must be empty in both directions or filled in both; 0 rows with 3 columns is
    // rejected.
    if (!in.Number(CWorkbookStream::kMaxRows, rowCount) ||
        !in.Number(CWorkbookStream::kMaxColumns, columnCount) || (rowCount == 0) != (columnCount == 0))
        return false;
    std::vector<std::vector<std::string>> rows(rowCount);
    for (auto& row : rows) {
        std::size_t cellCount = 0;
        // A row may not list more cells than the sheet's column count.
        if (!in.Number(columnCount, cellCount))
            return false;
        row.resize(cellCount);
        for (std::string& cell : row)
            if (!in.Text(CWorkbookStream::kMaxCellBytes, cell))
                return false;
    }
    // Rows stop at their last filled cell: the first row carries the width.
    if (!rows.empty())
        rows.front().resize(std::max(rows.front().size(), columnCount));
    std::string name;
    std::size_t firstRow = 0, firstColumn = 0;
    if (!in.Text(CWorkbookStream::kMaxNameBytes, name) || !in.Number(CWorkbookStream::kMaxRows, firstRow) ||
        !in.Number(CWorkbookStream::kMaxColumns, firstColumn))
        return false;
    sheet = CWorkbookSheet(std::move(rows));
    sheet.SetName(std::move(name));
    // Both casts fit because the values were bounded by kMaxRows and kMaxColumns.
    sheet.SetOrigin(static_cast<int>(firstRow), static_cast<int>(firstColumn));
    return true;
}

bool ReadWorkbook(StreamReader& in, CWorkbook& book)
{
    std::size_t sheetCount = 0;
    // Sheets are appended as they are read; on failure the partial book stays in Decode's local
    // outcome and is dropped.
    if (!in.Number(CWorkbookStream::kMaxSheets, sheetCount))
        return false;
    for (std::size_t index = 0; index < sheetCount; ++index) {
        CWorkbookSheet sheet;
        if (!ReadSheet(in, sheet))
            return false;
        book.sheets.push_back(std::move(sheet));
    }
    return true;
}

}  // namespace

std::string CWorkbookStream::Encode(const WorkbookReadOutcome& outcome)
{
    std::string out(kMagic);
    if (!outcome.read) {
        out.push_back(kErrorKind);
        PutText(out, outcome.error);
        return out;
    }
    out.push_back(kWorkbookKind);
    PutNumber(out, outcome.book.sheets.size());
    for (const CWorkbookSheet& sheet : outcome.book.sheets)
        PutSheet(out, sheet);
    return out;
}

bool CWorkbookStream::Decode(std::string_view bytes, WorkbookReadOutcome& outcome)
{
    // Resetting first means every false return leaves `outcome` at its defaults.
    outcome = WorkbookReadOutcome{};
    // The size is checked before any parsing, which bounds the work done on oversized input.
    if (bytes.size() > kMaxBytes)
        return false;
    StreamReader in(bytes);
    char kind = 0;
    if (!in.Literal(kMagic) || !in.Byte(kind))
        return false;
    WorkbookReadOutcome read;
    bool valid = false;
    // An error stream needs a non-empty message, which keeps the rule that `error` is set when
    // `read` is false; any kind byte other than E or W leaves `valid` false.
    if (kind == kErrorKind)
        valid = in.Text(kMaxErrorBytes, read.error) && !read.error.empty();
    else if (kind == kWorkbookKind)
        valid = read.read = ReadWorkbook(in, read.book);
    // Bytes left after a well-formed stream also fail it.
    if (!valid || !in.AtEnd())
        return false;
    outcome = std::move(read);
    return true;
}
