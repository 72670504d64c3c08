#include "SchoolInfoText.h"

#include "Text.h"
#include "WorkbookTidy.h"

#include <chrono>

namespace {

// The day numbers a spreadsheet stores for a date cell, counted from
// 1899-12-30, are read from 10000 (1927-05-18) on: a year typed alone
// ("2026") is no day of 1905. The last is 9999-12-31.
constexpr int kFirstSerialDay = 10000;
constexpr int kLastSerialDay = 2958465;

// Blanks and line breaks off, full-width digits as ASCII: what every value
// of the sheet is read from.
std::string Plain(std::string_view text)
{
    return TidyNumber(TidyName(text));
}

// Up to `maxDigits` ASCII digits at `at`; false when there is none.
bool TakeNumber(std::string_view text, std::size_t& at, std::size_t maxDigits, int& value)
{
    const std::size_t start = at;
    value = 0;
    while (at < text.size() && at - start < maxDigits && text[at] >= '0' && text[at] <= '9')
        value = value * 10 + (text[at++] - '0');
    return at > start;
}

bool TakeText(std::string_view text, std::size_t& at, std::string_view part)
{
    if (text.substr(at).starts_with(part)) {
        at += part.size();
        return true;
    }
    return false;
}

std::optional<CivilDate> ValidDate(int year, int month, int day)
{
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    if (year < 1900 || year > 9999 || !date.ok())
        return std::nullopt;
    return CivilDate{year, month, day};
}

std::optional<CivilDate> FromSerialDay(std::string_view text)
{
    std::size_t at = 0;
    int serial = 0;
    if (!TakeNumber(text, at, 7, serial))
        return std::nullopt;
    // A date-and-time cell stores the time of day as the fraction.
    if (at < text.size() && text[at] == '.' && at + 1 < text.size())
        at = text.find_first_not_of("0123456789", at + 1) == std::string_view::npos ? text.size() : at;
    if (at != text.size() || serial < kFirstSerialDay || serial > kLastSerialDay)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::year(1899) / 12 / 30} +
                                           std::chrono::days(serial)};
    return CivilDate{static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                     static_cast<int>(static_cast<unsigned>(date.day()))};
}

// What may follow a date: nothing, or a time of day ("2026-09-01 00:00:00",
// "2026-09-01T00:00:00"), which a date-and-time cell shows.
bool OnlyTimeOfDayFrom(std::string_view text, std::size_t at)
{
    if (at == text.size())
        return true;
    if (text[at] != ' ' && text[at] != 'T')
        return false;
    return text.substr(at + 1).find_first_not_of("0123456789:.") == std::string_view::npos;
}

}  // namespace

std::optional<CivilDate> ReadCivilDate(std::string_view typed)
{
    const std::string text = sked::ReplaceAll(sked::ReplaceAll(Plain(typed), "－", "-"), "／", "/");
    if (const std::optional<CivilDate> date = FromSerialDay(text))
        return date;
    std::size_t at = 0;
    int year = 0, month = 0, day = 0;
    if (!TakeNumber(text, at, 4, year))
        return std::nullopt;
    const bool chinese = TakeText(text, at, "年");
    const char separator = chinese || at >= text.size() ? '\0' : text[at];
    if (!chinese && separator != '-' && separator != '/' && separator != '.')
        return std::nullopt;
    at += chinese ? 0 : 1;
    if (!TakeNumber(text, at, 2, month) || !(chinese ? TakeText(text, at, "月") : TakeText(text, at, {&separator, 1})))
        return std::nullopt;
    if (!TakeNumber(text, at, 2, day))
        return std::nullopt;
    if (chinese && !TakeText(text, at, "日"))
        TakeText(text, at, "号");
    if (!OnlyTimeOfDayFrom(text, at))
        return std::nullopt;
    return ValidDate(year, month, day);
}

namespace {

// "7:20" or "07:20" at `at`: minutes after midnight. The minutes are always
// two digits: "7:5" is more likely a slip than 7:05.
bool TakeClock(std::string_view text, std::size_t& at, int& minute)
{
    int hours = 0, minutes = 0;
    if (!TakeNumber(text, at, 2, hours) || !TakeText(text, at, ":"))
        return false;
    const std::size_t minutesAt = at;
    if (!TakeNumber(text, at, 2, minutes) || at - minutesAt != 2 || hours > 23 || minutes > 59)
        return false;
    minute = hours * 60 + minutes;
    return true;
}

}  // namespace

std::optional<ClockSpan> ReadClockSpan(std::string_view typed)
{
    std::string text = Plain(typed);
    text = sked::ReplaceAll(text, "：", ":");
    for (const char* dash : {"－", "—", "–", "～", "~", "至"})
        text = sked::ReplaceAll(text, dash, "-");
    text = sked::ReplaceAll(text, " ", "");
    std::size_t at = 0;
    ClockSpan span;
    if (!TakeClock(text, at, span.startMinute) || !TakeText(text, at, "-") || !TakeClock(text, at, span.endMinute) ||
        at != text.size())
        return std::nullopt;
    return span;
}

std::string ClassNameKey(std::string_view typed)
{
    std::string text = sked::ReplaceAll(sked::ReplaceAll(Plain(typed), "（", "("), "）", ")");
    if (text.ends_with("班"))
        text.resize(text.size() - std::string_view("班").size());
    return text;
}
