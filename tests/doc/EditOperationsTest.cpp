// Every edit a user makes goes through the document: it keeps the teacher
// tables right, writes "pkdata.txt" at once or marks the document unsaved
// as the edit requires, and tells the observers exactly what changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "CellWrites.h"
#include "FileBytes.h"
#include "SchoolFolderLock.h"
#include "SchoolSetUp.h"
#include "ScratchFolder.h"
#include "SmallSchool.h"

namespace fs = std::filesystem;

namespace {

// Keeps a copy of every change notification in the order it arrives, so a test can count them and
// see which tables each one names.
class RecordingObserver : public ITimetableObserver {
public:
    void TimetableChanged(const TimetableChange& change) override { changes.push_back(change); }
    std::vector<TimetableChange> changes;
};

// Each teacher's cells, as the teacher tables hold them.
std::map<std::string, std::set<const ClassCell*>> TeacherCells(const CSkedDoc& doc)
{
    // Keyed by teacher name, with each teacher's cells as a set of pointers, so two results
    // compare equal whatever order the cells were stored in; a later table with the same name
    // replaces an earlier one.
    std::map<std::string, std::set<const ClassCell*>> cells;
    for (const auto& teacher : SchoolOf(doc).teacherTables)
        cells[teacher->name] = {teacher->cells.begin(), teacher->cells.end()};
    return cells;
}

// Every cell in use as "grade/class/row/day=lesson:teacher*" (star: locked),
// then every teacher's cells: what undo must restore.
std::vector<std::string> Snapshot(const CSkedDoc& doc)
{
    // Empty cells are skipped unless locked, so an empty locked cell still shows as
    // "g/c/row/day=:*". The teacher lines that follow give only how many cells each teacher has.
    std::vector<std::string> lines;
    for (int g = 0; g < SchoolOf(doc).gradeCount; ++g)
        for (int c = 0; c < SchoolOf(doc).ClassCount(g); ++c)
            for (int row = 0; row < SchoolOf(doc).PeriodCount(); ++row)
                for (int day = 0; day < SchoolOf(doc).daysPerWeek; ++day) {
                    const ClassCell& cell = SchoolOf(doc).ClassTable(g, c)->Cell(row, day);
                    if (!cell.IsEmpty() || cell.Locked())
                        lines.push_back(std::to_string(g) + "/" + std::to_string(c) + "/" + std::to_string(row) + "/" +
                                        std::to_string(day) + "=" + cell.Lesson() + ":" + cell.Teacher() +
                                        (cell.Locked() ? "*" : ""));
                }
    for (const auto& [teacher, cells] : TeacherCells(doc))
        lines.push_back(teacher + " " + std::to_string(cells.size()));
    return lines;
}

class EditOperationsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Setup runs before the observer is added, so the two placements below never reach
        // observer.changes. The undo test shows they leave no undo step either.
        doc = BuildSchool(SmallSchool(), &messages);
        doc->SetProgramFolder(folder.path.string());
        // Place takes grade, class, row and day. This puts 语文 at row 1 on Monday (day 0) in
        // 七年级(1), and 数学 at row 2 on Monday.
        Place(*doc, 0, 0, 1, 0, "语文");
        Place(*doc, 0, 0, 2, 0, "数学");
        doc->AddObserver(&observer);
    }
    void TearDown() override { doc->RemoveObserver(&observer); }

    // The grade comes last and defaults to 0, the grade the descriptions call 七年级. The reference
    // is to the document's live cell, so edits made through it act on the real timetable.
    ClassCell& Cell(int classIndex, int row, int day, int grade = 0) const
    {
        return SchoolOf(*doc).ClassTable(grade, classIndex)->Cell(row, day);
    }

    // Members are destroyed in reverse order. The document therefore goes before the messages it
    // reports to and before the scratch folder that holds its files.
    ScratchFolder folder{"sked-edits"};
    RecordingMessages messages;
    std::unique_ptr<CSkedDoc> doc;
    RecordingObserver observer;
};

TEST_F(EditOperationsTest, EachEditKeepsTheTeachersRightAndSaysWhatChanged)
{
    using Write = CSkedDoc::EditWrite;
    const struct {
        const char* what;
        std::function<void()> edit;
        bool everything;     // else: the table of 七年级(1) only
        bool writesFile;     // written at once, so nothing is left unsaved
    } cases[] = {
        {"place by hand", [this] { doc->PlaceLesson(Cell(0, 3, 1), "语文", Write::Now); }, false, true},
        {"clear by hand", [this] { doc->ClearLesson(Cell(0, 1, 0), Write::Now); }, false, true},
        {"swap", [this] { doc->SwapLessons(Cell(0, 1, 0), Cell(0, 4, 2)); }, false, false},
        {"lock", [this] { doc->SetLocked(Cell(0, 1, 0), true); }, false, false},
        {"lock all", [this] { doc->LockAllLessons(true); }, true, false},
        {"unlock all", [this] { doc->LockAllLessons(false); }, true, false},
        {"schedule a grade", [this] { ASSERT_TRUE(doc->ScheduleGrade(0)); }, true, false},
        {"fix a lesson in the class",
         [this] { ASSERT_TRUE(doc->PlaceFixedLesson(Cell(0, 1, 0), "数学", FixedRange::Class)); }, false, false},
        {"fix a lesson in the school",
         [this] { ASSERT_TRUE(doc->PlaceFixedLesson(Cell(0, 1, 0), "数学", FixedRange::School)); }, true, false},
        {"新建", [this] { doc->NewTimetable(); }, true, false},
    };
    // Each case rebuilds the document through SetUp, so no case sees another's edits. TearDown
    // detaches the observer from that document before the next SetUp replaces it.
    for (const auto& c : cases) {
        SetUp();
        observer.changes.clear();
        // The file is written first and then back-dated by an hour. A write made during the edit
        // then always moves the time away from the back-dated value, even if it lands within the
        // filesystem's timestamp resolution.
        ASSERT_TRUE(doc->WriteDataFile(doc->DataFilePath()));
        const auto written = fs::last_write_time(doc->DataFilePath());
        fs::last_write_time(doc->DataFilePath(), written - std::chrono::hours(1));
        c.edit();

        // Exactly one notification per edit, even for edits that touch many cells, such as lock
        // all or scheduling a grade.
        ASSERT_EQ(observer.changes.size(), 1U) << c.what;
        const TimetableChange& change = observer.changes[0];
        EXPECT_EQ(change.everything, c.everything) << c.what;
        if (!c.everything) {
            EXPECT_EQ(change.tables, std::vector<const CClassTable*>{SchoolOf(*doc).ClassTable(0, 0)}) << c.what;
        }
        // A case that writes at once must leave nothing unsaved and must touch the file. Every
        // other case must leave the file's time at the back-dated value.
        EXPECT_EQ(doc->HasUnsavedChanges(), !c.writesFile) << c.what;
        EXPECT_EQ(fs::last_write_time(doc->DataFilePath()) != written - std::chrono::hours(1), c.writesFile) << c.what;

        // The teacher tables are copied as the edit left them, then rebuilt from the class cells.
        // The two must match, so the document's step-by-step upkeep has to equal a full rebuild.
        const auto teachers = TeacherCells(*doc);
        SchoolOf(*doc).RebuildTeacherTables();
        EXPECT_EQ(teachers, TeacherCells(*doc)) << c.what << ": the teacher tables followed the edit";
        EXPECT_TRUE(messages.texts.empty()) << c.what;
        TearDown();
    }
}

TEST_F(EditOperationsTest, UndoRestoresEveryKindOfStepAndRedoMakesItAgain)
{
    using Write = CSkedDoc::EditWrite;
    const struct {
        const char* what;
        std::function<void()> edit;
        bool writesFile;
        const char* description;
    } cases[] = {
        {"place by hand", [this] { doc->PlaceLesson(Cell(0, 3, 1), "语文", Write::Now); }, true, "放置 七年级(1)班 星期二 第3节 语文"},
        {"clear by hand", [this] { doc->ClearLesson(Cell(0, 1, 0), Write::Now); }, true, "清除 七年级(1)班 星期一 第1节 语文"},
        {"replace a lesson", [this] { doc->PlaceLesson(Cell(0, 1, 0), "数学", Write::Now); }, true,
         "放置 七年级(1)班 星期一 第1节 数学"},
        {"drag out of a teacher's table", [this] { doc->ClearLesson(Cell(0, 1, 0), Write::Later); }, false,
         "清除 七年级(1)班 星期一 第1节 语文"},
        {"swap", [this] { doc->SwapLessons(Cell(0, 1, 0), Cell(0, 4, 2)); }, false,
         "交换 七年级(1)班 星期一 第1节 语文 与 七年级(1)班 星期三 第4节 "},
        {"lock", [this] { doc->SetLocked(Cell(0, 1, 0), true); }, false, "锁定 七年级(1)班 星期一 第1节"},
        {"lock all", [this] { doc->LockAllLessons(true); }, false, "锁定己排课程"},
        {"unlock all", [this] { doc->LockAllLessons(false); }, false, "解锁所有课程"},
        {"schedule a grade", [this] { ASSERT_TRUE(doc->ScheduleGrade(0)); }, false, "自动排课 七年级"},
        {"fix a lesson in the grade",
         [this] { ASSERT_TRUE(doc->PlaceFixedLesson(Cell(1, 3, 1), "语文", FixedRange::Grade)); }, false,
         "排课 七年级 星期二 第3节 语文"},
        {"fix a lesson in the school",
         [this] { ASSERT_TRUE(doc->PlaceFixedLesson(Cell(0, 1, 0), "数学", FixedRange::School)); }, false,
         "排课 全校 星期一 第1节 数学"},
    };
    for (const auto& c : cases) {
        SetUp();
        // The lock is set before the file is written, so both the file and the "before" snapshot
        // include it.
        PutLock(Cell(0, 2, 0), true);  // something for "unlock all" to do
        // Writing here makes the file match the state before the edit, which is why
        // HasUnsavedChanges must be false after the undo.
        ASSERT_TRUE(doc->WriteDataFile(doc->DataFilePath()));
        const std::vector<std::string> before = Snapshot(*doc);
        const std::string fileBefore = ReadBytes(doc->DataFilePath());
        c.edit();
        const std::vector<std::string> after = Snapshot(*doc);
        const std::string fileAfter = ReadBytes(doc->DataFilePath());
        // Every case must change something; otherwise the undo and redo checks would pass without
        // proving anything.
        ASSERT_NE(after, before) << c.what;
        // Row is the period number and day 0 is 星期一. Cell(0, 3, 1) therefore reads 星期二 第3节. The
        // swap's target cell is empty, so its description ends with an empty lesson after "第4节 ".
        EXPECT_EQ(doc->UndoDescription(), c.description);

        ASSERT_TRUE(doc->Undo()) << c.what;
        EXPECT_EQ(Snapshot(*doc), before) << c.what;
        // Undo puts the file's bytes back too. For write-at-once edits this means rewriting the
        // earlier contents.
        EXPECT_EQ(ReadBytes(doc->DataFilePath()), fileBefore) << c.what;
        EXPECT_FALSE(doc->HasUnsavedChanges()) << c.what << ": back to what the file holds";
        // One undo leaves nothing to undo, so each edit, however many cells it touches, is a
        // single history step.
        EXPECT_FALSE(doc->CanUndo()) << c.what;

        ASSERT_TRUE(doc->Redo()) << c.what;
        EXPECT_EQ(Snapshot(*doc), after) << c.what;
        // Redo brings back the file bytes and the unsaved state exactly as the original edit left
        // them.
        EXPECT_EQ(ReadBytes(doc->DataFilePath()), fileAfter) << c.what;
        EXPECT_EQ(doc->HasUnsavedChanges(), !c.writesFile) << c.what;
        EXPECT_FALSE(doc->CanRedo()) << c.what;
        TearDown();
    }
}

TEST_F(EditOperationsTest, NewAndOpenStartANewHistoryAndANewEditForgetsTheRedo)
{
    doc->PlaceLesson(Cell(0, 3, 1), "语文", CSkedDoc::EditWrite::Now);
    doc->SetLocked(Cell(0, 3, 1), true);
    // After the undo, the lock step waits to be redone until the next edit below.
    ASSERT_TRUE(doc->Undo());
    ASSERT_TRUE(doc->CanRedo());
    // Any new edit after an undo drops the redo step.
    doc->ClearLesson(Cell(0, 2, 0), CSkedDoc::EditWrite::Now);
    EXPECT_FALSE(doc->CanRedo());

    // NewTimetable empties the history, and Undo with nothing to undo returns false.
    doc->NewTimetable();
    EXPECT_FALSE(doc->CanUndo());
    EXPECT_FALSE(doc->Undo());
    // A write-later edit starts a new history. Saving it elsewhere and opening that file must
    // discard the history again.
    doc->PlaceLesson(Cell(0, 3, 1), "语文", CSkedDoc::EditWrite::Later);
    ASSERT_TRUE(doc->SaveDataFileAs((folder.path / "other.txt").string()));
    ASSERT_EQ(doc->OpenDataFile((folder.path / "other.txt").string()), DataFileStatus::Read);
    EXPECT_FALSE(doc->CanUndo());
}

TEST_F(EditOperationsTest, SwapsAndLocksDoWhatTheySay)
{
    // The lesson moves together with its teacher. 张伟 teaches 语文 to 七年级(1), so the target cell gets
    // both and the source becomes empty.
    EXPECT_EQ(doc->SwapLessons(Cell(0, 1, 0), Cell(0, 4, 2)), EditResult::Done);
    EXPECT_TRUE(Cell(0, 1, 0).IsEmpty());
    EXPECT_EQ(Cell(0, 4, 2).Lesson(), "语文");
    EXPECT_EQ(Cell(0, 4, 2).Teacher(), "张伟");

    // Locking all touches only cells that hold a lesson. Row 1 on Monday is empty after the swap
    // and stays unlocked.
    EXPECT_EQ(doc->LockAllLessons(true), EditResult::Done);
    EXPECT_TRUE(Cell(0, 4, 2).Locked());
    EXPECT_FALSE(Cell(0, 1, 0).Locked()) << "an empty cell is not locked";
    doc->SetLocked(Cell(0, 4, 2), false);
    EXPECT_FALSE(Cell(0, 4, 2).Locked());
    // Row 2 on Monday holds 数学, which the lock-all above had locked. Unlocking all must clear that
    // lock.
    doc->LockAllLessons(false);
    EXPECT_FALSE(Cell(0, 2, 0).Locked());
}

TEST_F(EditOperationsTest, ARemovedObserverIsToldNothing)
{
    doc->RemoveObserver(&observer);
    // The edit still applies and marks the document unsaved, even though no observer hears of it.
    doc->PlaceLesson(Cell(0, 3, 1), "语文", CSkedDoc::EditWrite::Later);
    EXPECT_TRUE(observer.changes.empty());
    EXPECT_TRUE(doc->HasUnsavedChanges());
}

}  // namespace

namespace {

// Another program writes the folder: every edit is refused without a word,
// and nothing reaches the observers, the history or the unsaved state.
TEST_F(EditOperationsTest, AReadOnlyDocumentTakesNoEdit)
{
    // A second lock on the scratch folder is taken first with no wait. The document's own attempt
    // then fails, and the document stays read-only.
    CSchoolFolderLock otherWriter;
    std::string problem;
    ASSERT_EQ(otherWriter.Acquire(folder.path.string(), std::chrono::milliseconds(0), problem),
              CSchoolFolderLock::Result::Locked);
    ASSERT_FALSE(doc->LockSchoolFolder(std::chrono::milliseconds(0), problem));
    using Write = CSkedDoc::EditWrite;
    const struct {
        const char* what;
        // Each edit reports in its own way (an EditResult, a bool, an optional, a lesson count).
        // Each is turned into "true when something might have been done", so every case must
        // return false.
        std::function<bool()> edit;  // true when the edit did not say it was refused
    } cases[] = {
        {"place by hand",
         [this] { return doc->PlaceLesson(Cell(0, 3, 1), "语文", Write::Now) != EditResult::ReadOnly; }},
        {"clear by hand", [this] { return doc->ClearLesson(Cell(0, 1, 0), Write::Now) != EditResult::ReadOnly; }},
        {"swap", [this] { return doc->SwapLessons(Cell(0, 1, 0), Cell(0, 4, 2)) != EditResult::ReadOnly; }},
        {"lock", [this] { return doc->SetLocked(Cell(0, 1, 0), true) != EditResult::ReadOnly; }},
        {"lock all", [this] { return doc->LockAllLessons(true) != EditResult::ReadOnly; }},
        {"schedule a grade", [this] { return doc->ScheduleGrade(0); }},
        {"fix a lesson",
         [this] { return doc->PlaceFixedLesson(Cell(0, 1, 0), "数学", FixedRange::School).has_value(); }},
        {"complete", [this] { return doc->CompleteTimetable(-1, CompletionOptions{}).lessons > 0; }},
    };
    // One snapshot serves every case, since no refused edit may change any cell.
    const std::vector<std::string> before = Snapshot(*doc);
    for (const auto& c : cases) {
        EXPECT_FALSE(c.edit()) << c.what;
        EXPECT_EQ(Snapshot(*doc), before) << c.what;
    }
    EXPECT_TRUE(observer.changes.empty());
    EXPECT_FALSE(doc->CanUndo());
    EXPECT_FALSE(doc->HasUnsavedChanges());
    // Setup never wrote the data file, so its absence shows that no edit wrote it either.
    EXPECT_FALSE(fs::exists(doc->DataFilePath()));
    // PrintToString puts any unexpected messages into the failure output.
    EXPECT_TRUE(messages.texts.empty()) << testing::PrintToString(messages.texts);
}

}  // namespace
