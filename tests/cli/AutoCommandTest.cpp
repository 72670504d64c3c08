/*
 * Runs cli::AutoSchedule on the small school and checks its report, its grade choice, its refusals
 * and its progress bars. SetUp builds the school with messages recorded and points the program
 * folder at a scratch folder, so the data file pkdata.txt that scheduling writes can be looked for
 * there. RegularLessons finds a class by its name and counts its filled cells outside row 0, the 早
 * row. The printed placed counts are compared with that number.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "CliCommands.h"
#include "SchoolSetUp.h"
#include "ScratchFolder.h"
#include "SmallSchool.h"
#include "TextLines.h"

namespace fs = std::filesystem;

namespace {

class AutoCommand : public testing::Test {
protected:
    void SetUp() override
    {
        school = BuildSchool(SmallSchool(), &messages);
        school->SetProgramFolder(folder.string());
    }

    // Lessons in the rows automatic scheduling fills (all but 早).
    int RegularLessons(const std::string& className) const
    {
        // Scans every grade and class for the name; -1 for an unknown name makes a mistyped name
        // fail the checks rather than read as zero lessons.
        for (int g = 0; g < SchoolOf(*school).gradeCount; ++g)
            for (int c = 0; c < SchoolOf(*school).ClassCount(g); ++c)
                if (const CClassTable* table = SchoolOf(*school).ClassTable(g, c); table->ClassName() == className)
                    return CountRegular(*table);
        return -1;
    }

    static int CountRegular(const CClassTable& table)
    {
        int count = 0;
        // Row 0 is the 早 row, which automatic scheduling does not fill, so counting starts at row
        // 1.
        for (int row = 1; row < table.PeriodCount(); ++row)
            for (int day = 0; day < table.days; ++day)
                count += table.Cell(row, day).IsEmpty() ? 0 : 1;
        return count;
    }

    ScratchFolder scratch{"sked-auto-test"};
    // Declared after scratch so that, by member order, scratch exists when this reference binds to
    // its path.
    const fs::path& folder = scratch.path;
    RecordingMessages messages;
    std::unique_ptr<CSkedDoc> school;
};

struct GradeCase {
    const char* grade;
    std::vector<std::string> classes;
};

// Each class of 七年级 and 八年级 needs 5 语文 and 5 数学; 早读 is not
// counted. The school starts empty, and automatic scheduling never places
// more lessons of a course than it has, so placed is the lessons now in
// the class's regular rows.
TEST_F(AutoCommand, PrintsPlacedOverRequiredForEveryScheduledClass)
{
    const GradeCase cases[] = {
        {"七年级", {"七年级(1)", "七年级(2)"}},
        {"2", {"八年级(1)"}},
        {"all", {"七年级(1)", "七年级(2)", "八年级(1)"}},
    };
    for (const GradeCase& grade : cases) {
        // Each case starts from an empty school, which the placed count relies on.
        SchoolOf(*school).ClearAllLessons();
        std::ostringstream out, err;
        ASSERT_EQ(cli::AutoSchedule(*school, grade.grade, false, out, err), 0) << err.str();
        const std::vector<std::string> lines = Lines(out.str());
        // One line per scheduled class, then the total line.
        ASSERT_EQ(lines.size(), grade.classes.size() + 1) << out.str();
        int total = 0;
        for (size_t i = 0; i < grade.classes.size(); ++i) {
            const int placed = RegularLessons(grade.classes[i]);
            EXPECT_GT(placed, 0);
            EXPECT_EQ(lines[i], grade.classes[i] + " " + std::to_string(placed) + "/10");
            total += placed;
        }
        // The elapsed milliseconds vary, so the total line is matched as a regex with escaped
        // parentheses.
        const std::string expectedTotal =
            "total: " + std::to_string(total) + "/" + std::to_string(10 * grade.classes.size()) + " \\(\\d+ ms\\)";
        EXPECT_TRUE(std::regex_match(lines.back(), std::regex(expectedTotal))) << lines.back();
        EXPECT_EQ(err.str(), "");
    }
    EXPECT_TRUE(fs::exists(folder / "pkdata.txt"));
}

TEST_F(AutoCommand, OnlyTheChosenGradeIsScheduled)
{
    std::ostringstream out, err;
    // "1" chooses 七年级 by its number.
    ASSERT_EQ(cli::AutoSchedule(*school, "1", false, out, err), 0) << err.str();
    EXPECT_GT(RegularLessons("七年级(1)"), 0);
    EXPECT_EQ(RegularLessons("八年级(1)"), 0);
}

// Six 语文 placed by hand where five are due count as five.
TEST_F(AutoCommand, CountsNoMoreLessonsThanACourseHas)
{
    // Six 语文 fill rows 1 and 2 on all three days. The report counts only five of them, so it
    // prints one less than the regular lessons the class holds.
    for (int row = 1; row <= 2; ++row)
        for (int day = 0; day < 3; ++day)
            Place(*school, 0, 0, row, day, "语文");
    std::ostringstream out, err;
    ASSERT_EQ(cli::AutoSchedule(*school, "七年级", false, out, err), 0) << err.str();
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "七年级(1) " + std::to_string(RegularLessons("七年级(1)") - 1) + "/10");
}

TEST_F(AutoCommand, RefusesAGradeTheSchoolDoesNotHave)
{
    // "0" and "3" fall outside 1-2, "ALL" differs from "all" in case, and an empty name is refused
    // too.
    for (const char* grade : {"四年级", "0", "3", "", "ALL"}) {
        std::ostringstream out, err;
        EXPECT_EQ(cli::AutoSchedule(*school, grade, false, out, err), 1) << grade;
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(err.str(), std::string("没有这个年级: ") + grade + " (年级: 七年级 八年级 或 1-2 或 all)\n");
    }
    EXPECT_EQ(RegularLessons("七年级(1)"), 0);
    // A refused grade leaves the school unscheduled and writes no data file.
    EXPECT_FALSE(fs::exists(folder / "pkdata.txt"));
}

TEST_F(AutoCommand, FailsWhenTheDataFileCannotBeWritten)
{
    // The folder does not exist, so the write fails; the failure is reported through the recorded
    // messages, not the error stream.
    school->SetProgramFolder((folder / "missing").string());
    std::ostringstream out, err;
    EXPECT_EQ(cli::AutoSchedule(*school, "all", false, out, err), 1);
    EXPECT_EQ(out.str(), "");
    ASSERT_EQ(messages.texts.size(), 1U);
    EXPECT_NE(messages.texts[0].find("无法写入数据文件"), std::string::npos) << messages.texts[0];
}

// One bar per grade on the error stream, each run to 100% and cleared.
TEST_F(AutoCommand, DrawsAProgressBarPerGradeOnlyWhenAsked)
{
    std::ostringstream out, quiet;
    // With the progress flag off, nothing reaches the error stream.
    ASSERT_EQ(cli::AutoSchedule(*school, "1", false, out, quiet), 0);
    EXPECT_EQ(quiet.str(), "");
    SchoolOf(*school).ClearAllLessons();
    std::ostringstream bars;
    ASSERT_EQ(cli::AutoSchedule(*school, "all", true, out, bars), 0);
    const std::string text = bars.str();
    // rfind at position 0 returns 0 only when the text begins with the first grade's bar.
    EXPECT_EQ(text.rfind("\r自动排课 七年级 [", 0), 0U) << text;
    // A finished bar ends with 100%, a carriage return and the terminal's erase-to-end-of-line
    // sequence, and then the next grade's bar starts.
    EXPECT_NE(text.find("] 100%\r\x1b[K\r自动排课 八年级 ["), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("] 100%\r\x1b[K")) << text;
}

}  // namespace
