#pragma once

#include "SchoolInfo.h"

#include <optional>
#include <string>
#include <string_view>

// The values of the workbook's "学校信息" sheet as people type them. Each
// reader takes the full-width digits and punctuation a Chinese input method
// gives, and blanks at either end; nullopt when the text is not such a value.

// "2026-09-01", "2026/9/1", "2026.9.1", "2026年9月1日" (full-width digits,
// "－" and "／" too), a time of day after
// the date (a date-and-time cell), or the day number a spreadsheet stores for
// a date cell (46266 is 2026-09-01), which is what the .xlsx reader gives for
// a cell formatted as a date.
[[nodiscard]] std::optional<CivilDate> ReadCivilDate(std::string_view text);

// A span of the day typed as "07:20-07:50" or "7:20-7:50"; the dash may be
// "－", "—", "–", "~" or "～". Only well-formed times are read: the span may
// still end before it starts, which the caller says.
[[nodiscard]] std::optional<ClockSpan> ReadClockSpan(std::string_view text);

// A class name in one form for comparing: "七年级（１）班" and "七年级(1)"
// (the form the program shows) give the same text.
[[nodiscard]] std::string ClassNameKey(std::string_view text);
