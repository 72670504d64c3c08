// sked-cli and the files of a school folder: a data file it cannot read
// ends the command with exit 1 and leaves the file as it was, a folder it
// cannot write is said so, and writers on one folder never lose each
// other's work.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>

#include <sys/stat.h>
#include <unistd.h>

#include "CliRun.h"
#include "GbkCodec.h"
#include "ScratchFolder.h"
#include "TextLines.h"

namespace fs = std::filesystem;

namespace {

std::string Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

class SkedCliFiles : public testing::Test {
protected:
    void SetUp() override
    {
        const fs::path examples(SKED_EXAMPLES_DIR);
        fs::copy_file(examples / "排课工作簿.xls", folder / "排课工作簿.xls");
        sample = Bytes(examples / "pkdata.txt");
    }
    std::string Folder() const { return "--folder '" + folder.string() + "'"; }
    CliResult Run(const std::string& arguments, const std::string& prefix = "") const
    {
        return RunCliAs(prefix, Folder() + " " + arguments);
    }

    ScratchFolder scratch{"sked-cli-files"};
    const fs::path& folder = scratch.path;
    std::string sample;
};

// Bytes that are no text, or a file that is no file: every command says so
// and ends with 1; nothing in the folder changes.
TEST_F(SkedCliFiles, ADataFileThatCannotBeReadEndsEveryCommandAndStaysAsItWas)
{
    const std::string gbk = Bytes(fs::path(SKED_EXAMPLES_DIR) / "pkdata.txt");
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* said;
    } cases[] = {
        {"a stray byte", [&](const fs::path& file) { std::ofstream(file, std::ios::binary) << gbk.substr(0, 300) + "\x80" + gbk.substr(300); },
         "无法作为文字读取"},
        {"UTF-16", [](const fs::path& file) { std::ofstream(file, std::ios::binary) << std::string("\xFF\xFE-\0-\0\r\0\n\0", 10); },
         "第 1 行"},
        {"a folder", [](const fs::path& file) { fs::create_directory(file); }, "Is a directory"},
        {"a FIFO", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, "不是普通文件"},
        {"a link to /dev/zero", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }, "不是普通文件"},
    };
    for (const auto& c : cases) {
        fs::remove_all(folder / "pkdata.txt");
        c.make(folder / "pkdata.txt");
        const std::string before = fs::is_regular_file(folder / "pkdata.txt") ? Bytes(folder / "pkdata.txt") : "";
        for (const char* command : {"info", "show '七年级(1)'", "save", "auto 1"}) {
            // A run that hangs on the file ends with timeout's 124.
            const CliResult run = Run(command, "timeout 20");
            EXPECT_EQ(run.code, 1) << c.what << ", " << command << ": " << run.out;
            EXPECT_TRUE(Has(run.out, c.said)) << c.what << ", " << command << ": " << run.out;
        }
        EXPECT_EQ(fs::is_regular_file(folder / "pkdata.txt") ? Bytes(folder / "pkdata.txt") : "", before) << c.what;
        EXPECT_FALSE(fs::exists(folder / "pkdatabak")) << c.what;
    }
}

// A lesson line that cannot be read is said on stderr with its number and
// text; the command goes on with the other lines, and the first write keeps
// the file as it was in pkdatabak.
TEST_F(SkedCliFiles, ADamagedLessonLineIsSaidAndTheFileKeptBeforeItIsWritten)
{
    std::ofstream(folder / "pkdata.txt", std::ios::binary) << sample;
    const CliResult whole = Run("info");
    const std::string damaged = sample + sked::Utf8ToGb18030("七年级 1班 星期八 第1节: 语文 0\r\n").value_or("");
    std::ofstream(folder / "pkdata.txt", std::ios::binary) << damaged;
    const int number = static_cast<int>(std::count(sample.begin(), sample.end(), '\n')) + 1;
    const std::string said = "第 " + std::to_string(number) + " 行: “七年级 1班 星期八 第1节: 语文 0”";

    const CliResult info = Run("info");
    EXPECT_EQ(info.code, 0) << info.out;
    EXPECT_TRUE(Has(info.out, said)) << info.out;
    EXPECT_TRUE(Has(info.out, whole.out)) << "the other lines are read: " << info.out;
    EXPECT_EQ(Bytes(folder / "pkdata.txt"), damaged);

    const CliResult save = Run("save");
    EXPECT_EQ(save.code, 0) << save.out;
    EXPECT_TRUE(Has(save.out, said)) << save.out;
    std::vector<std::string> kept;
    ASSERT_TRUE(fs::is_directory(folder / "pkdatabak"));
    for (const auto& entry : fs::directory_iterator(folder / "pkdatabak"))
        if (Has(entry.path().filename().string(), "-旧"))
            kept.push_back(Bytes(entry.path()));
    EXPECT_EQ(kept, std::vector<std::string>{damaged});
    EXPECT_FALSE(Has(Bytes(folder / "pkdata.txt"), "星期八"));
}

// A workbook that is no regular file is said at once, before any reader
// (or the child process that reads an .xls) opens it: a FIFO would wait
// for a writer, /dev/zero would never end. The stored timetable stays.
TEST_F(SkedCliFiles, AWorkbookThatIsNoFileIsSaidAtOnce)
{
    std::ofstream(folder / "pkdata.txt", std::ios::binary) << sample;
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
    } kinds[] = {
        {"a FIFO", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }},
        {"a link to /dev/zero", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }},
    };
    for (const char* name : {"排课工作簿.xls", "排课工作簿.xlsx"})
        for (const auto& kind : kinds) {
            fs::remove(folder / "排课工作簿.xls");
            fs::remove(folder / "排课工作簿.xlsx");
            kind.make(folder / name);
            const CliResult run = Run("info", "timeout 20");
            EXPECT_EQ(run.code, 1) << name << ", " << kind.what << ": " << run.out;
            EXPECT_TRUE(Has(run.out, "无法读取排课工作簿 " + (folder / name).string() + ": 不是文件"))
                << name << ", " << kind.what << ": " << run.out;
            EXPECT_EQ(Bytes(folder / "pkdata.txt"), sample) << name << ", " << kind.what;
        }
}

// As a user who is not root (root reads and writes everything): the
// system's reason reaches the user, and the stored timetable is untouched.
TEST_F(SkedCliFiles, FilesAndFoldersThatTheUserMayNotTouchAreSaidSo)
{
    std::string as;
    if (::geteuid() == 0) {
        if (std::system("command -v setpriv >/dev/null") != 0)
            GTEST_SKIP() << "running as root without setpriv: cannot test as an ordinary user";
        as = "setpriv --reuid=65534 --regid=65534 --clear-groups";
        fs::permissions(folder, fs::perms::all);
    }
    const struct {
        const char* what;
        std::function<std::string()> make;  // gives the bytes of pkdata.txt it made
        const char* command;
        const char* said;
        bool written;  // whether pkdata.txt then holds the new timetable
    } cases[] = {
        {"pkdata.txt without read permission",
         [&] {
             std::ofstream(folder / "pkdata.txt", std::ios::binary) << sample;
             fs::permissions(folder / "pkdata.txt", fs::perms::none);
             return sample;
         },
         "auto 1", "Permission denied", false},
        {"a backup folder that cannot be written",
         [&] {
             // An empty line, which the reader passes over, so a rewrite shows.
             std::ofstream(folder / "pkdata.txt", std::ios::binary) << sample + "\r\n";
             fs::permissions(folder / "pkdata.txt", fs::perms::all);
             fs::create_directory(folder / "pkdatabak");
             fs::permissions(folder / "pkdatabak", fs::perms::owner_read | fs::perms::owner_exec |
                                                       fs::perms::others_read | fs::perms::others_exec);
             return sample + "\r\n";
         },
         "save", "不能写入", true},
    };
    for (const auto& c : cases) {
        const std::string original = c.make();
        const CliResult run = Run(c.command, as);
        EXPECT_EQ(run.code, 1) << c.what << ": " << run.out;
        EXPECT_TRUE(Has(run.out, c.said)) << c.what << ": " << run.out;
        fs::permissions(folder / "pkdata.txt", fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
        EXPECT_EQ(Bytes(folder / "pkdata.txt") != original, c.written) << c.what;
        EXPECT_EQ(std::regex_search(run.out, std::regex("pkdatabak")), std::string(c.command) == "save") << run.out;
    }
}

// Three writers at once, one grade each: they take turns, and what every
// run that ended with 0 placed is in the file at the end.
TEST_F(SkedCliFiles, WritersOnOneFolderNeverLoseARunThatEndedWithZero)
{
    FILE* runs[] = {StartCli(Folder() + " auto 1"), StartCli(Folder() + " auto 2"), StartCli(Folder() + " auto 3")};
    int placed = 0;
    int succeeded = 0;
    for (FILE* pipe : runs) {
        const CliResult run = FinishCli(pipe);
        ASSERT_EQ(run.signal, 0) << run.out;
        if (run.code != 0) {
            EXPECT_TRUE(Has(run.out, folder.string())) << "a refused writer names the folder: " << run.out;
            continue;
        }
        ++succeeded;
        std::smatch total;
        const std::string last = Lines(run.out).back();
        ASSERT_TRUE(std::regex_match(last, total, std::regex("total: ([0-9]+)/[0-9]+ .*"))) << run.out;
        placed += std::stoi(total[1]);
    }
    EXPECT_GE(succeeded, 1);
    const CliResult info = Run("info");
    EXPECT_TRUE(Has(info.out, "lessons: " + std::to_string(placed) + "\n")) << info.out;
}

TEST_F(SkedCliFiles, ReadersRunBesideAWriter)
{
    std::ofstream(folder / "pkdata.txt", std::ios::binary) << sample;
    // A writer holding the folder: a reader runs, a second writer gives up.
    FILE* writer = popen(("flock '" + (folder / ".sked.lock").string() + "' sleep 6").c_str(), "r");
    ASSERT_NE(writer, nullptr);
    ::usleep(300000);
    const CliResult show = Run("show '七年级(1)'");
    EXPECT_EQ(show.code, 0) << show.out;
    const CliResult save = Run("save");
    EXPECT_EQ(save.code, 1) << save.out;
    EXPECT_TRUE(Has(save.out, folder.string())) << save.out;
    EXPECT_EQ(Bytes(folder / "pkdata.txt"), sample);
    pclose(writer);
}

}  // namespace
