/*
 * Converts between proleptic Gregorian dates and a day count from 1970-01-01 using integer era
 * arithmetic. Weekday and FirstOnOrAfter both go through DaysSinceEpoch, so all of them agree.
 */
#include "CivilCalendar.h"

namespace sked {

long long DaysSinceEpoch(const CivilDate& date)
{
    // The year is counted from March, so a leap day falls at the end of the year. Traced:
    // 1970-01-01 gives y 1969, era 4, dayOfEra 135080, and 584388 + 135080 - 719468 = 0.
    const long long y = date.year - (date.month <= 2 ? 1 : 0);
    // Rounds toward minus infinity for negative years, which plain division would not.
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
    // C++ % keeps the sign of days, so adding 7 makes it non-negative. Example: days −1
    // (1969-12-31) gives (−1 + 7 + 3) % 7 = 2, a Wednesday.
    return static_cast<int>(((days % 7) + 7 + 3) % 7);
}

CivilDate FirstOnOrAfter(const CivilDate& from, int weekday)
{
    // Example: from a Thursday (3) looking for Monday (0), (0 − 3) % 7 is −3, plus 7 gives 4 days
    // ahead. When the weekday already matches, ahead is 0.
    const int ahead = ((weekday - Weekday(from)) % 7 + 7) % 7;
    return DateOfDays(DaysSinceEpoch(from) + ahead);
}

}  // namespace sked
