// The edit commands of sked-cli on the sample school: each changes the
// timetable and writes "pkdata.txt" (exit 0), or refuses with a message and
// leaves the file as it was (exit 1); --force overrides advice, never a lock.
#include <gtest/gtest.h>

#include <filesystem>

#include "CliRun.h"
#include "FileBytes.h"
#include "ScratchFolder.h"
#include "TextLines.h"

namespace fs = std::filesystem;

namespace {

class SkedCliEdit : public testing::Test {
protected:
    void SetUp() override
    {
        const fs::path examples(SKED_EXAMPLES_DIR);
        fs::copy_file(examples / "排课工作簿.xls", folder / "排课工作簿.xls");
        fs::copy_file(examples / "pkdata.txt", folder / "pkdata.txt");
    }
    CliResult Run(const std::string& arguments) const
    {
        return RunCliAs("", "--folder '" + folder.string() + "' " + arguments);
    }
    // The line of period row `label` of 七年级(1) as `show` prints it.
    std::string Row(const std::string& label) const
    {
        for (const std::string& line : Lines(Run("show '七年级(1)'").out))
            if (line.rfind(label + "\t", 0) == 0)
                return line;
        return "";
    }

    ScratchFolder scratch{"sked-cli-edit"};
    const fs::path& folder = scratch.path;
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
        TearDown();
        fs::remove_all(folder);
        fs::create_directories(folder);
        SetUp();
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

}  // namespace
