// The working "pkdata.txt" is never lost: a file that cannot be read is not
// written over, a file of no text is kept before the first write, commands
// that replace the timetable keep the stored one, a failed workbook leaves
// the file alone, one process writes a folder, and interrupted writes leave
// nothing behind.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <sys/stat.h>
#include <unistd.h>

#include "AtomicFile.h"
#include "FileBytes.h"
#include "GbkCodec.h"
#include "SchoolSetUp.h"
#include "ScratchFolder.h"
#include "SmallSchool.h"
#include "Text.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Entries(const fs::path& folder)
{
    std::vector<std::string> names;
    if (fs::exists(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool AnyContains(const std::vector<std::string>& texts, const std::string& part)
{
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& text) { return sked::Contains(text, part); });
}

// The small school's data file with a lesson of 七年级(1) in 星期一 第1节.
const std::string kStoredText =
    "----排课表数据----\r\n"
    "年级数=2\r\n"
    "七年级年级班数=2\r\n"
    "八年级年级班数=1\r\n"
    "上午课数=3 (含早自习课数: 1)\r\n"
    "下午课数=2 (含晚自习课数: 0)\r\n"
    "每星期上课天数=3 \r\n"
    "----以下为 排课情况---- \r\n"
    "七年级 1班 星期一 第1节: 语文 1\r\n"
    "八年级 1班 星期二 第2节: 数学 0\r\n";

std::string Gbk(const std::string& utf8)
{
    return sked::Utf8ToGb18030(utf8).value_or("");
}

std::string StoredGbk()
{
    return sked::Utf8ToGb18030(kStoredText).value_or("");
}

class WorkingFileTest : public testing::Test {
protected:
    std::unique_ptr<CSkedDoc> School()
    {
        auto doc = BuildSchool(SmallSchool(), &messages);
        doc->SetProgramFolder(folder.string());
        doc->clock = [] { return std::time_t{1700000000}; };
        return doc;
    }
    // The school after start-up has read the folder's "pkdata.txt".
    std::unique_ptr<CSkedDoc> StartedSchool()
    {
        auto doc = School();
        messages.texts.clear();
        (void)doc->ReadDataFile(doc->DataFilePath());
        return doc;
    }
    fs::path DataFile() const { return folder / "pkdata.txt"; }
    // The copies kept in "pkdatabak" before a write replaced the working file.
    std::vector<std::string> KeptCopies() const
    {
        std::vector<std::string> kept;
        for (const std::string& name : Entries(folder / "pkdatabak"))
            if (sked::Contains(name, "-旧"))
                kept.push_back(ReadBytes(folder / "pkdatabak" / name));
        return kept;
    }

    ScratchFolder scratch{"sked-working-file"};
    const fs::path& folder = scratch.path;
    RecordingMessages messages;
};

// ---- files that cannot be read ---------------------------------------------

// A "pkdata.txt" that is there but cannot be opened: said at start, with the
// system's reason, and no later write replaces it until it can be read.
TEST_F(WorkingFileTest, FileThatCannotBeOpenedIsReportedAndNeverWrittenOver)
{
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
        std::function<bool(const fs::path&)> unchanged;
        const char* reason;
        bool needsNonRoot;
    } cases[] = {
        {"no read permission",
         [](const fs::path& file) {
             WriteBytes(file, StoredGbk());
             fs::permissions(file, fs::perms::none);
         },
         [](const fs::path& file) {
             const bool untouched = fs::status(file).permissions() == fs::perms::none;
             fs::permissions(file, fs::perms::owner_all);
             return untouched && ReadBytes(file) == StoredGbk();
         },
         "Permission denied", true},
        {"a folder", [](const fs::path& file) { fs::create_directory(file); },
         [](const fs::path& file) { return fs::is_directory(file) && fs::is_empty(file); }, "Is a directory", false},
        {"a link to itself", [](const fs::path& file) { fs::create_symlink(file.filename(), file); },
         [](const fs::path& file) { return fs::read_symlink(file) == file.filename(); },
         "Too many levels of symbolic links", false},
        // Opening a FIFO would wait for a writer, and /dev/zero never ends:
        // both are refused at once, by their type.
        {"a FIFO", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); },
         [](const fs::path& file) { return fs::is_fifo(fs::symlink_status(file)); }, "不是普通文件", false},
        {"a link to /dev/zero", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
         [](const fs::path& file) { return fs::read_symlink(file) == "/dev/zero"; }, "不是普通文件", false},
        {"bigger than any data file",
         [](const fs::path& file) {
             WriteBytes(file, StoredGbk());
             fs::resize_file(file, sked::kMaxReadBytes + 1);  // sparse: costs no disk
         },
         [](const fs::path& file) { return fs::file_size(file) == sked::kMaxReadBytes + 1; }, "文件太大", false},
    };
    for (const auto& c : cases) {
        if (c.needsNonRoot && ::geteuid() == 0) {
            std::cout << "[ skipped row ] " << c.what << ": root reads every file (sked-cli tests cover it)\n";
            continue;
        }
        fs::remove_all(DataFile());
        c.make(DataFile());
        const auto doc = StartedSchool();
        ASSERT_EQ(messages.texts.size(), 1U) << c.what;
        EXPECT_TRUE(sked::Contains(messages.texts[0], "无法打开文件 " + DataFile().string())) << messages.texts[0];
        EXPECT_TRUE(sked::Contains(messages.texts[0], c.reason)) << messages.texts[0];
        EXPECT_TRUE(doc->WorkingFileRefused()) << c.what;

        messages.texts.clear();
        Place(*doc, 0, 0, 1, 0, "语文");
        EXPECT_FALSE(doc->WriteDataFile(doc->DataFilePath())) << c.what;
        EXPECT_TRUE(doc->HasUnsavedChanges()) << c.what << ": closing must ask";
        EXPECT_FALSE(doc->SaveDataFile()) << c.what;
        ASSERT_EQ(messages.texts.size(), 2U) << c.what;
        EXPECT_TRUE(sked::Contains(messages.texts[0], "另存为")) << messages.texts[0];
        EXPECT_FALSE(fs::exists(folder / "pkdatabak")) << c.what;
        // An edit that writes at once says it changed the timetable but could not write it.
        const ClassCell& cell = doc->School().ClassTable(0, 0)->Cell(2, 0);
        EXPECT_EQ(doc->PlaceLesson(cell, "数学", CSkedDoc::EditWrite::Now), EditResult::NotWritten) << c.what;
        EXPECT_EQ(cell.Lesson(), "数学") << c.what;
        EXPECT_TRUE(c.unchanged(DataFile())) << c.what;
        fs::remove_all(DataFile());
    }
}

TEST_F(WorkingFileTest, SavingElsewhereOrFixingTheFileLetsTheNextWriteThrough)
{
    fs::create_directory(DataFile());
    {
        const auto doc = StartedSchool();
        ASSERT_FALSE(doc->WorkingFileRefusal().empty());
        ASSERT_TRUE(doc->SaveDataFileAs((folder / "elsewhere.txt").string()));
        EXPECT_TRUE(doc->WorkingFileRefusal().empty()) << doc->WorkingFileRefusal();
    }
    {
        const auto doc = StartedSchool();
        ASSERT_FALSE(doc->WorkingFileRefusal().empty());
        // Fixed while the program runs: the readable file is kept, then replaced.
        fs::remove(DataFile());
        WriteBytes(DataFile(), "fixed by hand");
        messages.texts.clear();
        ASSERT_TRUE(doc->WriteDataFile(doc->DataFilePath())) << testing::PrintToString(messages.texts);
        EXPECT_EQ(KeptCopies(), std::vector<std::string>{"fixed by hand"});
        EXPECT_TRUE(sked::Contains(ReadBytes(DataFile()), "----"));
    }
}

// "另存为" may copy the timetable anywhere a data file belongs, but never
// over a workbook, whatever name leads to it.
TEST_F(WorkingFileTest, SavingElsewhereNeverWritesOverAWorkbook)
{
    const auto doc = StartedSchool();
    const fs::path other = folder / "other";
    fs::create_directories(other / "pkdatabak");
    WriteBytes(folder / "排课工作簿.xlsx", "a workbook");
    WriteBytes(other / "排课工作簿.xls", "another school's workbook");
    fs::create_symlink(folder / "排课工作簿.xlsx", folder / "book-link.txt");
    const struct {
        fs::path path;
        bool allowed;
    } cases[] = {
        {folder / "排课工作簿.xlsx", false},
        {folder / "book-link.txt", false},
        {other / ".." / "排课工作簿.xlsx", false},
        {other / "排课工作簿.xls", false},
        {other / "pkdata.txt", true},
        {other / "pkdatabak" / "copy.txt", true},
    };
    for (const auto& c : cases) {
        messages.texts.clear();
        EXPECT_EQ(doc->SaveDataFileAs(c.path.string()), c.allowed) << c.path;
        EXPECT_EQ(messages.texts.empty(), c.allowed) << c.path;
    }
    EXPECT_EQ(ReadBytes(folder / "排课工作簿.xlsx"), "a workbook");
    EXPECT_EQ(ReadBytes(other / "排课工作簿.xls"), "another school's workbook");
    EXPECT_TRUE(sked::Contains(ReadBytes(other / "pkdata.txt"), "----"));
}

// Bytes that are no text: said with the line, kept before the first write.
TEST_F(WorkingFileTest, FileOfNoTextIsReportedWithItsLineAndKeptBeforeTheFirstWrite)
{
    const std::string gbk = StoredGbk();
    const std::string utf8 = kStoredText;
    const size_t lastLine = gbk.rfind("\r\n", gbk.size() - 3) + 2;
    const struct {
        const char* what;
        std::string bytes;
        int line;
    } cases[] = {
        {"a stray byte in GBK", gbk.substr(0, lastLine) + "\x80" + gbk.substr(lastLine), 10},
        {"a stray byte in UTF-8", utf8.substr(0, utf8.find("七年级 1班")) + "\xFF" + utf8.substr(utf8.find("七年级 1班")), 9},
        {"UTF-16", std::string("\xFF\xFE-\0-\0", 6), 1},
        {"cut inside a character", gbk.substr(0, gbk.size() - 7), 10},
    };
    for (const auto& c : cases) {
        fs::remove_all(folder / "pkdatabak");
        WriteBytes(DataFile(), c.bytes);
        const auto doc = StartedSchool();
        EXPECT_EQ(doc->WorkingFileStatus(), DataFileStatus::NotText) << c.what;
        ASSERT_EQ(messages.texts.size(), 1U) << c.what;
        EXPECT_TRUE(sked::Contains(messages.texts[0], "第 " + std::to_string(c.line) + " 行")) << c.what << ": "
                                                                                                << messages.texts[0];
        EXPECT_TRUE(sked::Contains(messages.texts[0], DataFile().string())) << messages.texts[0];

        ASSERT_TRUE(doc->WriteDataFile(doc->DataFilePath())) << c.what;
        EXPECT_EQ(KeptCopies(), std::vector<std::string>{c.bytes}) << c.what;
    }
}

// One damaged line each (the second lesson line, line 10, or a grade line of
// the header): said with its number and text, the readable lines loaded, and
// the file as it was kept before the first write drops the line.
TEST_F(WorkingFileTest, DamagedLinesAreSaidAndTheFileIsKeptBeforeTheFirstWrite)
{
    const std::string secondLine = "八年级 1班 星期二 第2节: 数学 0";
    const auto withLine = [&](const std::string& line) { return sked::ReplaceAll(kStoredText, secondLine, line); };
    const struct {
        const char* what;
        std::string bytes;
        std::string said;  // "" for a line ignored as it should be
        bool firstLessonRead;
    } cases[] = {
        {"a bad day name", Gbk(withLine("八年级 1班 星期八 第2节: 数学 0")),
         "第 10 行: “八年级 1班 星期八 第2节: 数学 0”", true},
        {"a bad period", Gbk(withLine("八年级 1班 星期二 第9节: 数学 0")),
         "第 10 行: “八年级 1班 星期二 第9节: 数学 0”", true},
        {"a line cut short", Gbk(withLine("八年级 1班 星期二 第2")), "第 10 行: “八年级 1班 星期二 第2”", true},
        {"a line without the space", Gbk(withLine("八年级 1班 星期二 第2节:数学 0")),
         "第 10 行: “八年级 1班 星期二 第2节:数学 0”", true},
        // Bytes that are text (GBK characters and control bytes) but no line.
        {"garbage bytes in a line",
         sked::ReplaceAll(StoredGbk(), Gbk("星期二 第2节"), std::string("\x01\x02\xB0\xA1\xB0\xA1\x7F", 7)),
         "第 10 行: “八年级 1班 ??啊啊?: 数学 0”", true},
        // A damaged line end joins the line to the one before: neither is
        // taken for a lesson that swallows the other.
        {"a line end turned into another byte",
         sked::ReplaceAll(StoredGbk(), Gbk("语文 1\r\n"), Gbk("语文 1\r") + "\x07"),
         "第 9 行: “七年级 1班 星期一 第1节: 语文 1??八年级 1班 星期二 第2节: 数学 0”", false},
        {"a line end turned into a letter, without CR",
         Gbk(sked::ReplaceAll(sked::ReplaceAll(kStoredText, "\r\n", "\n"), "语文 1\n", "语文 1x")),
         "第 9 行: “七年级 1班 星期一 第1节: 语文 1x八年级 1班 星期二 第2节: 数学 0”", false},
        {"a header line without \"=\"", Gbk(sked::ReplaceAll(kStoredText, "八年级年级班数=1", "八年级年级班数1")),
         "第 4 行 “八年级年级班数1” 不是“年级名年级班数=班数”的形式", false},
        // A day beyond the school's three days: ignored, as a hand-edited
        // line of a day without a column is, yet kept.
        {"a day beyond the week", Gbk(withLine("八年级 1班 星期日 第2节: 数学 0")), "", true},
    };
    for (const auto& c : cases) {
        fs::remove_all(folder / "pkdatabak");
        WriteBytes(DataFile(), c.bytes);
        const auto doc = StartedSchool();
        if (c.said.empty()) {
            EXPECT_TRUE(messages.texts.empty()) << c.what << ": " << testing::PrintToString(messages.texts);
        } else {
            ASSERT_EQ(messages.texts.size(), 1U) << c.what << ": " << testing::PrintToString(messages.texts);
            EXPECT_TRUE(sked::Contains(messages.texts[0], DataFile().string())) << messages.texts[0];
            EXPECT_TRUE(sked::Contains(messages.texts[0], c.said)) << c.what << ": " << messages.texts[0];
            EXPECT_TRUE(sked::Contains(messages.texts[0], "pkdatabak")) << c.what << ": " << messages.texts[0];
        }
        EXPECT_EQ(SchoolOf(*doc).ClassTable(0, 0)->Cell(1, 0).Lesson(), c.firstLessonRead ? "语文" : "") << c.what;
        EXPECT_TRUE(SchoolOf(*doc).ClassTable(1, 0)->Cell(2, 1).Lesson().empty()) << c.what;

        messages.texts.clear();
        Place(*doc, 0, 1, 2, 2, "数学");
        ASSERT_TRUE(doc->WriteDataFile(doc->DataFilePath())) << c.what;
        EXPECT_EQ(KeptCopies(), std::vector<std::string>{c.bytes}) << c.what;
        ASSERT_TRUE(doc->WriteDataFile(doc->DataFilePath())) << c.what;
        EXPECT_EQ(KeptCopies().size(), 1U) << c.what << ": only the first write keeps a copy";
        EXPECT_TRUE(messages.texts.empty()) << c.what << ": " << testing::PrintToString(messages.texts);
    }
}

// A file that reads whole is written over without a copy, as before: a
// blank line is no lesson lost.
TEST_F(WorkingFileTest, AFileThatReadsWholeIsWrittenOverWithoutACopy)
{
    WriteBytes(DataFile(), Gbk(kStoredText + "\r\n"));
    const auto doc = StartedSchool();
    EXPECT_TRUE(messages.texts.empty()) << testing::PrintToString(messages.texts);
    Place(*doc, 0, 1, 2, 2, "数学");
    ASSERT_TRUE(doc->WriteDataFile(doc->DataFilePath()));
    EXPECT_TRUE(KeptCopies().empty());
}

// ---- commands that replace the whole timetable -----------------------------

TEST_F(WorkingFileTest, NewOpenAndAutomaticSchedulingKeepTheStoredTimetableBeforeTheNextWrite)
{
    const struct {
        const char* what;
        std::function<void(CSkedDoc&)> command;
    } cases[] = {
        {"新建", [](CSkedDoc& doc) { doc.NewTimetable(); }},
        {"打开", [this](CSkedDoc& doc) {
             WriteBytes(folder / "other.txt", sked::ReplaceAll(kStoredText, "数学 0", "英语 0"));
             ASSERT_EQ(doc.OpenDataFile((folder / "other.txt").string()), DataFileStatus::Read);
         }},
        {"自动排课", [](CSkedDoc& doc) { ASSERT_TRUE(doc.AutoScheduleGrade(0)); }},
    };
    for (const auto& c : cases) {
        fs::remove_all(folder / "pkdatabak");
        WriteBytes(DataFile(), StoredGbk());
        const auto doc = StartedSchool();
        ASSERT_EQ(doc->WorkingFileStatus(), DataFileStatus::Read);
        c.command(*doc);
        // The next key press in the class window writes the working file.
        Place(*doc, 0, 1, 2, 2, "数学");
        ASSERT_TRUE(doc->WriteDataFile(doc->DataFilePath())) << c.what;
        EXPECT_EQ(KeptCopies(), std::vector<std::string>{StoredGbk()}) << c.what;
        // Only the first write after the command keeps a copy.
        ASSERT_TRUE(doc->WriteDataFile(doc->DataFilePath())) << c.what;
        EXPECT_EQ(KeptCopies().size(), 1U) << c.what;
        EXPECT_TRUE(messages.texts.empty()) << c.what << ": " << testing::PrintToString(messages.texts);
    }
}

TEST_F(WorkingFileTest, ASaveInTheSameSecondDoesNotReplaceTheKeptCopy)
{
    WriteBytes(DataFile(), StoredGbk());
    const auto doc = StartedSchool();
    doc->NewTimetable();
    ASSERT_TRUE(doc->SaveDataFile());
    EXPECT_EQ(KeptCopies(), std::vector<std::string>{StoredGbk()});
    EXPECT_EQ(Entries(folder / "pkdatabak"),
              (std::vector<std::string>{"pkdata(23年11月14日-22时13分20秒)-旧.txt", "pkdata(23年11月14日-22时13分20秒).txt"}));
}

// ---- a workbook that could not be read -------------------------------------

TEST_F(WorkingFileTest, AfterAFailedWorkbookTheDataFileIsNeitherCheckedNorWritten)
{
    WriteBytes(DataFile(), StoredGbk());
    WriteBytes(folder / "排课工作簿.xls", "not a workbook");
    CSkedDoc doc;
    SchoolOf(doc).messages = &messages;
    doc.SetProgramFolder(folder.string());
    doc.OnNewDocument();
    ASSERT_EQ(messages.texts.size(), 1U) << testing::PrintToString(messages.texts);
    EXPECT_TRUE(sked::Contains(messages.texts[0], "排课工作簿")) << messages.texts[0];

    messages.texts.clear();
    EXPECT_FALSE(doc.WriteDataFile(doc.DataFilePath()));
    EXPECT_FALSE(doc.SaveDataFile());
    EXPECT_EQ(messages.texts.size(), 2U);
    EXPECT_FALSE(AnyContains(messages.texts, "年级数不对"));
    EXPECT_EQ(ReadBytes(DataFile()), StoredGbk());
    EXPECT_FALSE(fs::exists(folder / "pkdatabak"));
}

// ---- one writer per folder -------------------------------------------------

TEST_F(WorkingFileTest, ASecondDocumentOnALockedFolderIsReadOnlyUntilTheFirstEnds)
{
    WriteBytes(DataFile(), StoredGbk());
    std::string problem;
    auto writer = StartedSchool();
    ASSERT_TRUE(writer->LockSchoolFolder(std::chrono::milliseconds(0), problem)) << problem;

    auto second = StartedSchool();
    EXPECT_FALSE(second->LockSchoolFolder(std::chrono::milliseconds(100), problem));
    EXPECT_TRUE(second->IsReadOnly());
    EXPECT_TRUE(sked::Contains(problem, folder.string())) << problem;
    messages.texts.clear();
    second->NewTimetable();
    EXPECT_FALSE(second->WriteDataFile(second->DataFilePath()));
    EXPECT_FALSE(second->SaveDataFile());
    EXPECT_EQ(messages.texts.size(), 2U);
    EXPECT_EQ(ReadBytes(DataFile()), StoredGbk());
    EXPECT_TRUE(second->SaveDataFileAs((folder / "copy.txt").string())) << "saving elsewhere is allowed";

    writer.reset();
    EXPECT_TRUE(second->LockSchoolFolder(std::chrono::milliseconds(0), problem)) << problem;
    EXPECT_FALSE(second->IsReadOnly());
}

// A lock file that cannot be opened for writing is still locked, through a
// read-only descriptor: one writer, and the second document says why it reads.
TEST_F(WorkingFileTest, ALockFileThatIsAFolderStillAdmitsOneWriter)
{
    fs::create_directory(folder / ".sked.lock");
    std::string problem;
    auto writer = StartedSchool();
    ASSERT_TRUE(writer->LockSchoolFolder(std::chrono::milliseconds(0), problem)) << problem;
    EXPECT_FALSE(writer->IsReadOnly());

    auto second = StartedSchool();
    EXPECT_FALSE(second->LockSchoolFolder(std::chrono::milliseconds(0), problem));
    EXPECT_TRUE(second->IsReadOnly());
    EXPECT_EQ(second->WorkingFileRefusal(), problem);
    EXPECT_TRUE(sked::Contains(problem, "另一个排课程序")) << problem;
}

TEST_F(WorkingFileTest, TakingTheLockRemovesOnlyTheTemporaryFilesOfInterruptedWrites)
{
    fs::create_directory(folder / "pkdatabak");
    const std::vector<fs::path> stale = {
        folder / (sked::TemporaryNamePrefix("pkdata.txt") + "a1B2c3"),
        folder / "pkdatabak" / (sked::TemporaryNamePrefix("pkdata(23年11月14日-22时13分20秒).txt") + "ZZZZZZ"),
    };
    const std::vector<std::string> others = {
        "pkdata.txt", sked::TemporaryNamePrefix("pkdata.txt") + "abc", sked::TemporaryNamePrefix("x") + "a1B2c3d",
        ".pkdata.txt.a1B2c3", "notes.sked-a1B2c3",
    };
    for (const fs::path& file : stale)
        WriteBytes(file, "half a timetable");
    for (const std::string& name : others)
        WriteBytes(folder / name, "keep me");

    const auto doc = School();
    std::string problem;
    ASSERT_TRUE(doc->LockSchoolFolder(std::chrono::milliseconds(0), problem)) << problem;
    for (const fs::path& file : stale)
        EXPECT_FALSE(fs::exists(file)) << file;
    for (const std::string& name : others)
        EXPECT_TRUE(fs::exists(folder / name)) << name;
}

// A "pkdata.txt" that is a link is written beside its target: that is
// where a killed write leaves its temporary file, and where it is removed.
TEST_F(WorkingFileTest, TakingTheLockRemovesTheTemporaryFilesBesideALinkedDataFile)
{
    fs::create_directory(folder / "store");
    WriteBytes(folder / "store/term.txt", StoredGbk());
    fs::create_symlink("store/term.txt", DataFile());
    const fs::path stale = folder / "store" / (sked::TemporaryNamePrefix("term.txt") + "q1W2e3");
    WriteBytes(stale, "half a timetable");
    const auto doc = School();
    std::string problem;
    ASSERT_TRUE(doc->LockSchoolFolder(std::chrono::milliseconds(0), problem)) << problem;
    EXPECT_EQ(Entries(folder / "store"), std::vector<std::string>{"term.txt"});
}

// Another process's write that is still running holds its temporary file:
// no cleaner takes it, and it is published whole.
TEST_F(WorkingFileTest, AWriteStillRunningKeepsItsTemporaryFile)
{
    sked::CTemporaryFile running((folder / "课表.xlsx").string());
    std::string reason;
    ASSERT_TRUE(running.Create(reason)) << reason;
    EXPECT_EQ(sked::RemoveStaleTemporaryFiles(folder.string()), 0);
    ASSERT_TRUE(fs::exists(running.Path()));
    int error = 0;
    ASSERT_TRUE(running.Publish(sked::CTemporaryFile::Existing::Keep, error)) << error;
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"课表.xlsx"});
}

// ---- how a write treats the file it replaces -------------------------------

TEST_F(WorkingFileTest, WritingThroughALinkReplacesItsTargetAndKeepsTheLink)
{
    fs::create_directory(folder / "store");
    WriteBytes(folder / "store/term.txt", "old");
    fs::create_symlink("store/term.txt", DataFile());
    std::string reason;
    ASSERT_TRUE(sked::WriteFileAtomically(DataFile().string(), "new", reason)) << reason;
    EXPECT_TRUE(fs::is_symlink(DataFile()));
    EXPECT_EQ(ReadBytes(folder / "store/term.txt"), "new");
    EXPECT_EQ(Entries(folder / "store"), std::vector<std::string>{"term.txt"});
}

TEST_F(WorkingFileTest, AWriteAlwaysLeavesAFileItsOwnerCanReadAndWrite)
{
    const struct {
        fs::perms before;
        fs::perms after;
    } cases[] = {
        {fs::perms::owner_write, fs::perms::owner_read | fs::perms::owner_write},
        {fs::perms::none, fs::perms::owner_read | fs::perms::owner_write},
        {fs::perms::owner_read | fs::perms::group_read, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read},
    };
    for (const auto& c : cases) {
        WriteBytes(DataFile(), "old");
        fs::permissions(DataFile(), c.before);
        std::string reason;
        ASSERT_TRUE(sked::WriteFileAtomically(DataFile().string(), "new", reason)) << reason;
        EXPECT_EQ(fs::status(DataFile()).permissions(), c.after);
    }
}

TEST_F(WorkingFileTest, AFolderThatCannotBeWrittenIsSaidSo)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes every folder (sked-cli tests cover it)";
    fs::create_directory(folder / "locked");
    fs::permissions(folder / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    std::string reason;
    EXPECT_FALSE(sked::WriteFileAtomically((folder / "locked/pkdata.txt").string(), "new", reason));
    EXPECT_TRUE(sked::Contains(reason, "文件夹 " + (folder / "locked").string() + " 不能写入")) << reason;
    fs::permissions(folder / "locked", fs::perms::owner_all);
}

}  // namespace
