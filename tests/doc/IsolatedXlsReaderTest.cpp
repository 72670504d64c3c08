/*
 * Tests reading .xls workbooks in a child process. ReadInChildProcess runs a work function in a
 * child, which sends back the outcome encoded by CWorkbookStream, and the parent decodes it. Every
 * way the child can end badly must come back as the single damage message with an empty book.
 * ReadXlsWorkbookIsolated is checked against ReadXlsWorkbook run in this process. Damaged copies
 * of a fixture, written to scratch folders, must be refused with a message naming the file. A
 * death test shows that the crashing patch does kill a reader in this process.
 */
#include "IsolatedXlsReader.h"
#include "XlsReader.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "DamagedWorkbook.h"
#include "ScratchFolder.h"

namespace {

// SKED_FIXTURES_DIR is given by the build, so the path does not depend on the working folder.
const std::string kTiny = std::string(SKED_FIXTURES_DIR) + "/workbooks/tiny.xls";
// The tail every bad-child error ends with, after the fixed prefix and the path.
const std::string kDamaged = "文件已损坏，无法读取";

// Does what a well-behaved child does, reading in place and encoding the outcome, so a bad child
// can wrap it with its own misbehaviour.
std::string SendStream(const std::string& path)
{
    WorkbookReadOutcome outcome;
    outcome.read = ReadXlsWorkbook(path, outcome.book, outcome.error);
    return CWorkbookStream::Encode(outcome);
}

// Children that end badly, each reported as a damaged file, never as a
// workbook and never by the test program dying with them.
TEST(ReadInChildProcess, AChildThatEndsBadlyIsReportedAsDamage)
{
    // A plain function pointer, which only the captureless lambdas below convert to.
    struct Case {
        const char* name;
        std::string (*work)(const std::string&);
    };
    const Case cases[] = {
        {"dies by SIGSEGV", [](const std::string&) -> std::string { std::raise(SIGSEGV); return {}; }},
        {"aborts", [](const std::string&) -> std::string { std::abort(); }},
        {"exits non-zero", [](const std::string&) -> std::string { ::_exit(3); }},
        {"never answers", [](const std::string& path) { ::sleep(30); return SendStream(path); }},
        {"spins on the processor", [](const std::string&) -> std::string {
             // volatile keeps the compiler from removing the empty loop. Only the one-second CPU
             // limit or the timeout ends this child.
             volatile bool spinning = true;
             while (spinning) {}
             return {};
         }},
        {"sends garbage", [](const std::string&) { return std::string("\x01\x02garbage", 9); }},
        {"sends nothing", [](const std::string&) { return std::string(); }},
        {"sends a stream and more", [](const std::string& path) { return SendStream(path) + "x"; }},
        {"sends without end", [](const std::string&) { return std::string(CWorkbookStream::kMaxBytes + 1, 'W'); }},
    };
    // Small limits keep the hanging cases to about a second and a half each.
    ChildReadLimits limits;
    limits.timeoutMilliseconds = 1500;
    limits.cpuSeconds = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkbookReadOutcome outcome;
        std::string error;
        // Each way of failing gives the same message and leaves the book with no sheets.
        EXPECT_FALSE(ReadInChildProcess(kTiny, c.work, limits, outcome, error));
        EXPECT_EQ(error, "无法读取排课工作簿 " + kTiny + ": " + kDamaged);
        EXPECT_EQ(outcome.book.SheetCount(), 0);
    }
}

TEST(ReadInChildProcess, TheChildWritesNothingToTheProgramsStreams)
{
    const auto noisy = [](const std::string& path) {
        // Writes straight to descriptors 1 and 2, past any stdio buffering, and sends a stream
        // only if both writes succeed.
        const bool wrote = ::write(1, "out", 3) == 3 && ::write(2, "err", 3) == 3;
        return wrote ? SendStream(path) : std::string();
    };
    // Capture starts before the child is made, so anything it printed on the inherited descriptors
    // would show up in out or err.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    WorkbookReadOutcome outcome;
    std::string error;
    const bool read = ReadInChildProcess(kTiny, noisy, ChildReadLimits{}, outcome, error);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    // The read must still succeed, so the empty captures show the output was kept from this
    // program rather than the child failing early.
    EXPECT_TRUE(read) << error;
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "");
}

TEST(ReadXlsWorkbookIsolated, GivesWhatTheInProcessReaderGives)
{
    // A FIFO and a device are refused by their type before a child starts,
    // as the reader in this process refuses them, rather than hanging the
    // child until its time runs out.
    ScratchFolder scratch{"sked-isolated"};
    const std::string fifo = (scratch.path / "排课工作簿.xls").string();
    // Opening a FIFO for reading waits for a writer, which is why it must be refused by its type
    // before it is opened.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    struct Case {
        const char* name;
        std::string path;
    };
    const Case cases[] = {
        {"the tiny fixture", kTiny},
        {"the sample school", std::string(SKED_EXAMPLES_DIR) + "/排课工作簿.xls"},
        {"a missing file", kTiny + ".missing"},
        {"a file FreeXL refuses", std::string(SKED_FIXTURES_DIR) + "/workbooks/corrupt.xls"},
        {"a FIFO", fifo},
        {"/dev/zero", "/dev/zero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWorkbook direct, isolated;
        std::string directError, isolatedError;
        // The in-process reader is the reference for both the result and the exact error text.
        const bool read = ReadXlsWorkbook(c.path, direct, directError);
        EXPECT_EQ(ReadXlsWorkbookIsolated(c.path, isolated, isolatedError), read);
        EXPECT_EQ(isolatedError, directError);
        // Encoding both books with the same flag and an empty error compares only the sheets.
        EXPECT_EQ(CWorkbookStream::Encode({read, isolated, ""}), CWorkbookStream::Encode({read, direct, ""}));
    }
}

// Each test gets its own scratch folder. path is declared after scratch because members are
// initialized in declaration order, and it is built from scratch.path.
class DamagedWorkbookRead : public testing::TestWithParam<WorkbookDamage> {
protected:
    ScratchFolder scratch{"sked-damaged"};
    const std::string path = (scratch.path / "排课工作簿.xls").string();
};

TEST_P(DamagedWorkbookRead, IsRefusedWithAMessageNamingTheFile)
{
    // Damaged gives an empty string when the fixture lacks the record the patch targets.
    const std::string bytes = Damaged(FileBytes(kTiny), GetParam());
    ASSERT_FALSE(bytes.empty()) << "no such record in the fixture";
    std::ofstream(path, std::ios::binary) << bytes;
    CWorkbook book;
    std::string error;
    EXPECT_FALSE(ReadXlsWorkbookIsolated(path, book, error));
    // rfind with position 0 equal to 0 is a prefix test: the message must begin with the prefix
    // and the file's path.
    EXPECT_EQ(error.rfind("无法读取排课工作簿 " + path + ": ", 0), 0u) << error;
    EXPECT_EQ(book.SheetCount(), 0);
    // A patch that crashes FreeXL ends in the child's damage message. Any other patch gives
    // FreeXL's own refusal or an out-of-memory message.
    if (GetParam().crashesFreeXL)
        EXPECT_EQ(error, "无法读取排课工作簿 " + path + ": " + kDamaged);
    else  // FreeXL's own verdict; the memory limit turns a huge allocation into 内存不足
        EXPECT_TRUE(error.find("文件已损坏") != std::string::npos || error.find("内存不足") != std::string::npos)
            << error;
}

// One instance per entry in kWorkbookDamages, each named after its damage.
INSTANTIATE_TEST_SUITE_P(Patches, DamagedWorkbookRead, testing::ValuesIn(kWorkbookDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// Keeps the crashing case honest: read in this process, the patched file
// does bring the reader down, which is why the program reads in a child.
TEST(DamagedWorkbookReadInProcess, TheCrashingPatchKillsTheReader)
{
    ScratchFolder scratch{"sked-crash"};
    const std::string path = (scratch.path / "crash.xls").string();
    // Writes the crashing patch of the same fixture that the isolated tests use.
    std::ofstream(path, std::ios::binary) << Damaged(FileBytes(kTiny), kCrashingDamage);
    // The empty pattern accepts any dying output, and GoogleTest runs the statement in a
    // death-test child so this program survives.
    EXPECT_DEATH(
        {
            CWorkbook book;
            std::string error;
            (void)ReadXlsWorkbook(path, book, error);
        },
        "");
}

}  // namespace
