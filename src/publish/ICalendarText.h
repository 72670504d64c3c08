#pragma once

#include <string>
#include <string_view>

#include "CivilCalendar.h"
#include "SchoolInfo.h"

// The pieces of an iCalendar file (RFC 5545) the published calendars use.
namespace sked {

// A TEXT value: backslash, ";" and "," escaped, a line break as "\n".
[[nodiscard]] std::string IcsEscapeText(std::string_view text);

// Appends the content line "NAME:value" to `out`, folded so that no line
// is longer than 75 octets (a continuation starts with one space and a fold
// never splits a UTF-8 character), ended by CRLF.
void AppendContentLine(std::string& out, std::string_view name, std::string_view value);

// "20260901" and, with a time of day in minutes, "20260901T072000".
[[nodiscard]] std::string IcsDate(const CivilDate& date);
[[nodiscard]] std::string IcsLocalTime(const CivilDate& date, int minute);

}  // namespace sked
