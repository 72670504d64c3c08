#pragma once

#include "ImportWarning.h"
#include "Workbook.h"

#include <string>
#include <string_view>
#include <vector>

// Reads a workbook typed by people as they plainly meant it, before the
// import takes it by the specified rules. A name loses its line breaks and
// tabs (Alt+Enter in a cell; the data file holds one lesson a line) and its
// leading and trailing spaces, ASCII or full-width (a teacher "陈建华 "
// would be a second teacher); a number cell reads full-width digits as
// digits. Each change is a warning naming the cell. A workbook without such
// mistakes is left exactly as it is.

// The name without control characters, and without blanks (ASCII, the
// no-break space, the ideographic space U+3000) at either end.
[[nodiscard]] std::string TidyName(std::string_view text);
// The number text with full-width digits as ASCII digits and without
// ideographic spaces in front.
[[nodiscard]] std::string TidyNumber(std::string_view text);
// True when a number is read from the text (spaces, a sign, then a digit),
// the way the import reads numbers.
[[nodiscard]] bool StartsWithNumber(std::string_view text);
// The text with line breaks and tabs shown as \n, \r and \t, for a message
// of one line.
[[nodiscard]] std::string VisibleText(std::string_view text);

// Row of the end marker "结束" in column 1 of the sheet; 0 when it has none.
[[nodiscard]] int EndMarkerRow(const CWorkbookSheet& sheet);

// The lesson-hours sheet: subjects (row 1 from column 5), grade names and
// numbers above the end marker, the school day's numbers below it.
void TidyHoursSheet(CWorkbookSheet& sheet, int maxColumns, std::vector<ImportWarning>& warnings);
// The teaching-assignment sheet: subjects (row 1 from column 3), grade
// names, class numbers and teacher names above the end marker.
void TidyAssignmentSheet(CWorkbookSheet& sheet, int maxColumns, std::vector<ImportWarning>& warnings);
// The time-exclusion rules: the day and period numbers.
void TidyRuleSheet(CWorkbookSheet& sheet, std::vector<ImportWarning>& warnings);
