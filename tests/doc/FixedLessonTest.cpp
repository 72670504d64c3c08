// A fixed lesson ("排课设定"): one subject at one time of the week for a
// class, its grade or the whole school, replacing what the cells held.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "CellWrites.h"
#include "SchoolSetUp.h"
#include "ScratchFolder.h"
#include "SmallSchool.h"

namespace {

// The small school with a weekly 班会 in 七年级 only: 八年级 has no such course.
SchoolText SchoolWithClassMeeting()
{
    SchoolText text = SmallSchool();
    text.hours = R"(年级|班数|起|止|语文|数学|早读|班会
                    七年级|2|1|2|5|5|3|1
                    八年级|1|1|1|5|5|3|0)";
    text.assignment = R"(年级|班级|语文|数学|早读|班会
                         七年级|1|张伟|王芳|张伟|张伟
                         七年级|2|张伟|李强|李强|李强
                         八年级|1|陈静|王芳|陈静|)";
    return text;
}

class RecordingObserver : public ITimetableObserver {
public:
    void TimetableChanged(const TimetableChange& change) override { changes.push_back(change); }
    std::vector<TimetableChange> changes;
};

class FixedLessonTest : public testing::Test {
protected:
    void SetUp() override
    {
        doc = BuildSchool(SchoolWithClassMeeting(), &messages);
        doc->SetProgramFolder(folder.path.string());
        // Monday, period 1 (row 1): 语文 in 七年级(1), a locked 数学 in 八年级(1).
        Place(*doc, 0, 0, 1, 0, "语文");
        Place(*doc, 1, 0, 1, 0, "数学");
        PutLock(SchoolOf(*doc).ClassTable(1, 0)->Cell(1, 0), true);
        observer.changes.clear();
        doc->AddObserver(&observer);
    }
    void TearDown() override { doc->RemoveObserver(&observer); }

    // "lesson:teacher", with "*" when locked, of Monday period 1 in each class.
    [[nodiscard]] std::vector<std::string> MondayFirst() const
    {
        std::vector<std::string> cells;
        for (const auto& [grade, classIndex] : {std::pair{0, 0}, {0, 1}, {1, 0}}) {
            const ClassCell& cell = SchoolOf(*doc).ClassTable(grade, classIndex)->Cell(1, 0);
            cells.push_back(cell.Lesson() + ":" + cell.Teacher() + (cell.Locked() ? "*" : ""));
        }
        return cells;
    }
    [[nodiscard]] const ClassCell& Origin() const { return SchoolOf(*doc).ClassTable(0, 0)->Cell(1, 0); }

    ScratchFolder folder{"sked-fixed"};
    RecordingMessages messages;
    std::unique_ptr<CSkedDoc> doc;
    RecordingObserver observer;
};

TEST_F(FixedLessonTest, TheRangeDecidesWhichClassesGetTheSubjectInOneUndoStep)
{
    const struct {
        const char* what;
        FixedRange range;
        std::vector<std::string> cells;  // 七年级(1), 七年级(2), 八年级(1)
        bool everything;                 // else: the table of 七年级(1) only
        const char* description;
    } cases[] = {
        {"本班", FixedRange::Class, {"班会:张伟", ":", "数学:王芳*"}, false, "排课 七年级(1)班 星期一 第1节 班会"},
        {"本年级", FixedRange::Grade, {"班会:张伟", "班会:李强", "数学:王芳*"}, true, "排课 七年级 星期一 第1节 班会"},
        // 八年级 has no 班会: no teacher; its locked 数学 is replaced and the lock stays.
        {"全校", FixedRange::School, {"班会:张伟", "班会:李强", "班会:*"}, true, "排课 全校 星期一 第1节 班会"},
    };
    for (const auto& c : cases) {
        SetUp();
        const std::vector<std::string> before = MondayFirst();
        ASSERT_TRUE(doc->PlaceFixedLesson(Origin(), "班会", c.range)) << c.what;
        EXPECT_EQ(MondayFirst(), c.cells) << c.what;

        ASSERT_EQ(observer.changes.size(), 1U) << c.what;
        EXPECT_EQ(observer.changes[0].everything, c.everything) << c.what;
        if (!c.everything) {
            EXPECT_EQ(observer.changes[0].tables, std::vector<const CClassTable*>{SchoolOf(*doc).ClassTable(0, 0)})
                << c.what;
        }
        EXPECT_TRUE(doc->HasUnsavedChanges()) << c.what;
        EXPECT_FALSE(std::filesystem::exists(doc->DataFilePath())) << c.what << ": not written at once";
        EXPECT_EQ(SchoolOf(*doc).IsTeacherBusy("王芳", {1, 0}), c.range != FixedRange::School) << c.what;
        EXPECT_EQ(SchoolOf(*doc).IsTeacherBusy("李强", {1, 0}), c.range != FixedRange::Class) << c.what;
        const auto teachers = SchoolOf(*doc).FindTeacherTable("王芳")->cells.size();
        SchoolOf(*doc).RebuildTeacherTables();
        EXPECT_EQ(SchoolOf(*doc).FindTeacherTable("王芳")->cells.size(), teachers)
            << c.what << ": the teacher tables followed";

        EXPECT_EQ(doc->UndoDescription(), c.description);
        ASSERT_TRUE(doc->Undo()) << c.what;
        EXPECT_EQ(MondayFirst(), before) << c.what;
        EXPECT_FALSE(doc->CanUndo()) << c.what << ": one step";
        EXPECT_TRUE(messages.texts.empty()) << c.what;
        TearDown();
    }
}

// What the window reports after a fix over many classes. 张伟 gives 语文
// in both 七年级 classes, 王芳 数学 in 七年级(1) and 八年级(1); a clash
// that was there before is none the fix caused.
TEST_F(FixedLessonTest, TheOutcomeCountsTheClassesChangedAndTheClashesCaused)
{
    const struct {
        const char* what;
        bool clashBefore;  // 七年级(2) has 语文 too, so 张伟 clashes already
        const char* subject;
        FixedRange range;
        int classesChanged;
        int clashesCaused;
    } cases[] = {
        {"语文 in the grade", false, "语文", FixedRange::Grade, 1, 1},
        {"数学 in the school", false, "数学", FixedRange::School, 2, 1},
        {"班会 in the school", false, "班会", FixedRange::School, 3, 0},
        {"班会 in the class", false, "班会", FixedRange::Class, 1, 0},
        {"语文 where 张伟 clashed already", true, "语文", FixedRange::Grade, 0, 0},
        {"数学 ending one clash, making another", true, "数学", FixedRange::School, 2, 1},
    };
    for (const auto& c : cases) {
        SetUp();
        if (c.clashBefore)
            Place(*doc, 0, 1, 1, 0, "语文");
        const std::optional<FixedLessonOutcome> outcome = doc->PlaceFixedLesson(Origin(), c.subject, c.range);
        ASSERT_TRUE(outcome) << c.what;
        EXPECT_EQ(outcome->classesChanged, c.classesChanged) << c.what;
        EXPECT_EQ(outcome->clashesCaused, c.clashesCaused) << c.what;
        TearDown();
    }
}

TEST_F(FixedLessonTest, NoSubjectPlacesNothing)
{
    const std::vector<std::string> before = MondayFirst();
    for (const std::string subject : {"", "[空白]"}) {
        EXPECT_FALSE(doc->PlaceFixedLesson(Origin(), subject, FixedRange::School)) << subject;
        EXPECT_EQ(MondayFirst(), before) << subject;
    }
    EXPECT_FALSE(doc->CanUndo());
    EXPECT_TRUE(observer.changes.empty());
    EXPECT_FALSE(doc->HasUnsavedChanges());
}

TEST_F(FixedLessonTest, TheNextWriteStoresIt)
{
    ASSERT_TRUE(doc->PlaceFixedLesson(Origin(), "班会", FixedRange::School));
    doc->PlaceLesson(SchoolOf(*doc).ClassTable(0, 0)->Cell(2, 0), "数学", CSkedDoc::EditWrite::Now);
    EXPECT_FALSE(doc->HasUnsavedChanges());

    auto reread = BuildSchool(SchoolWithClassMeeting());
    ASSERT_EQ(reread->ReadDataFile(doc->DataFilePath()), DataFileStatus::Read);
    for (const auto& [grade, classIndex] : {std::pair{0, 0}, {0, 1}, {1, 0}})
        EXPECT_EQ(SchoolOf(*reread).ClassTable(grade, classIndex)->Cell(1, 0).Lesson(), "班会")
            << grade << "/" << classIndex;
}

}  // namespace
