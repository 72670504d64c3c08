#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ClassTable.h"
#include "Messages.h"
#include "School.h"
#include "TeacherMiniTable.h"
#include "TeacherTable.h"

namespace {

class Recorder : public IMessageSink {
public:
    void ShowMessage(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

// One grade of three classes, 1 early + 3 morning + 3 afternoon + 1 evening
// rows, five days; the classes take 数学 5, 早读 1, 晚自习 1, 班会 1.
class TeacherTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        school.messages = &messages;
        school.gradeNames = {"七年级"};
        school.classCounts = {3};
        school.gradeCount = 1;
        school.morningLessons = 4;
        school.earlyStudyCount = 1;
        school.afternoonLessons = 4;
        school.eveningStudyCount = 1;
        school.daysPerWeek = 5;
        for (int c = 0; c < 3; ++c) {
            auto table = std::make_unique<CClassTable>("七年级(" + std::to_string(c + 1) + ")班课程表");
            table->SetDays(5);
            table->SetPeriods(4, 1, 4, 1);
            table->courses.AddCourse("数学", 5, "王芳");
            table->courses.AddCourse("早读", 1, "王芳");
            table->courses.AddCourse("晚自习", 1, "王芳");
            table->courses.AddCourse("班会", 1, "王芳");
            table->courses.AddCourse("语文", 6, "张伟");
            classes.push_back(school.AdoptClassTable(0, c, std::move(table)));
        }
        wang = school.AddTeacherTable("王芳");
        zhang = school.AddTeacherTable("张伟");
    }

    ClassCell& Place(int classIndex, int row, int day, const std::string& subject)
    {
        ClassCell& cell = classes[static_cast<size_t>(classIndex)]->Cell(row, day);
        cell.SetLesson(subject);
        return cell;
    }

    Recorder messages;
    CSchool school;
    std::vector<CClassTable*> classes;
    CTeacherTable* wang = nullptr;
    CTeacherTable* zhang = nullptr;
};

TEST_F(TeacherTableTest, CombinedLessonJoinsClassNumbersAndCountsOnce)
{
    ClassCell& first = Place(0, 2, 1, "数学");
    ClassCell& third = Place(2, 2, 1, "数学");
    wang->AddCell(&first);
    wang->AddCell(&third);

    EXPECT_EQ(wang->gradeParts[2 * 7 + 1], "七年级");
    EXPECT_EQ(wang->classParts[2 * 7 + 1], "1.3");
    EXPECT_EQ(wang->subjectParts[2 * 7 + 1], "数学");
    EXPECT_EQ(wang->CellText(2, 1), "七年级1.3数学");
    EXPECT_EQ(wang->LessonCount(), 1) << "a combined lesson is one lesson of the teacher";

    wang->AddCell(&Place(1, 3, 4, "数学"));
    EXPECT_EQ(wang->LessonCount(), 2);

    ASSERT_TRUE(wang->RemoveCell(&first));
    EXPECT_EQ(wang->CellText(2, 1), "七年级3数学") << "the texts are rebuilt from the remaining cells";
    EXPECT_EQ(first.filedWith, nullptr);
    EXPECT_EQ(third.filedWith, wang);
    EXPECT_FALSE(wang->RemoveCell(&first)) << "a cell not filed here is not removed twice";
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(TeacherTableTest, FiledWithFollowsTheCellLists)
{
    ClassCell& a = Place(0, 1, 0, "数学");
    ClassCell& b = Place(1, 1, 0, "语文");
    wang->AddCell(&a);
    wang->AddCell(&b);
    EXPECT_EQ(a.filedWith, wang);
    EXPECT_EQ(b.filedWith, wang);

    wang->AddCell(&a);
    EXPECT_EQ(wang->cells.size(), 2U) << "filing a cell twice keeps one entry";
    EXPECT_EQ(wang->classParts[1 * 7 + 0], "1.2");

    zhang->AddCell(&b);  // a cell belongs to one teacher at a time
    EXPECT_EQ(b.filedWith, zhang);
    EXPECT_EQ(wang->cells, std::vector<ClassCell*>{&a});
    EXPECT_EQ(wang->CellText(1, 0), "七年级1数学");
    EXPECT_EQ(zhang->CellText(1, 0), "七年级2语文");

    wang->Clear();
    EXPECT_TRUE(wang->cells.empty());
    EXPECT_EQ(a.filedWith, nullptr);
    EXPECT_EQ(wang->CellText(1, 0), "");
    EXPECT_EQ(b.filedWith, zhang) << "clearing one teacher leaves the others' cells alone";
}

TEST_F(TeacherTableTest, TitleWithoutParenthesisIsReportedAndLeavesTextsAlone)
{
    classes[0]->title = "七年级一班课程表";
    ClassCell& cell = Place(0, 2, 2, "数学");
    EXPECT_EQ(wang->AddClassCell(cell), 0);
    EXPECT_EQ(messages.texts, std::vector<std::string>{"AddClassCell"});
    EXPECT_EQ(wang->CellText(2, 2), "");

    classes[1]->title = "七年级(2班课程表";  // no ")": the number runs to the end
    EXPECT_EQ(wang->AddClassCell(Place(1, 2, 3, "数学")), 1);
    EXPECT_EQ(wang->CellText(2, 3), "七年级2班课程表数学");
}

struct AssignmentCase {
    const char* what;
    std::vector<std::string> subjects;  // one assignment each, class 1
    int weeklyTotal;
};

void PrintTo(const AssignmentCase& c, std::ostream* out)
{
    *out << c.what;
}

class WeeklyTotal : public TeacherTableTest, public ::testing::WithParamInterface<AssignmentCase> {};

TEST_P(WeeklyTotal, CountsTeachingSubjectsOnly)
{
    for (const std::string& subject : GetParam().subjects)
        EXPECT_EQ(wang->AddAssignment("七年级", subject, classes[0]), 1) << subject;
    EXPECT_EQ(wang->weeklyTotal, GetParam().weeklyTotal);
}

INSTANTIATE_TEST_SUITE_P(
    Subjects, WeeklyTotal,
    ::testing::Values(AssignmentCase{"self-study and class meeting", {"早读", "晚自习", "班会"}, 0},
                      AssignmentCase{"mixed", {"数学", "早读", "语文", "班会"}, 11},
                      AssignmentCase{"subject without a course", {"美术"}, 0}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(TeacherTableTest, AssignmentSlotsGroupClassesAndStopAtEight)
{
    EXPECT_EQ(wang->AddAssignment("七年级", "数学", classes[0]), 1);
    EXPECT_EQ(wang->AddAssignment("七年级", "数学", classes[2]), 1);
    EXPECT_EQ(wang->slotGrades[0], "七年级");
    EXPECT_EQ(wang->slotSubjects[0], "数学");
    EXPECT_EQ(wang->slotClasses[0], (std::vector<CClassTable*>{classes[0], classes[2]}));
    EXPECT_EQ(wang->weeklyTotal, 10);

    for (int k = 1; k < 8; ++k)
        EXPECT_EQ(wang->AddAssignment("八年级" + std::to_string(k), "数学", classes[1]), 1) << k;
    const int fullTotal = wang->weeklyTotal;
    EXPECT_EQ(fullTotal, 10 + 7 * 5);

    EXPECT_EQ(wang->AddAssignment("九年级", "数学", classes[1]), 0) << "a ninth pair has no slot";
    EXPECT_EQ(wang->weeklyTotal, fullTotal) << "and is not counted";
    EXPECT_EQ(wang->AddAssignment("七年级", "数学", classes[1]), 1) << "a known pair still joins its slot";
    EXPECT_EQ(wang->slotClasses[0].size(), 3U);
    EXPECT_EQ(wang->weeklyTotal, fullTotal + 5);
}

TEST_F(TeacherTableTest, PlacedUpToDayCountsRegularRowsOfTeachingSlots)
{
    wang->AddAssignment("七年级", "数学", classes[0]);
    wang->AddAssignment("七年级", "数学", classes[1]);
    wang->AddAssignment("七年级", "早读", classes[0]);
    wang->AddAssignment("七年级", "班会", classes[0]);
    Place(0, 1, 0, "数学");
    Place(1, 2, 0, "数学");
    Place(0, 4, 2, "数学");
    Place(0, 0, 0, "数学");  // early self-study row: not a regular row
    Place(0, 7, 1, "数学");  // evening self-study row
    Place(0, 0, 1, "早读");
    Place(0, 3, 1, "班会");
    Place(2, 2, 0, "数学");  // a class outside the teacher's slots
    Place(0, 1, 4, "数学");

    struct Case {
        int lastDay;
        int placed;
    };
    for (const Case& c : {Case{-1, 0}, Case{0, 2}, Case{1, 2}, Case{2, 3}, Case{4, 4}, Case{9, 4}})
        EXPECT_EQ(wang->PlacedUpToDay(c.lastDay), c.placed) << "up to day " << c.lastDay;
}

struct SizeCase {
    int days;
    int columnWidth;
    int rowHeight;
    int width;
    int height;
    int miniWidth;
    int miniHeight;
};

void PrintTo(const SizeCase& c, std::ostream* out)
{
    *out << c.days << " days, cells " << c.columnWidth << "x" << c.rowHeight;
}

class TableSizes : public TeacherTableTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(TableSizes, FollowDaysAndCellSize)
{
    const SizeCase& c = GetParam();
    school.daysPerWeek = c.days;
    school.teacherColumnWidth = c.columnWidth;
    school.teacherRowHeight = c.rowHeight;

    EXPECT_EQ(wang->SetOrigin(10, 20), 1);
    EXPECT_EQ(wang->width, c.width);
    EXPECT_EQ(wang->height, c.height);
    const CellRect rect = wang->Rect();
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(rect.right, 10 + c.width);
    EXPECT_EQ(rect.bottom, 20 + c.height);

    CTeacherMiniTable mini;
    mini.LoadFrom(*wang);
    EXPECT_EQ(mini.SetPosition(5, 6), 1);
    EXPECT_EQ(mini.width, c.miniWidth);
    EXPECT_EQ(mini.height, c.miniHeight);
    const CellRect miniRect = mini.GetRect();
    EXPECT_EQ(miniRect.right - miniRect.left, c.miniWidth);
    EXPECT_EQ(miniRect.bottom, 6 + c.miniHeight);
}

// Eight period rows: height (8 + 2) rows.
INSTANTIATE_TEST_SUITE_P(Settings, TableSizes,
                         ::testing::Values(SizeCase{5, 100, 32, 560, 320, 369, 210},
                                           SizeCase{7, 100, 32, 760, 320, 501, 210},
                                           SizeCase{5, 90, 30, 504, 300, 336, 200}));

TEST_F(TeacherTableTest, BodyRectIsTheGridShrunk)
{
    wang->SetOrigin(10, 20);  // 560 x 320
    const CellRect body = wang->BodyRect();
    EXPECT_EQ(body.left, 10 + 60 + 48);
    EXPECT_EQ(body.top, 20 + 64 + 16);
    EXPECT_EQ(body.right, 10 + 560 - 47);
    EXPECT_EQ(body.bottom, 20 + 320 - 14);
}

TEST_F(TeacherTableTest, HitTestsFindGridCells)
{
    wang->SetOrigin(10, 20);  // grid cell (row, day) at (70 + 100 day, 84 + 32 row)
    struct Case {
        int x;
        int y;
        bool found;
        int row;
        int day;
    };
    for (const Case& c : {Case{170, 148, true, 2, 1}, Case{169, 179, true, 2, 0}, Case{569, 339, true, 7, 4},
                          Case{570, 148, false, 0, 0}, Case{69, 148, false, 0, 0}, Case{170, 340, false, 0, 0},
                          Case{170, 83, false, 0, 0}}) {
        int row = -1;
        int day = -1;
        EXPECT_EQ(wang->CellAt(c.x, c.y, row, day), c.found) << c.x << "," << c.y;
        if (c.found) {
            EXPECT_EQ(row, c.row) << c.x << "," << c.y;
            EXPECT_EQ(day, c.day) << c.x << "," << c.y;
        }
    }
}

TEST_F(TeacherTableTest, ClassCellAtNeedsExactlyOneFiledCell)
{
    wang->SetOrigin(0, 0);  // grid cell (row, day) at (60 + 100 day, 64 + 32 row)
    ClassCell& single = Place(0, 1, 0, "数学");
    wang->AddCell(&single);
    wang->AddCell(&Place(0, 3, 2, "数学"));
    wang->AddCell(&Place(1, 3, 2, "数学"));

    EXPECT_EQ(wang->ClassCellAt(100, 100), &single);
    EXPECT_EQ(wang->ClassCellAt(300, 170), nullptr) << "two classes at once cannot be picked";
    EXPECT_EQ(wang->ClassCellAt(100, 140), nullptr) << "no lesson there";
    EXPECT_EQ(wang->ClassCellAt(10, 100), nullptr) << "the label column";
    EXPECT_EQ(wang->ClassCellAtSlot(1, 0), &single) << "by row and day";
    EXPECT_EQ(wang->ClassCellAtSlot(3, 2), nullptr) << "two classes at once, by row and day";
}

TEST_F(TeacherTableTest, MarkedCellNearWantsAPickedClassAndACentreWithinTenPixels)
{
    wang->SetOrigin(10, 20);  // centre of grid cell (2, 1): (220, 164)
    EXPECT_EQ(wang->MarkedCellNear(220, 164), nullptr) << "no class picked";

    wang->currentClassTable = classes[1];
    ClassCell* expected = &classes[1]->Cell(2, 1);
    for (const auto& [x, y] : {std::pair{220, 164}, std::pair{210, 154}, std::pair{229, 173}})
        EXPECT_EQ(wang->MarkedCellNear(x, y), expected) << x << "," << y;
    for (const auto& [x, y] : {std::pair{230, 164}, std::pair{220, 174}, std::pair{209, 164}, std::pair{175, 150}})
        EXPECT_EQ(wang->MarkedCellNear(x, y), nullptr) << x << "," << y;
}

TEST_F(TeacherTableTest, SwapPartnerIsTheTeacherOfAGoodOrPossibleCell)
{
    wang->SetOrigin(0, 0);  // grid cell (row, day) at (60 + 100 day, 64 + 32 row)
    ClassCell& good = Place(1, 2, 1, "语文");
    good.mark = "√";
    ClassCell& possible = Place(1, 3, 1, "数学");
    possible.mark = "≈";
    ClassCell& chosen = Place(1, 4, 1, "语文");
    chosen.mark = "★";
    ClassCell& noTeacher = Place(1, 5, 1, "美术");
    noTeacher.mark = "√";
    Place(1, 6, 1, "语文");  // unmarked
    ClassCell* target = nullptr;

    EXPECT_EQ(wang->SwapPartner(170, 140, target), nullptr) << "no class picked";
    EXPECT_EQ(target, nullptr);

    wang->currentClassTable = classes[1];
    EXPECT_EQ(wang->SwapPartner(170, 280, target), nullptr) << "unmarked";
    EXPECT_EQ(wang->SwapPartner(170, 200, target), nullptr) << "the chosen lesson itself";
    EXPECT_EQ(wang->SwapPartner(170, 240, target), nullptr) << "marked, but nobody teaches it";
    EXPECT_EQ(target, nullptr);

    EXPECT_EQ(wang->SwapPartner(170, 140, target), zhang);
    EXPECT_EQ(target, &good);
    EXPECT_EQ(wang->SwapPartner(170, 170, target), wang);
    EXPECT_EQ(target, &possible);
}

TEST_F(TeacherTableTest, MiniTableCopiesTheWeekAndCountsDaysInUse)
{
    wang->AddCell(&Place(0, 1, 0, "数学"));
    wang->AddCell(&Place(2, 1, 0, "数学"));
    wang->AddCell(&Place(1, 7, 4, "数学"));
    ClassCell& saturday = classes[0]->Cell(2, 5);  // beyond the five days in use
    saturday.SetLesson("数学");
    wang->AddCell(&saturday);

    CTeacherMiniTable mini;
    EXPECT_EQ(mini.LoadFrom(*wang), 1);
    EXPECT_EQ(mini.name, "王芳");
    EXPECT_EQ(mini.document, &school);
    EXPECT_EQ(mini.texts[1 * 7 + 0], "七年级1.3数学");
    EXPECT_EQ(mini.texts[7 * 7 + 4], "七年级2数学");
    EXPECT_EQ(mini.texts[2 * 7 + 5], "七年级1数学");
    EXPECT_EQ(mini.LessonCount(), 2);
    EXPECT_EQ(wang->LessonCount(), 2);

    mini.SetRect(CellRect{30, 40, 130, 90});
    EXPECT_EQ(mini.x, 30);
    EXPECT_EQ(mini.y, 40);
    EXPECT_EQ(mini.width, 100);
    EXPECT_EQ(mini.height, 50);
}

}  // namespace
