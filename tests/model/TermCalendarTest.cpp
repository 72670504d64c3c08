/*
 * Checks that CTermCalendar turns dates into term days and back again, where a term day is {week,
 * weekday} with 0 for Monday and week 1 holding the first day. The second constructor argument
 * limits the weekdays, so Saturday is outside a five-day week and Sunday outside a six-day week.
 * Without a first day nothing maps to a date, and without a last day the week count is 0 while
 * dates keep being answered.
 */
#include <gtest/gtest.h>

#include <optional>

#include "TermCalendar.h"

namespace {

SchoolInfo Term(std::optional<CivilDate> first, std::optional<CivilDate> last)
{
    SchoolInfo info;
    info.firstDay = first;
    info.lastDay = last;
    return info;
}

// 2026-09-01 is a Tuesday: week 1 runs from Monday 2026-08-31, whose Monday is before the term.
TEST(TermCalendar, DatesAndDaysOfTheTermAnswerEachOther)
{
    const CTermCalendar calendar(Term(CivilDate{2026, 9, 1}, CivilDate{2027, 1, 22}), 5);
    ASSERT_TRUE(calendar.HasDates());
    // Monday 2026-08-31 plus 140 days is Monday 2027-01-18, so the last day falls in week 21.
    EXPECT_EQ(calendar.WeekCount(), 21);
    struct Case {
        CivilDate date;
        std::optional<TermDay> day;
    };
    const Case cases[] = {
        {{2026, 8, 31}, std::nullopt},     // before 执行日期
        {{2026, 9, 1}, TermDay{1, 1}},     // the first day, a Tuesday
        {{2026, 9, 4}, TermDay{1, 4}},     // Friday
        {{2026, 9, 5}, std::nullopt},      // Saturday of a five-day week
        {{2026, 9, 7}, TermDay{2, 0}},     // the next Monday
        {{2026, 12, 31}, TermDay{18, 3}},  // across the year
        {{2027, 1, 22}, TermDay{21, 4}},   // 结束日期
        {{2027, 1, 25}, std::nullopt},     // after it
    };
    for (const Case& c : cases) {
        // Each day found must map back to the same date, so DayOf and DateOf are checked as
        // inverses.
        EXPECT_EQ(calendar.DayOf(c.date), c.day) << DateText(c.date);
        if (c.day)
            EXPECT_EQ(calendar.DateOf(*c.day), c.date) << DateText(c.date);
    }
    EXPECT_EQ(calendar.DateOf({1, 0}), std::nullopt) << "Monday of week 1 is before the term";
    // Thursday of week 2 is Monday 2026-09-07 plus 3 days.
    EXPECT_EQ(calendar.DayName({2, 3}), "2026-09-10 星期四");
}

TEST(TermCalendar, WithoutDatesDaysAreNamedByWeek)
{
    const CTermCalendar calendar(Term(std::nullopt, std::nullopt), 6);
    EXPECT_FALSE(calendar.HasDates());
    EXPECT_EQ(calendar.WeekCount(), 0);
    EXPECT_EQ(calendar.DayOf({2026, 9, 1}), std::nullopt);
    EXPECT_EQ(calendar.DateOf({1, 0}), std::nullopt);
    // Weekday 5 is named even though this calendar has no dates, since the six-day week allows it.
    EXPECT_EQ(calendar.DayName({3, 5}), "第3周 星期六");
}

TEST(TermCalendar, AnOpenEndedTermAndASixDayWeek)
{
    const CTermCalendar calendar(Term(CivilDate{2026, 9, 7}, std::nullopt), 6);
    EXPECT_EQ(calendar.WeekCount(), 0);
    EXPECT_EQ(calendar.DayOf({2026, 9, 12}), (TermDay{1, 5}));
    EXPECT_EQ(calendar.DayOf({2026, 9, 13}), std::nullopt);  // Sunday
    // With no last day the weeks do not stop: Monday 2026-09-07 plus 39 weeks (273 days) is
    // 2027-06-07.
    EXPECT_EQ(calendar.DateOf({40, 0}), (CivilDate{2027, 6, 7}));
}

}  // namespace
