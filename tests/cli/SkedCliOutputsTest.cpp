// sked-cli's outputs (pdf, export, template) and the school's own files:
// every output refuses the workbook, "pkdata.txt" and "pkdatabak", however
// they are reached, and leaves them byte for byte; the temporary files of
// killed outputs and writes are removed at the next run in their folder,
// only ours; a failure says so in our words alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "AtomicFile.h"
#include "CliRun.h"
#include "FileBytes.h"
#include "ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

std::string Quoted(const fs::path& path)
{
    return "'" + path.string() + "'";
}

// Every entry under the folder with its bytes (a link: where it points).
std::map<std::string, std::string> Snapshot(const fs::path& folder)
{
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        if (entry.is_symlink())
            entries[name] = "-> " + fs::read_symlink(entry.path()).string();
        else if (entry.is_regular_file())
            entries[name] = ReadBytes(entry.path());
        else
            entries[name] = "folder";
    }
    return entries;
}

// Two schools: S with "排课工作簿.xls", its timetable and a backup; T with
// "排课工作簿.xlsx". Links and a folder of S reach S's files by other names.
class SkedCliOutputs : public testing::Test {
protected:
    void SetUp() override
    {
        const fs::path examples(SKED_EXAMPLES_DIR);
        fs::create_directories(school / "pkdatabak");
        fs::create_directories(school / "sub");
        fs::create_directories(other);
        fs::copy_file(examples / "排课工作簿.xls", school / "排课工作簿.xls");
        fs::copy_file(examples / "pkdata.txt", school / "pkdata.txt");
        fs::copy_file(examples / "pkdata.txt", school / "pkdatabak" / kBackup);
        fs::copy_file(std::string(SKED_FIXTURES_DIR) + "/workbooks/tiny.xlsx", other / "排课工作簿.xlsx");
        fs::create_symlink("pkdata.txt", school / "x.pdf");
        fs::create_symlink("排课工作簿.xls", school / "x.xlsx");
        fs::create_symlink("pkdatabak", school / "backups");
    }

    [[nodiscard]] CliResult Run(const fs::path& folder, const std::string& arguments) const
    {
        return RunCliAs("cd " + Quoted(school) + " &&", "--folder " + Quoted(folder) + " " + arguments);
    }

    static constexpr const char* kBackup = "pkdata(24年01月02日-03时04分05秒).txt";
    ScratchFolder scratch{"sked-cli-outputs"};
    const fs::path school = scratch.path / "S";
    const fs::path other = scratch.path / "T";
};

// Each output to each of the school's files, as named, through a link and
// through "..": refused with a message, and nothing in either school changed.
TEST_F(SkedCliOutputs, NoOutputEverTakesThePlaceOfASchoolsFiles)
{
    const struct {
        const char* command;   // pdf classes, export or template
        std::string target;    // relative to S, which is the working folder
        bool inOther;          // the school is T
        const char* refusal;   // what the message says
    } cases[] = {
        {"pdf classes", "pkdata.txt", false, "课表文件"},
        {"pdf classes", "排课工作簿.xls", false, "课表文件"},
        {"pdf teachers", "../T/排课工作簿.xlsx", true, "课表文件"},
        {"pdf classes", "x.pdf", false, "课表文件"},
        {"pdf school", "sub/../pkdata.txt", false, "课表文件"},
        {"pdf classes", "pkdatabak/课表.pdf", false, "pkdatabak"},
        {"pdf classes", std::string("backups/") + kBackup, false, "pkdatabak"},
        {"export", "pkdata.txt", false, "课表文件"},
        {"export", "x.xlsx", false, "课表文件"},
        {"export", "../T/排课工作簿.xlsx", true, "课表文件"},
        {"export", "../S/sub/../排课工作簿.xls", false, "课表文件"},
        {"export", "backups/课表.xlsx", false, "pkdatabak"},
        {"export", "backups", false, "pkdatabak"},  // the folder itself
        {"export", "../T/pkdata.txt", false, "课表文件"},  // any school's data file, even before it is there
        {"template", "pkdatabak/新学校", false, "pkdatabak"},
        {"template", "sub/../backups/新学校", false, "pkdatabak"},
    };
    const auto before = Snapshot(scratch.path);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.target);
        const CliResult result = Run(c.inOther ? other : school, std::string(c.command) + " '" + c.target + "'");
        EXPECT_EQ(result.signal, 0);
        EXPECT_EQ(result.code, 1) << result.out;
        const std::string prefix = std::string(c.command) == "template" ? "无法在 " + c.target + " 建立排课工作簿: "
                                   : std::string(c.command) == "export" ? "无法导出 " + c.target + ": "
                                                                        : "无法写入 " + c.target + ": ";
        EXPECT_TRUE(Has(result.out, prefix + "这是学校的")) << result.out;
        EXPECT_TRUE(Has(result.out, c.refusal)) << result.out;
        EXPECT_EQ(Snapshot(scratch.path), before);
    }
    // Another name in the folder is written as before.
    EXPECT_EQ(Run(school, "pdf classes 课表.pdf").code, 0);
    EXPECT_EQ(Run(school, "export 课表.xlsx").code, 0);
}

// Leftovers of outputs and writes that were killed, each with a user's file
// that only looks like one: the next output or writing command in that
// folder removes ours, and only ours.
TEST_F(SkedCliOutputs, TheNextRunInAFolderRemovesOnlyOurStaleTemporaryFiles)
{
    const fs::path out = scratch.path / "out";
    const fs::path store = scratch.path / "store";
    const fs::path empty = scratch.path / "new";
    const fs::path emptyToo = scratch.path / "new2";
    for (const fs::path& folder : {out, store, empty, emptyToo})
        fs::create_directories(folder);
    fs::rename(school / "pkdata.txt", store / "term.txt");
    fs::create_symlink(store / "term.txt", school / "pkdata.txt");

    const struct {
        fs::path stale;       // left by a killed write
        const char* command;  // the next run in that folder
    } cases[] = {
        {out / ".课表.xlsx.tmp-4242", "export ../out/课表.xlsx"},  // an export before temporaries were locked
        {out / (sked::TemporaryNamePrefix("课表.xlsx") + "Ab12Cd"), "export ../out/课表.xlsx"},
        {out / (sked::TemporaryNamePrefix("课表.pdf") + "xY9zQ0"), "pdf classes ../out/课表.pdf"},
        {store / (sked::TemporaryNamePrefix("term.txt") + "q1W2e3"), "save"},  // through the linked pkdata.txt
        {empty / (sked::TemporaryNamePrefix("排课工作簿.xlsx") + "Zz00aa"), "template ../new"},
        {emptyToo / ".排课工作簿.xlsx.tmp-17", "template ../new2"},
    };
    const std::string lookalikes[] = {".课表.xlsx.tmp-12a", "课表.xlsx.tmp-1", ".term.txt.sked-abc",
                                      sked::TemporaryNamePrefix("x") + "a1B2c3d", "notes.sked-a1B2c3"};
    for (const auto& c : cases)
        WriteBytes(c.stale, "half a file");
    for (const fs::path& folder : {out, store})
        for (const std::string& name : lookalikes)
            WriteBytes(folder / name, "the user's");
    // A write still running holds its file: that one stays.
    const fs::path running = out / (sked::TemporaryNamePrefix("其他.xlsx") + "RuN123");
    const int held = ::open(running.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const CliResult result = Run(school, c.command);
        EXPECT_EQ(result.code, 0) << result.out;
        EXPECT_FALSE(fs::exists(c.stale)) << c.stale;
    }
    EXPECT_TRUE(fs::exists(running));
    ::close(held);
    for (const fs::path& folder : {out, store})
        for (const std::string& name : lookalikes)
            EXPECT_EQ(ReadBytes(folder / name), "the user's") << folder / name;
    for (const fs::path& folder : {empty, emptyToo})  // held only our leftovers: a new school now
        EXPECT_TRUE(fs::exists(folder / "排课工作簿.xlsx")) << folder;
    EXPECT_TRUE(fs::is_symlink(school / "pkdata.txt"));
}

// A write that fails (here: the files may not grow past 512 bytes) says
// so in our words only, leaves no file and no temporary file behind, and
// leaves an older output as it was. The Excel library's own English lines
// never reach the terminal.
TEST_F(SkedCliOutputs, AFailedOutputSaysSoInOurWordsAndLeavesNothing)
{
    const fs::path out = scratch.path / "out";
    fs::create_directories(out);
    WriteBytes(out / "old.pdf", "an older pdf");
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"export ../out/课表.xlsx", "无法导出 ../out/课表.xlsx: "},
        {"pdf classes ../out/old.pdf", "无法写入 ../out/old.pdf: "},
        {"template ../out/新学校", "无法在 ../out/新学校 建立排课工作簿: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const CliResult result = RunCliAs("cd " + Quoted(school) + " && trap '' XFSZ && ulimit -f 1 &&",
                                          "--folder " + Quoted(school) + " " + c.arguments);
        EXPECT_EQ(result.signal, 0);
        EXPECT_EQ(result.code, 1) << result.out;
        EXPECT_TRUE(result.out.starts_with(c.message)) << result.out;
        EXPECT_FALSE(Has(result.out, "[ERROR]")) << result.out;
        EXPECT_FALSE(Has(result.out, "[WARNING]")) << result.out;
    }
    EXPECT_EQ(ReadBytes(out / "old.pdf"), "an older pdf");
    EXPECT_EQ(Snapshot(out), (std::map<std::string, std::string>{{"old.pdf", "an older pdf"}}));
}

}  // namespace
