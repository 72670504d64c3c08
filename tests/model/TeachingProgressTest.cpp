/*
 * Checks how a teacher's progress records are built from the assignment sheet and how they are
 * offered for one cell of the timetable. SetUp builds the school from the sheet texts, finds 王芳
 * and builds her records once. Offers then recounts the lessons already placed before it asks for
 * the offer list, so anything written with Place after SetUp is taken into account. Place writes a
 * lesson into the cell of a class at a row and day.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CellWrites.h"
#include "ClassTable.h"
#include "SchoolSetUp.h"
#include "SchoolText.h"

namespace {

using Texts = std::vector<std::string>;

// 王芳 gives 数学 in both classes of 七年级, 班会 and 早读 in class 1, and
// 数学 in 八年级(1); the sheet also names her for a grade and a class the
// school does not have.
SchoolText Sheets()
{
    SchoolText text;
    text.grades = {{"七年级", 2}, {"八年级", 1}};
    text.hours =
        "年级|说明|起|止|早读|数学|班会\n"
        "七年级| |1|2|5|5|1\n"
        "八年级| |1|1|5|4|1\n";
    text.assignment =
        "年级|班级|早读|数学|班会\n"
        "七年级|1|王芳|王芳|王芳\n"
        "七年级|2|李强|王芳|李强\n"
        "八年级|1|张伟|王芳|张伟\n"
        "八年级|2|王芳|王芳|王芳\n"
        "九年级|1|王芳|王芳|王芳\n";
    return text;
}

class TeachingProgressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc = BuildSchool(Sheets());
        wang = SchoolOf(*doc).FindTeacherTable("王芳");
        ASSERT_NE(wang, nullptr);
        wang->BuildProgressRecords();
    }

    // The placed counts must be updated before the list is built; otherwise lessons placed by the
    // test would not lower the "剩N节" figures.
    Texts Offers(int row, int day)
    {
        wang->UpdatePlacedCounts();
        wang->BuildOfferList(row, day);
        Texts texts;
        for (const auto* record : wang->offeredRecords)
            texts.push_back(record->text);
        return texts;
    }

    void Place(int grade, int c, int row, int day, const std::string& subject)
    {
        PutLesson(SchoolOf(*doc).ClassTable(grade, c)->Cell(row, day), subject);
    }

    std::unique_ptr<CSkedDoc> doc;
    CTeacherTable* wang = nullptr;
};

TEST_F(TeachingProgressTest, OneRecordPerClassAndSubjectOfTheSheet)
{
    // Five records: three for 七年级(1), one for 七年级(2) and one for 八年级(1). The sheet rows for 八年级(2)
    // and 九年级 give none, because 八年级 has one class and there is no 九年级.
    ASSERT_EQ(wang->progressRecords.size(), 5u);
    const std::pair<CClassTable*, std::string> expected[] = {{SchoolOf(*doc).ClassTable(0, 0), "早读"},
                                                             {SchoolOf(*doc).ClassTable(0, 0), "数学"},
                                                             {SchoolOf(*doc).ClassTable(0, 0), "班会"},
                                                             {SchoolOf(*doc).ClassTable(0, 1), "数学"},
                                                             {SchoolOf(*doc).ClassTable(1, 0), "数学"}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(wang->progressRecords[i]->table, expected[i].first) << i;
        EXPECT_EQ(wang->progressRecords[i]->subject, expected[i].second) << i;
    }
    // The last record takes its weekly count from the 八年级 hours row (数学 4), not from the 5 of 七年级.
    EXPECT_EQ(wang->progressRecords[4]->lessonsPerWeek, 4);

    // A second build adds nothing and leaves the records already built in place.
    EXPECT_EQ(wang->BuildProgressRecords(), 0);
    EXPECT_EQ(wang->progressRecords.size(), 5u) << "built once";
}

TEST_F(TeachingProgressTest, OffersWhatIsLeftWithBusyClassesFlagged)
{
    // This lesson sits in the very cell examined below, row 2 on day 0, so 七年级(2) is flagged
    // ×[有课]. It also uses one of its 5 lessons, which leaves 4.
    Place(0, 1, 2, 0, "数学");  // class 2 has a lesson at the examined time
    // Placed in another cell, so 七年级(1) is not flagged, but it too has 4 of 5 left. 早读 is missing
    // from the expected list because row 2 is not one of its rows.
    Place(0, 0, 1, 1, "数学");
    const Texts expected = {"七年级(1)班数学(剩4节)", "七年级(1)班班会(剩1节)", "七年级(2)班数学(剩4节)×[有课]",
                            "八年级(1)班数学(剩4节)"};
    EXPECT_EQ(Offers(2, 0), expected);
}

TEST_F(TeachingProgressTest, FullyPlacedAssignmentIsNotOffered)
{
    // This uses the single weekly 班会 of 七年级(1), so only the three 数学 records are offered.
    Place(0, 0, 7, 4, "班会");
    const Texts offers = Offers(2, 0);
    EXPECT_EQ(offers.size(), 3u);
    for (const std::string& text : offers)
        EXPECT_EQ(text.find("班会"), std::string::npos) << text;
    // Record 2 is 七年级(1) 班会, the third in the order the records were built.
    EXPECT_EQ(wang->progressRecords[2]->text, "") << "a record not offered has no text";
}

TEST_F(TeachingProgressTest, SelfStudyOnlyInItsOwnRows)
{
    // Row 0 offers only the self-study lesson, which she has only in 七年级(1), with all 5 still
    // left.
    EXPECT_EQ(Offers(0, 3), Texts{"七年级(1)班早读(剩5节)"});
    EXPECT_EQ(Offers(8, 3), Texts{}) << "the evening row offers none of her assignments";
}

}  // namespace
