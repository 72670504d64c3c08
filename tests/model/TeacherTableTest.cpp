/*
 * Checks a teacher's table and the lessons filed in it. AddCell files class cells by row and day,
 * joins the class numbers of cells sharing a slot and sets each cell's filedWith; RemoveCell and
 * Clear undo this and rebuild the texts from what remains. AddClassCell takes the class number
 * from the table title, and a title with no "(" is reported to the school's message sink.
 * AddAssignment groups grade and subject pairs into at most eight slots and adds their weekly
 * lessons to weeklyTotal. PlacedUpToDay counts placed lessons in regular rows, and
 * CTeacherMiniTable copies the week and counts lessons.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "CellWrites.h"
#include "ClassTable.h"
#include "Messages.h"
#include "School.h"
#include "TeacherMiniTable.h"
#include "TeacherTable.h"
#include "TwoTeacherSchool.h"

namespace {

// Keeps every shown message in order, so a test can assert exactly which reports were made.
class Recorder : public IMessageSink {
public:
    void ShowMessage(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

// One grade of three classes, 1 early + 3 morning + 3 afternoon + 1 evening
// rows, five days; the classes take 数学 5, 早读 1, 晚自习 1, 班会 1.
class TeacherTableTest : public TwoTeacherSchoolTest {
protected:
    void SetUp() override
    {
        // The sink is attached before the base set-up runs, so messages from that set-up are
        // recorded too.
        school.messages = &messages;
        TwoTeacherSchoolTest::SetUp();
    }

    Recorder messages;
};

TEST_F(TeacherTableTest, CombinedLessonJoinsClassNumbersAndCountsOnce)
{
    ClassCell& first = Place(0, 2, 1, "数学");
    ClassCell& third = Place(2, 2, 1, "数学");
    wang->AddCell(&first);
    wang->AddCell(&third);

    // The parts are stored row by row with seven days per row. Row 2, Tuesday therefore sits at
    // index 2*7+1 = 15.
    EXPECT_EQ(wang->gradeParts[2 * 7 + 1], "七年级");
    EXPECT_EQ(wang->classParts[2 * 7 + 1], "1.3");
    EXPECT_EQ(wang->subjectParts[2 * 7 + 1], "数学");
    EXPECT_EQ(wang->CellText(2, 1), "七年级1.3数学");
    // Both cells share row 2 on Tuesday and make one slot, so the count is 1. A third cell in
    // another slot raises it to 2.
    EXPECT_EQ(wang->LessonCount(), 1) << "a combined lesson is one lesson of the teacher";

    wang->AddCell(&Place(1, 3, 4, "数学"));
    EXPECT_EQ(wang->LessonCount(), 2);

    // Only the removed cell loses filedWith. The slot text is rebuilt from the remaining cell, so
    // "1.3" becomes "3".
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

    // The cell is already in the list, so the list keeps 2 entries and the slot text stays "1.2"
    // rather than repeating a class.
    wang->AddCell(&a);
    EXPECT_EQ(wang->cells.size(), 2U) << "filing a cell twice keeps one entry";
    EXPECT_EQ(wang->classParts[1 * 7 + 0], "1.2");

    // Filing b with 张伟 takes it out of 王芳's list and text, leaving only class 1 at row 1 on
    // Monday.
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
    ClassCell& cell = Place(0, 2, 2, "数学");
    ClassCell& second = Place(1, 2, 3, "数学");
    // After the reset, only lessons filed under the changed titles are in 王芳's table.
    wang->Clear();  // placing wrote the texts under the good titles: start again under the bad ones
    classes[0]->title = "七年级一班课程表";
    // With no "(" in the title, the cell is not filed and 0 is returned. A single message naming
    // AddClassCell is reported, and the slot text stays empty.
    EXPECT_EQ(wang->AddClassCell(cell), 0);
    EXPECT_EQ(messages.texts, std::vector<std::string>{"AddClassCell"});
    EXPECT_EQ(wang->CellText(2, 2), "");

    classes[1]->title = "七年级(2班课程表";  // no ")": the number runs to the end
    // The class part runs from "(" to the end of the title, so the text becomes grade + "2班课程表" +
    // subject.
    EXPECT_EQ(wang->AddClassCell(second), 1);
    EXPECT_EQ(wang->CellText(2, 3), "七年级2班课程表数学");
}

struct AssignmentCase {
    const char* what;
    std::vector<std::string> subjects;  // one assignment each, class 1
    int weeklyTotal;
};

// Lets gtest print a failing parameter by its description instead of its raw bytes.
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
    // Both classes of 七年级 join slot 0 for 数学. That adds 5 each, giving a weeklyTotal of 10.
    EXPECT_EQ(wang->AddAssignment("七年级", "数学", classes[0]), 1);
    EXPECT_EQ(wang->AddAssignment("七年级", "数学", classes[2]), 1);
    EXPECT_EQ(wang->slotGrades[0], "七年级");
    EXPECT_EQ(wang->slotSubjects[0], "数学");
    EXPECT_EQ(wang->slotClasses[0], (std::vector<CClassTable*>{classes[0], classes[2]}));
    EXPECT_EQ(wang->weeklyTotal, 10);

    // Seven new grade names fill slots 1 to 7, adding 7*5 and bringing the total to 45.
    for (int k = 1; k < 8; ++k)
        EXPECT_EQ(wang->AddAssignment("八年级" + std::to_string(k), "数学", classes[1]), 1) << k;
    const int fullTotal = wang->weeklyTotal;
    EXPECT_EQ(fullTotal, 10 + 7 * 5);

    // All eight slots are full, so a new pair is refused with 0.
    EXPECT_EQ(wang->AddAssignment("九年级", "数学", classes[1]), 0) << "a ninth pair has no slot";
    EXPECT_EQ(wang->weeklyTotal, fullTotal) << "and is not counted";
    // A known pair still joins its slot, which takes the total to 45+5 = 50.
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
    // Class 3 was never assigned to 王芳 here, so its 数学 is left out of every count.
    Place(2, 2, 0, "数学");  // a class outside the teacher's slots
    Place(0, 1, 4, "数学");

    struct Case {
        int lastDay;
        int placed;
    };
    // Up to day 0, the count is row 1 in class 1 and row 2 in class 2, giving 2. Day 1 adds only a
    // row 0 and a row 7 lesson, so it stays 2. Day 2 adds row 4 for 3, day 4 adds row 1 for 4, and
    // day 9 adds nothing more. Day -1 counts nothing.
    for (const Case& c : {Case{-1, 0}, Case{0, 2}, Case{1, 2}, Case{2, 3}, Case{4, 4}, Case{9, 4}})
        EXPECT_EQ(wang->PlacedUpToDay(c.lastDay), c.placed) << "up to day " << c.lastDay;
}

TEST_F(TeacherTableTest, MiniTableCopiesTheWeekAndCountsDaysInUse)
{
    wang->AddCell(&Place(0, 1, 0, "数学"));
    wang->AddCell(&Place(2, 1, 0, "数学"));
    wang->AddCell(&Place(1, 7, 4, "数学"));
    // Day 5 lies past the five school days, but the cell still exists and can be filed.
    ClassCell& saturday = classes[0]->Cell(2, 5);  // beyond the five days in use
    PutLesson(saturday, "数学");
    wang->AddCell(&saturday);

    CTeacherMiniTable mini;
    // The texts are copied by the same row*7+day index, Saturday's included. The count of 2 covers
    // the combined Monday lesson and the Friday one, while the Saturday lesson lies outside the
    // days in use.
    EXPECT_EQ(mini.LoadFrom(*wang), 1);
    EXPECT_EQ(mini.name, "王芳");
    EXPECT_EQ(mini.document, &school);
    EXPECT_EQ(mini.texts[1 * 7 + 0], "七年级1.3数学");
    EXPECT_EQ(mini.texts[7 * 7 + 4], "七年级2数学");
    EXPECT_EQ(mini.texts[2 * 7 + 5], "七年级1数学");
    EXPECT_EQ(mini.LessonCount(), 2);
    EXPECT_EQ(wang->LessonCount(), 2);
}

}  // namespace
