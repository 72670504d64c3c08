// The school folder's writer lock as sked-cli meets it: whatever the lock
// file is, a run either holds the lock and writes, or is a reader that says
// why and leaves every file as it was. Nothing writes without the lock.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>

#include "CliRun.h"
#include "ScratchFolder.h"
#include "TextLines.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSecondUser = "setpriv --reuid=65534 --regid=65534 --clear-groups";

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

bool CanBecomeSecondUser()
{
    return ::geteuid() == 0 && std::system("command -v setpriv >/dev/null") == 0;
}

// Who runs sked-cli against the folder: root may write every file, so as
// root the runs are the user nobody's; otherwise the user running the tests
// meets read-only files the same way. None when root cannot switch.
std::optional<std::string> OtherUser()
{
    if (::geteuid() != 0)
        return std::string();
    if (!CanBecomeSecondUser())
        return std::nullopt;
    return std::string(kSecondUser);
}

// The sked-cli the second user runs: the built one, or, when the build lies
// where that user may not go (a checkout in root's home), a copy of it in a
// folder of its own under the temporary folder, removed at the end.
class SecondUserProgram {
public:
    SecondUserProgram()
    {
        if (std::system((std::string(kSecondUser) + " test -x '" + SKED_CLI_PATH + "'").c_str()) == 0)
            return;
        folder = fs::temp_directory_path() / ("sked-cli-second-user-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
        path = (folder / "sked-cli").string();
        fs::copy_file(SKED_CLI_PATH, path, fs::copy_options::overwrite_existing);
    }
    ~SecondUserProgram()
    {
        std::error_code ignored;
        if (!folder.empty())
            fs::remove_all(folder, ignored);
    }
    SecondUserProgram(const SecondUserProgram&) = delete;
    SecondUserProgram& operator=(const SecondUserProgram&) = delete;

    [[nodiscard]] const std::string& Path() const { return path; }

private:
    fs::path folder;
    std::string path = SKED_CLI_PATH;
};

// The program a run with this prefix starts: the second user's copy when
// the prefix switches to that user.
const std::string& ProgramFor(const std::string& as)
{
    static const std::string built = SKED_CLI_PATH;
    if (as != kSecondUser)
        return built;
    static const SecondUserProgram program;
    return program.Path();
}

// What a folder holds, path by path: a directory, or a file's bytes (its
// size when we may not read it). Two equal snapshots mean nothing was written.
std::map<std::string, std::string> Snapshot(const fs::path& folder)
{
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        if (entry.is_directory()) {
            entries[name] = "<folder>";
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        entries[name] = in ? std::string(std::istreambuf_iterator<char>(in), {})
                           : "<unreadable, " + std::to_string(entry.file_size()) + " bytes>";
    }
    return entries;
}

// A process of the user running the tests that holds the folder's lock, as
// a window or a running sked-cli does, until it is destroyed.
class LockHolder {
public:
    explicit LockHolder(const fs::path& lockFile)
    {
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0 || ::pipe2(release, O_CLOEXEC) != 0)
            return;
        pid = ::fork();
        if (pid == 0) {
            ::close(release[1]);  // else the holder would wait for itself
            int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT, 0644);
            if (fd < 0)
                fd = ::open(lockFile.c_str(), O_RDONLY);
            const char locked = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 1 : 0;
            (void)!::write(ready[1], &locked, 1);
            char byte = 0;
            while (::read(release[0], &byte, 1) > 0) {
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        char locked = 0;
        holding = pid > 0 && ::read(ready[0], &locked, 1) == 1 && locked == 1;
        ::close(ready[0]);
    }
    ~LockHolder()
    {
        ::close(release[1]);  // the holder reads the end of the pipe and leaves
        if (pid > 0)
            ::waitpid(pid, nullptr, 0);
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    [[nodiscard]] bool Holding() const { return holding; }

private:
    int release[2] = {-1, -1};
    pid_t pid = -1;
    bool holding = false;
};

class SkedCliLock : public testing::Test {
protected:
    void SetUp() override
    {
        const fs::path examples(SKED_EXAMPLES_DIR);
        fs::copy_file(examples / "排课工作簿.xls", folder / "排课工作簿.xls");
        fs::copy_file(examples / "pkdata.txt", folder / "pkdata.txt");
        // The other user may write the folder and its timetable: only the lock stands in the way.
        fs::permissions(folder, fs::perms::all);
        fs::permissions(folder / "pkdata.txt", fs::perms::all);
    }
    void TearDown() override { fs::permissions(folder, fs::perms::all); }

    [[nodiscard]] std::string Folder() const { return "--folder '" + folder.string() + "' "; }
    [[nodiscard]] CliResult Run(const std::string& arguments, const std::string& as = "") const
    {
        return RunCliAs(as, Folder() + arguments, ProgramFor(as));
    }
    // The lesson `show` prints for the class at the row label, on day 1-5.
    [[nodiscard]] std::string LessonAt(const std::string& className, const std::string& label, int day) const
    {
        for (const std::string& line : Lines(Run("show '" + className + "'").out))
            if (line.starts_with(label + "\t")) {
                std::vector<std::string> fields;
                std::string rest = line;
                for (size_t tab; (tab = rest.find('\t')) != std::string::npos; rest.erase(0, tab + 1))
                    fields.push_back(rest.substr(0, tab));
                fields.push_back(rest);
                return static_cast<size_t>(day) < fields.size() ? fields[static_cast<size_t>(day)] : "";
            }
        return "";
    }

    ScratchFolder scratch{"sked-cli-lock"};
    const fs::path& folder = scratch.path;
};

// Every command that writes "pkdata.txt", with arguments it could carry out as a writer.
const char* const kWritingCommands[] = {
    "place '七年级(1)' 1 1 语文", "clear '七年级(1)' 5 7", "swap '七年级(1)' 1 1 1 2 --force",
    "lock '七年级(1)' 1 1",        "unlock '七年级(1)' 1 早", "fix '七年级(1)' 1 3 体育 --range grade",
    "auto 1",                      "complete 1 --seconds 1", "save",
};

TEST_F(SkedCliLock, EveryKindOfLockFileEndsInAWriterOrAReaderThatSaysWhy)
{
    const std::optional<std::string> as = OtherUser();
    if (!as)
        GTEST_SKIP() << "running as root without setpriv: cannot meet files that are not ours";
    const fs::path lockFile = folder / ".sked.lock";
    const struct {
        const char* name;
        std::function<void()> make;
        bool held;          // a process of ours holds the lock meanwhile
        const char* said;   // what a reader's message says; none for a writer
    } cases[] = {
        {"a lock file we may read but not write",
         [&] {
             std::ofstream(lockFile).close();
             fs::permissions(lockFile, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         },
         false, nullptr},
        {"a lock file that is a folder", [&] { fs::create_directory(lockFile); }, false, nullptr},
        {"a read-only folder without a lock file",
         [&] {
             fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
         },
         false, "无法加写入锁"},
        {"a lock file we may neither read nor write",
         [&] {
             std::ofstream(lockFile).close();
             fs::permissions(lockFile, fs::perms::none);
         },
         false, "无法加写入锁"},
        {"a lock held by another process", [] {}, true, "正由另一个排课程序使用"},
        {"a lock file we may not write, held by another process",
         [&] {
             std::ofstream(lockFile).close();
             fs::permissions(lockFile, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         },
         true, "正由另一个排课程序使用"},
    };
    for (const auto& c : cases) {
        fs::permissions(folder, fs::perms::all);
        fs::remove_all(lockFile);
        fs::copy_file(fs::path(SKED_EXAMPLES_DIR) / "pkdata.txt", folder / "pkdata.txt",
                      fs::copy_options::overwrite_existing);
        fs::permissions(folder / "pkdata.txt", fs::perms::all);
        c.make();
        std::optional<LockHolder> holder;
        if (c.held) {
            holder.emplace(lockFile);
            ASSERT_TRUE(holder->Holding()) << c.name;
        }
        const auto before = Snapshot(folder);
        if (!c.said) {
            const CliResult place = Run(kWritingCommands[0], *as);
            EXPECT_EQ(place.code, 0) << c.name << ": " << place.out;
            EXPECT_EQ(LessonAt("七年级(1)", "1", 1), "语文") << c.name;
            continue;
        }
        // A refused writer waits for the lock a while: all of them at once.
        std::vector<FILE*> runs;
        for (const char* command : kWritingCommands)
            runs.push_back(StartCli(Folder() + command, *as, ProgramFor(*as)));
        for (size_t i = 0; i < runs.size(); ++i) {
            const CliResult run = FinishCli(runs[i]);
            EXPECT_EQ(run.code, 1) << c.name << ", " << kWritingCommands[i] << ": " << run.out;
            EXPECT_TRUE(Has(run.out, c.said) && Has(run.out, folder.string()) && Has(run.out, "没有执行"))
                << c.name << ", " << kWritingCommands[i] << ": " << run.out;
        }
        const CliResult show = Run("show '七年级(1)'", *as);
        EXPECT_EQ(show.code, 0) << c.name << ": a reader reads: " << show.out;
        EXPECT_EQ(Snapshot(folder), before) << c.name;
    }
}

// The fault as it was met: the first user's window holds the lock, whose
// file the second user may not write. The second user's edit is refused
// until the window ends; then it is written.
TEST_F(SkedCliLock, ASecondUserWaitsForTheFirstUsersWriter)
{
    if (!CanBecomeSecondUser())
        GTEST_SKIP() << "needs root and setpriv to run as a second user";
    const std::string before = Snapshot(folder)["pkdata.txt"];
    {
        LockHolder window(folder / ".sked.lock");
        ASSERT_TRUE(window.Holding());
        const CliResult refused = Run(kWritingCommands[0], kSecondUser);
        EXPECT_EQ(refused.code, 1) << refused.out;
        EXPECT_TRUE(Has(refused.out, "正由另一个排课程序使用")) << refused.out;
        EXPECT_EQ(Snapshot(folder)["pkdata.txt"], before);
    }
    const CliResult written = Run(kWritingCommands[0], kSecondUser);
    EXPECT_EQ(written.code, 0) << written.out;
    EXPECT_EQ(LessonAt("七年级(1)", "1", 1), "语文");
}

// Ten edits at once by the other user, with a lock file that user may not
// write: each either is in the file at the end or was refused with a message.
TEST_F(SkedCliLock, ParallelEditsAreEachWrittenOrRefusedAloud)
{
    const std::optional<std::string> as = OtherUser();
    if (!as)
        GTEST_SKIP() << "running as root without setpriv: cannot meet files that are not ours";
    const fs::path lockFile = folder / ".sked.lock";
    std::ofstream(lockFile).close();
    fs::permissions(lockFile, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    struct Edit {
        int day;
        const char* label;
        const char* subject;
    };
    std::vector<Edit> edits;
    for (int day = 1; day <= 5; ++day) {
        edits.push_back({day, "1", "语文"});
        edits.push_back({day, "2", "数学"});
    }
    std::vector<FILE*> runs;
    for (const Edit& edit : edits)
        runs.push_back(StartCli(Folder() + "place '七年级(1)' " + std::to_string(edit.day) + " " + edit.label + " " +
                                    edit.subject,
                                *as, ProgramFor(*as)));
    std::vector<CliResult> results;
    for (FILE* run : runs)
        results.push_back(FinishCli(run));
    int written = 0;
    for (size_t i = 0; i < edits.size(); ++i) {
        const Edit& edit = edits[i];
        const std::string where = std::to_string(edit.day) + " " + edit.label + " " + edit.subject;
        if (results[i].code == 0) {
            ++written;
            EXPECT_EQ(LessonAt("七年级(1)", edit.label, edit.day), edit.subject) << where << " was lost";
        } else {
            EXPECT_FALSE(results[i].out.empty()) << where << ": refused in silence";
            EXPECT_NE(LessonAt("七年级(1)", edit.label, edit.day), edit.subject) << where << ": refused, yet written";
        }
    }
    EXPECT_GE(written, 1);
}

}  // namespace
