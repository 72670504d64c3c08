// The edit commands of sked-cli on the sample school: each changes the
// timetable and writes "pkdata.txt" (exit 0), or refuses with a message and
// leaves the file as it was (exit 1); --force overrides advice, never a lock.
#include <gtest/gtest.h>

#include <filesystem>

#include "FileBytes.h"
#include "SampleSchoolFolder.h"
#include "TextLines.h"

namespace fs = std::filesystem;

namespace {

class SkedCliEdit : public testing::Test, protected SampleSchoolFolder {
protected:
    SkedCliEdit() : SampleSchoolFolder("sked-cli-edit") {}
    using SampleSchoolFolder::Run;  // not the test's own Run

    // The line of period row `label` of the class as `show` prints it.
    std::string Row(const std::string& label, const std::string& className = "七年级(1)") const
    {
        for (const std::string& line : Lines(Run("show '" + className + "'").out))
            if (line.rfind(label + "\t", 0) == 0)
                return line;
        return "";
    }
};

TEST_F(SkedCliEdit, EachEditChangesTheTimetableOrRefusesAndSaysWhy)
{
    const struct {
        const char* what;
        std::vector<std::string> before;  // commands run first, each must succeed
        std::string command;
        int code;
        std::string row;       // the period row of 七年级(1) to look at
        std::string expected;  // that row afterwards
        std::string said;      // a part of the message when refused
    } cases[] = {
        {"place an allowed subject", {}, "place '七年级(1)' 1 1 语文", 0, "1", "1\t语文\t-\t-\t-\t-", ""},
        {"place on a filled cell", {"place '七年级(1)' 1 1 语文"}, "place '七年级(1)' 1 1 数学", 1, "1",
         "1\t语文\t-\t-\t-\t-", "--force"},
        {"place over it with --force", {"place '七年级(1)' 1 1 语文"}, "place '七年级(1)' 1 1 数学 --force", 0, "1",
         "1\t数学\t-\t-\t-\t-", ""},
        {"place a subject the class lacks", {}, "place '七年级(1)' 1 1 木工", 1, "1", "1\t-\t-\t-\t-\t-", "不是"},
        {"place a subject with no lesson left", {}, "place '七年级(1)' 1 1 班会", 1, "1", "1\t-\t-\t-\t-\t-",
         "七年级(1) 的 班会 没有剩下的课: 每周 1 节, 已排 1 节 (用 --force 仍然放置)"},
        {"place it anyway with --force", {}, "place '七年级(1)' 1 1 班会 --force", 0, "1", "1\t班会\t-\t-\t-\t-", ""},
        {"place over a lock, even forced", {}, "place '七年级(1)' 1 早 数学 --force", 1, "早",
         "早\t早读*\t早读*\t早读*\t早读*\t早读*", "已锁定"},
        {"clear", {"place '七年级(1)' 1 1 语文"}, "clear '七年级(1)' 1 1", 0, "1", "1\t-\t-\t-\t-\t-", ""},
        {"clear a locked cell", {}, "clear '七年级(1)' 1 早", 1, "早", "早\t早读*\t早读*\t早读*\t早读*\t早读*", "已锁定"},
        {"lock", {"place '七年级(1)' 1 1 语文"}, "lock '七年级(1)' 1 1", 0, "1", "1\t语文*\t-\t-\t-\t-", ""},
        {"unlock", {}, "unlock '七年级(1)' 2 早", 0, "早", "早\t早读*\t早读\t早读*\t早读*\t早读*", ""},
        {"swap onto a marked cell", {"place '七年级(1)' 1 1 语文"}, "swap '七年级(1)' 1 1 2 2", 0, "1",
         "1\t-\t-\t-\t-\t-", ""},
        {"swap onto an unmarked cell", {"place '七年级(1)' 1 1 语文", "place '七年级(1)' 2 1 语文"},
         "swap '七年级(1)' 1 1 2 1", 1, "1", "1\t语文\t语文\t-\t-\t-", "--force"},
        {"swap it with --force", {"place '七年级(1)' 1 1 语文", "place '七年级(1)' 2 2 数学"},
         "swap '七年级(1)' 1 1 2 2 --force", 0, "1", "1\t数学\t-\t-\t-\t-", ""},
        {"swap a locked lesson, even forced", {}, "swap '七年级(1)' 1 早 1 1 --force", 1, "早",
         "早\t早读*\t早读*\t早读*\t早读*\t早读*", "锁定"},
    };
    for (const auto& c : cases) {
        Reset();
        for (const std::string& first : c.before)
            ASSERT_EQ(Run(first).code, 0) << c.what << ": " << first;
        const std::string file = ReadBytes(folder / "pkdata.txt");
        const CliResult run = Run(c.command);
        EXPECT_EQ(run.code, c.code) << c.what << ": " << run.out;
        EXPECT_EQ(Row(c.row), c.expected) << c.what;
        EXPECT_EQ(ReadBytes(folder / "pkdata.txt") != file, c.code == 0) << c.what << ": written only when changed";
        if (!c.said.empty()) {
            EXPECT_NE(run.out.find(c.said), std::string::npos) << c.what << ": " << run.out;
        }
    }
}

// "fix" places the subject whatever the placement check says, over any
// lesson, locked ones too (the lock stays): as "排课设定" in the window.
TEST_F(SkedCliEdit, FixPutsTheSubjectIntoEveryClassOfTheRangeOrRefusesAndSaysWhy)
{
    const struct {
        const char* what;
        std::string command;
        int code;
        // The period row of 七年级(1), 七年级(8) and 九年级(6) afterwards.
        std::string row;
        std::vector<std::string> expected;
        std::string said;  // a part of the message when refused
    } cases[] = {
        {"the class, by default", "fix '七年级(1)' 1 1 体育", 0, "1",
         {"1\t体育\t-\t-\t-\t-", "1\t-\t-\t-\t-\t-", "1\t-\t-\t-\t-\t-"}, ""},
        {"the grade", "fix '七年级(1)' 星期一 1 体育 --range grade", 0, "1",
         {"1\t体育\t-\t-\t-\t-", "1\t体育\t-\t-\t-\t-", "1\t-\t-\t-\t-\t-"}, ""},
        {"the school", "fix '七年级(1)' 1 1 体育 --range school", 0, "1",
         {"1\t体育\t-\t-\t-\t-", "1\t体育\t-\t-\t-\t-", "1\t体育\t-\t-\t-\t-"}, ""},
        // 班会 has its one lesson of the week on Friday: the dialog would not offer it.
        {"a subject with no lesson left in the class", "fix '七年级(1)' 1 1 班会 --range school", 1, "1",
         {"1\t-\t-\t-\t-\t-", "1\t-\t-\t-\t-\t-", "1\t-\t-\t-\t-\t-"}, "七年级(1) 的 班会 没有剩下的课: 每周 1 节, 已排 1 节\n"},
        {"over locked self-study, refused by the check", "fix '七年级(1)' 2 早 英语 --range grade", 0, "早",
         {"早\t早读*\t英语*\t早读*\t早读*\t早读*", "早\t早读*\t英语*\t早读*\t早读*\t早读*",
          "早\t早读*\t早读*\t早读*\t早读*\t早读*"}, ""},
        {"nothing to change", "fix '七年级(1)' 5 7 班会", 1, "7",
         {"7\t-\t-\t-\t-\t班会*", "7\t-\t-\t-\t-\t班会*", "7\t-\t-\t-\t-\t班会*"}, "没有改变"},
        {"a subject the class lacks", "fix '七年级(1)' 1 1 化学 --range school", 1, "1",
         {"1\t-\t-\t-\t-\t-", "1\t-\t-\t-\t-\t-", "1\t-\t-\t-\t-\t-"}, "不是"},
        {"no subject", "fix '七年级(1)' 1 1 '' --range school", 1, "1",
         {"1\t-\t-\t-\t-\t-", "1\t-\t-\t-\t-\t-", "1\t-\t-\t-\t-\t-"}, "请选择科目"},
        {"an unknown class", "fix '十年级(1)' 1 1 班会 --range school", 1, "1",
         {"1\t-\t-\t-\t-\t-", "1\t-\t-\t-\t-\t-", "1\t-\t-\t-\t-\t-"}, "十年级(1)"},
        {"a day the school lacks", "fix '七年级(1)' 6 1 班会 --range school", 1, "1",
         {"1\t-\t-\t-\t-\t-", "1\t-\t-\t-\t-\t-", "1\t-\t-\t-\t-\t-"}, "6"},
        {"a period the school lacks", "fix '七年级(1)' 1 9 班会 --range school", 1, "1",
         {"1\t-\t-\t-\t-\t-", "1\t-\t-\t-\t-\t-", "1\t-\t-\t-\t-\t-"}, "9"},
        {"another range", "fix '七年级(1)' 1 1 班会 --range city", 2, "1",
         {"1\t-\t-\t-\t-\t-", "1\t-\t-\t-\t-\t-", "1\t-\t-\t-\t-\t-"}, "class, grade or school"},
        {"a range for another command", "place '七年级(1)' 1 1 语文 --range school", 2, "1",
         {"1\t-\t-\t-\t-\t-", "1\t-\t-\t-\t-\t-", "1\t-\t-\t-\t-\t-"}, "--range goes with fix only"},
    };
    for (const auto& c : cases) {
        Reset();
        const std::string file = ReadBytes(folder / "pkdata.txt");
        const CliResult run = Run(c.command);
        EXPECT_EQ(run.code, c.code) << c.what << ": " << run.out;
        const std::vector<std::string> rows = {Row(c.row), Row(c.row, "七年级(8)"), Row(c.row, "九年级(6)")};
        EXPECT_EQ(rows, c.expected) << c.what;
        EXPECT_EQ(ReadBytes(folder / "pkdata.txt") != file, c.code == 0) << c.what << ": written only when changed";
        if (!c.said.empty()) {
            EXPECT_NE(run.out.find(c.said), std::string::npos) << c.what << ": " << run.out;
        }
    }
}

}  // namespace
