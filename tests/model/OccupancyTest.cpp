/*
 * Checks the school's teacher-occupancy queries against a brute-force scan of every class cell,
 * both after thousands of random edits and in two small hand-made cases. BruteForce restates the
 * busy, busy-elsewhere and row-load queries by looping over grades, classes and days. It treats
 * only rows below PeriodCount and days below daysPerWeek as in use. The random test writes
 * lessons, clears cells or clears the whole timetable, reaching cells beyond the rows and days in
 * use. Every 50 steps it compares all three queries for real, empty and unknown teacher names over
 * rows and days on both sides of the range.
 */
#include <gtest/gtest.h>

#include <random>

#include "CellWrites.h"
#include "SchoolSetUp.h"
#include "SchoolText.h"

namespace {

// The teacher queries as a plain scan of every class, the way a reader
// states them; the occupancy index must give the same answers.
struct BruteForce {
    const CSchool& school;

    bool InUse(int day, int period) const
    {
        // Negative or too-large rows and days are never in use, so every query answers false or 0
        // there.
        return day >= 0 && day < school.daysPerWeek && period >= 0 && period < school.PeriodCount();
    }
    int CountAt(const std::string& teacher, int day, int period, const CClassTable* skip) const
    {
        int count = 0;
        for (int g = 0; g < school.gradeCount; ++g)
            for (int c = 0; c < school.ClassCount(g); ++c) {
                const CClassTable* table = school.ClassTable(g, c);
                // Cells are read as Cell(period, day). An empty cell's teacher compares equal to
                // an empty name, which is what the empty-name test relies on.
                if (table != skip && table->Cell(period, day).Teacher() == teacher)
                    ++count;
            }
        return count;
    }
    bool Busy(const std::string& teacher, int day, int period) const
    {
        return InUse(day, period) && CountAt(teacher, day, period, nullptr) > 0;
    }
    bool BusyElsewhere(const std::string& teacher, int day, int period, const CClassTable* table) const
    {
        return InUse(day, period) && CountAt(teacher, day, period, table) > 0;
    }
    int RowLoad(const std::string& teacher, int period) const
    {
        // Only the row is range-checked here, because the loop below never leaves the days in use.
        if (period < 0 || period >= school.PeriodCount())
            return 0;
        int count = 0;
        for (int day = 0; day < school.daysPerWeek; ++day)
            count += CountAt(teacher, day, period, nullptr);
        return count;
    }
};

// 专门人 teaches 信息 in both 七年级 classes, and 八年级's 信息 has no teacher named.
SchoolText ThreeClassSchool()
{
    SchoolText text;
    text.grades = {{"七年级", 2}, {"八年级", 1}};
    text.morning = 4;
    text.early = 1;
    text.afternoon = 3;
    text.evening = 1;
    text.days = 5;  // rows 7-9 and days 5-6 are not in use
    text.hours = R"(年级|班数|起|止|语文|数学|早读|体育|信息
                    七年级|2|1|2|6|6|5|3|1
                    八年级|1|1|1|6|6|5|3|1)";
    text.assignment = R"(年级|班级|语文|数学|早读|体育|信息
                         七年级|1|张伟|王芳|张伟|刘洋|专门人
                         七年级|2|张伟|李强|李强|刘洋|专门人
                         八年级|1|陈静|王芳|陈静|刘洋|)";
    return text;
}

TEST(Occupancy, AgreesWithAScanAfterManyRandomEdits)
{
    auto school = BuildSchool(ThreeClassSchool());
    const BruteForce scan{school->School()};
    const std::vector<std::string> subjects = {"语文", "数学", "早读", "体育", "信息", "美术", "[空白]", ""};
    const std::vector<std::string> teachers = {"张伟", "王芳", "李强", "刘洋", "陈静", "专门人", "", "无此人"};
    std::vector<CClassTable*> tables = {SchoolOf(*school).ClassTable(0, 0), SchoolOf(*school).ClassTable(0, 1),
                                        SchoolOf(*school).ClassTable(1, 0)};
    // A fixed seed makes every run make the same edits, so a failing step can be replayed.
    std::mt19937 random(20261213);

    for (int step = 0; step < 3000; ++step) {
        CClassTable* table = tables[random() % tables.size()];
        // The whole grid, rows and days in use or not.
        ClassCell& cell = table->Cell(static_cast<int>(random() % 10), static_cast<int>(random() % 7));
        // One draw in 20 clears the whole timetable and one clears the cell. The rest write a
        // subject, which may be blank, "[空白]" or 美术, a subject with no hours.
        const int action = static_cast<int>(random() % 20);
        if (action == 0)
            SchoolOf(*school).ClearAllLessons();
        else if (action == 1)
            SchoolOf(*school).SetCell(cell, "", false);
        else
            PutLesson(cell, subjects[random() % subjects.size()]);

        // Checks on step 0 and every 50th step after it, since a full comparison is costly.
        if (step % 50 != 0)
            continue;
        for (const std::string& teacher : teachers)
            for (int period = -1; period <= 10; ++period) {
                ASSERT_EQ(SchoolOf(*school).CountTeacherLessonsInPeriod(teacher, period), scan.RowLoad(teacher, period))
                    << teacher << " row " << period << " step " << step;
                for (int day = -1; day <= 7; ++day) {
                    // The index takes {period, day} while the scan takes (day, period); the pairs
                    // are equal.
                    ASSERT_EQ(SchoolOf(*school).IsTeacherBusy(teacher, {period, day}), scan.Busy(teacher, day, period))
                        << teacher << " " << day << "/" << period << " step " << step;
                    for (const CClassTable* own : tables)
                        ASSERT_EQ(SchoolOf(*school).IsTeacherBusyElsewhere(teacher, {period, day}, own),
                                  scan.BusyElsewhere(teacher, day, period, own));
                }
            }
    }
}

TEST(Occupancy, EmptyNamesCountAsTheyCompare)
{
    auto school = BuildSchool(ThreeClassSchool());
    // Every cell is empty: the empty name is "busy" everywhere in use.
    EXPECT_TRUE(SchoolOf(*school).IsTeacherBusy("", {1, 0}));
    // Row 1 is empty in each of 3 classes on each of 5 days, giving 15.
    EXPECT_EQ(SchoolOf(*school).CountTeacherLessonsInPeriod("", 1), 3 * 5);
    // ... but never outside the rows and days in use.
    EXPECT_FALSE(SchoolOf(*school).IsTeacherBusy("", {1, 5}));
    // Row 7 lies outside the rows in use, so it is not busy even for the empty name.
    EXPECT_FALSE(SchoolOf(*school).IsTeacherBusy("", {7, 0}));
    EXPECT_EQ(SchoolOf(*school).CountTeacherLessonsInPeriod("", 8), 0);
}

TEST(Occupancy, ElsewhereIgnoresOnlyTheGivenClass)
{
    auto school = BuildSchool(ThreeClassSchool());
    CClassTable* first = SchoolOf(*school).ClassTable(0, 0);
    CClassTable* second = SchoolOf(*school).ClassTable(0, 1);
    PutLesson(first->Cell(1, 2), "语文");  // 张伟 on Wednesday, first lesson
    EXPECT_TRUE(SchoolOf(*school).IsTeacherBusy("张伟", {1, 2}));
    // The only lesson is in the class being skipped, so nothing is left elsewhere.
    EXPECT_FALSE(SchoolOf(*school).IsTeacherBusyElsewhere("张伟", {1, 2}, first));
    // Skipping the other class leaves 张伟's lesson in the first class, so he is busy elsewhere.
    EXPECT_TRUE(SchoolOf(*school).IsTeacherBusyElsewhere("张伟", {1, 2}, second));
    EXPECT_FALSE(SchoolOf(*school).IsTeacherBusy("张伟", {2, 2}));
    EXPECT_EQ(SchoolOf(*school).CountTeacherLessonsInPeriod("张伟", 1), 1);
}

}  // namespace
