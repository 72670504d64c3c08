/*
 * Formats where a warning lies in the spreadsheet's own terms, turning positions within a sheet's
 * used range into that place.
 */
#include "ImportWarning.h"

#include <utility>

std::string ColumnLetters(int column)
{
    std::string letters;
    // Bijective base 26: for 28, (28-1)%26 gives "B", then (28-1)/26 = 1 gives "A", so the result
    // is "AB".
    for (; column > 0; column = (column - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
    return letters;
}

std::string WorkbookPlace(const std::string& sheet, int row, int column)
{
    std::string place = sheet;
    if (row > 0)
        place += " 第" + std::to_string(row) + "行";
    if (column > 0)
        place += " " + ColumnLetters(column) + "列";
    return place;
}

std::string ImportWarningText(const ImportWarning& warning)
{
    return WorkbookPlace(warning.sheet, warning.row, warning.column) + ": " + warning.text;
}

ImportWarning WarningAt(const CWorkbookSheet& sheet, const char* sheetTerm, int row, int column, std::string text)
{
    // Position 1 of the used range is its first row or column, hence the minus one; 0 stays 0.
    return {sheetTerm, row > 0 ? sheet.FirstRow() + row - 1 : 0, column > 0 ? sheet.FirstColumn() + column - 1 : 0,
            std::move(text)};
}
