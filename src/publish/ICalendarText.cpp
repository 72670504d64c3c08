/*
 * Formats iCalendar text values, folded content lines and date-times for the published calendars.
 */
#include "ICalendarText.h"

#include <cstdio>

namespace sked {

std::string IcsEscapeText(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // The backslash is written before the character itself; a carriage return is dropped, so
        // "\r\n" becomes the two characters \n.
        if (c == '\\' || c == ';' || c == ',')
            escaped += '\\';
        if (c == '\r')
            continue;
        if (c == '\n')
            escaped += "\\n";
        else
            escaped += c;
    }
    return escaped;
}

namespace {

constexpr size_t kLineOctets = 75;

[[nodiscard]] bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

void AppendContentLine(std::string& out, std::string_view name, std::string_view value)
{
    std::string line;
    line.reserve(name.size() + 1 + value.size());
    line.append(name).append(1, ':').append(value);
    size_t at = 0;
    size_t room = kLineOctets;  // the first line has no leading space
    // The first line holds 75 octets and each continuation 74 after its space: a 200-octet line
    // splits into 75, 74 and 51.
    while (line.size() - at > room) {
        size_t end = at + room;
        // Backs up to the first byte of a UTF-8 character, so that the character starts the next
        // line.
        while (end > at && IsContinuationByte(line[end]))
            --end;
        out.append(line, at, end - at).append("\r\n ");
        at = end;
        room = kLineOctets - 1;
    }
    out.append(line, at, std::string::npos).append("\r\n");
}

// The civil-date algorithms of Howard Hinnant ("chrono-compatible low-level
// date algorithms"), exact over the whole Gregorian calendar.
std::string IcsDate(const CivilDate& date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", date.year, date.month, date.day);
    return text;
}

std::string IcsLocalTime(const CivilDate& date, int minute)
{
    char text[16];
    // Minutes since midnight: 440 gives "T072000"; seconds are always 00.
    std::snprintf(text, sizeof text, "T%02d%02d00", minute / 60, minute % 60);
    return IcsDate(date) + text;
}

}  // namespace sked
