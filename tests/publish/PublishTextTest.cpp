// The texts of the published pages and calendars: HTML and iCalendar
// escaping, folding of long calendar lines, and the dates of the term.
#include <gtest/gtest.h>

#include "HtmlText.h"
#include "ICalendarText.h"

namespace {

using namespace sked;

TEST(HtmlEscape, WritesEveryMarkupCharacterAsAReference)
{
    EXPECT_EQ(HtmlEscape(R"(<b>王&"李'</b>)"), "&lt;b&gt;王&amp;&quot;李&#39;&lt;/b&gt;");
    EXPECT_EQ(HtmlEscape("七年级(1)班"), "七年级(1)班");
}

TEST(IcsEscapeText, EscapesTheSeparatorsOfATextValue)
{
    EXPECT_EQ(IcsEscapeText("语文, 数学; a\\b\r\nc"), "语文\\, 数学\\; a\\\\b\\nc");
}

// Folded lines are at most 75 octets, start again with one space, never
// split a character, and unfold to the line as it was.
TEST(AppendContentLine, FoldsLongLinesBetweenCharacters)
{
    const struct {
        const char* name;
        std::string value;
    } cases[] = {
        {"short", "语文"},
        {"exactly 75 octets", std::string(75 - 8, 'x')},
        {"ascii", std::string(200, 'a')},
        {"chinese",
         [] {
             std::string s;
             for (int i = 0; i < 60; ++i)
                 s += "课";
             return s;
         }()},
        {"mixed",
         [] {
             std::string s;
             for (int i = 0; i < 40; ++i)
                 s += "a课b";
             return s;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out;
        AppendContentLine(out, "SUMMARY", c.value);
        ASSERT_GE(out.size(), 2U);
        ASSERT_EQ(out.substr(out.size() - 2), "\r\n");
        std::string unfolded;
        size_t at = 0;
        while (at < out.size()) {
            const size_t end = out.find("\r\n", at);
            ASSERT_NE(end, std::string::npos);
            const std::string line = out.substr(at, end - at);
            EXPECT_LE(line.size(), 75U);
            ASSERT_FALSE(line.empty());
            if (at > 0) {
                ASSERT_EQ(line[0], ' ');
                EXPECT_NE(static_cast<unsigned char>(line[1]) & 0xC0, 0x80) << "a character split";
            }
            unfolded += at > 0 ? line.substr(1) : line;
            at = end + 2;
        }
        EXPECT_EQ(unfolded, "SUMMARY:" + c.value);
    }
}

TEST(TermDates, CountDaysAndWeekdaysAsTheCalendarDoes)
{
    EXPECT_EQ(DaysSinceEpoch({1970, 1, 1}), 0);
    EXPECT_EQ(DaysSinceEpoch({2000, 3, 1}), 11017);
    const struct {
        CivilDate date;
        int weekday;  // 0 = Monday
    } days[] = {{{2026, 9, 1}, 1}, {{2024, 2, 29}, 3}, {{2027, 1, 3}, 6}, {{1970, 1, 1}, 3}};
    for (const auto& d : days) {
        EXPECT_EQ(Weekday(d.date), d.weekday) << DateText(d.date);
        EXPECT_EQ(DateOfDays(DaysSinceEpoch(d.date)), d.date);
    }
    // From Tuesday 2026-09-01: Tuesday is that day, Monday the next week.
    EXPECT_EQ(FirstOnOrAfter({2026, 9, 1}, 1), (CivilDate{2026, 9, 1}));
    EXPECT_EQ(FirstOnOrAfter({2026, 9, 1}, 0), (CivilDate{2026, 9, 7}));
    EXPECT_EQ(FirstOnOrAfter({2026, 12, 30}, 4), (CivilDate{2027, 1, 1}));
    EXPECT_EQ(IcsLocalTime({2026, 9, 1}, 7 * 60 + 20), "20260901T072000");
}

}  // namespace
