#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Workbook.h"

// The workbook target's input: sheets separated by GS (0x1D), rows by RS
// (0x1E), cells by US (0x1F), the ASCII separators made for this. A fuzzer
// reaches five sheets of rows and cells with a few bytes, where a
// length-prefixed form would need every length right. The form has no tab
// names: a sheet after the fifth is named "学校信息", the one sheet the
// import finds by its name, so that its reading is reached too.
namespace fuzzinput {

inline constexpr char kSheetEnd = '\x1D';
inline constexpr char kRowEnd = '\x1E';
inline constexpr char kCellEnd = '\x1F';

inline std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator)) {
        parts.push_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    parts.push_back(text);
    return parts;
}

inline CWorkbook Decode(std::string_view bytes)
{
    CWorkbook book;
    for (std::string_view sheet : Split(bytes, kSheetEnd)) {
        std::vector<std::vector<std::string>> rows;
        if (!sheet.empty())
            for (std::string_view row : Split(sheet, kRowEnd)) {
                rows.emplace_back();
                for (std::string_view cell : Split(row, kCellEnd))
                    rows.back().emplace_back(cell);
            }
        book.sheets.emplace_back(std::move(rows));
        if (book.sheets.size() > 5)
            book.sheets.back().SetName("学校信息");
    }
    return book;
}

inline std::string Encode(const CWorkbook& book)
{
    std::string out;
    for (int s = 1; s <= book.SheetCount(); ++s) {
        if (s > 1)
            out += kSheetEnd;
        const CWorkbookSheet& sheet = book.Sheet(s);
        for (int r = 1; r <= sheet.RowCount(); ++r) {
            if (r > 1)
                out += kRowEnd;
            for (int c = 1; c <= sheet.ColumnCount(); ++c) {
                if (c > 1)
                    out += kCellEnd;
                out += sheet.Text(r, c);
            }
        }
    }
    return out;
}

}  // namespace fuzzinput
