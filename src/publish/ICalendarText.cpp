#include "ICalendarText.h"

#include <cstdio>

namespace sked {

std::string IcsEscapeText(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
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
    while (line.size() - at > room) {
        size_t end = at + room;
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
long long DaysSinceEpoch(const CivilDate& date)
{
    const long long y = date.year - (date.month <= 2 ? 1 : 0);
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yearOfEra = y - era * 400;
    const long long dayOfYear = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CivilDate DateOfDays(long long days)
{
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthIndex = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

int Weekday(const CivilDate& date)
{
    // 1970-01-01 was a Thursday (3 when Monday is 0).
    const long long days = DaysSinceEpoch(date);
    return static_cast<int>(((days % 7) + 7 + 3) % 7);
}

CivilDate FirstOnOrAfter(const CivilDate& from, int weekday)
{
    const int ahead = ((weekday - Weekday(from)) % 7 + 7) % 7;
    return DateOfDays(DaysSinceEpoch(from) + ahead);
}

std::string IcsDate(const CivilDate& date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", date.year, date.month, date.day);
    return text;
}

std::string IcsLocalTime(const CivilDate& date, int minute)
{
    char text[16];
    std::snprintf(text, sizeof text, "T%02d%02d00", minute / 60, minute % 60);
    return IcsDate(date) + text;
}

}  // namespace sked
