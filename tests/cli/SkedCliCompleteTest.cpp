// `complete` and `unplaced` on the sample school: the completion writes "pkdata.txt" and
// leaves nothing for `check` to report; the options are read strictly.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "FileBytes.h"
#include "SampleSchoolFolder.h"
#include "TextLines.h"

namespace fs = std::filesystem;

namespace {

class SkedCliComplete : public testing::Test, protected SampleSchoolFolder {
protected:
    SkedCliComplete() : SampleSchoolFolder("sked-cli-complete") {}
    using SampleSchoolFolder::Run;  // not the test's own Run

    // The sum of the "剩n" counts `check` prints.
    int LeftByCheck() const
    {
        int left = 0;
        const std::string out = Run("check").out;
        const std::regex remaining("剩([0-9]+)");
        for (auto it = std::sregex_iterator(out.begin(), out.end(), remaining); it != std::sregex_iterator(); ++it)
            left += std::stoi((*it)[1]);
        return left;
    }
};

TEST_F(SkedCliComplete, TheSampleSchoolCompletedLeavesCheckNothingToReport)
{
    const int leftBefore = LeftByCheck();
    ASSERT_GT(leftBefore, 0);
    const CliResult unplaced = Run("unplaced");
    EXPECT_EQ(unplaced.code, 0);
    EXPECT_NE(unplaced.out.find("left: " + std::to_string(leftBefore) + "\n"), std::string::npos) << unplaced.out;

    const std::string stored = ReadBytes(folder / "pkdata.txt");
    const CliResult complete = Run("complete all --seconds 30 --seed 3");
    ASSERT_EQ(complete.code, 0) << complete.out;
    EXPECT_TRUE(std::regex_search(complete.out, std::regex("\ntotal: ([0-9]+)/\\1 \\([0-9]+ ms\\)\n"))) << complete.out;
    EXPECT_NE(complete.out.find("split repeats: 0,"), std::string::npos) << complete.out;
    EXPECT_EQ(complete.out.find("left:"), std::string::npos) << complete.out;
    EXPECT_NE(ReadBytes(folder / "pkdata.txt"), stored);

    const CliResult check = Run("check");
    EXPECT_EQ(check.code, 0);
    EXPECT_EQ(check.out, "clashes: 0\n");
    EXPECT_EQ(Run("unplaced").out, "left: 0\n");
}

TEST_F(SkedCliComplete, OptionsAndGradesAreReadStrictly)
{
    const std::string stored = ReadBytes(folder / "pkdata.txt");
    struct Case {
        const char* arguments;
        int code;
        const char* says;
    };
    const Case cases[] = {
        {"complete all --seconds 0", 2, "--seconds needs a number"},
        {"complete all --seconds ten", 2, "--seconds needs a number"},
        {"complete all --seed -1", 2, "--seed needs a number"},
        {"complete all --seed", 2, "--seed needs a number"},
        {"auto 1 --seed 3", 2, "--seconds and --seed go with complete only"},
        {"complete", 2, "complete takes 1 argument(s)"},
        {"unplaced all", 2, "unplaced takes 0 argument(s)"},
        {"complete 十年级", 1, "没有这个年级: 十年级"},
    };
    for (const Case& c : cases) {
        const CliResult run = Run(c.arguments);
        EXPECT_EQ(run.code, c.code) << c.arguments << "\n" << run.out;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << c.arguments << "\n" << run.out;
    }
    EXPECT_EQ(ReadBytes(folder / "pkdata.txt"), stored);
}

TEST_F(SkedCliComplete, OneGradeByNumber)
{
    const CliResult complete = Run("complete 2 --seconds 30");
    ASSERT_EQ(complete.code, 0) << complete.out;
    const std::vector<std::string> lines = Lines(complete.out);
    ASSERT_GE(lines.size(), 3U);
    EXPECT_EQ(lines[0].rfind("八年级(1) ", 0), 0U) << complete.out;
    EXPECT_EQ(Run("check").out.find("八年级"), std::string::npos) << "八年级 has nothing left";
}

}  // namespace
