/*
 * Tests how lesson rules, given as rows of a sheet, change the verdicts in a cell's candidate
 * list, the swap advice, a teacher's offers, the reasons for unplaced lessons and the breach
 * counts per rule. The fixture builds the school of ThreeClassSchool.h. SetRules numbers its rows
 * from sheet row 2 and resolves them on the school, failing on any problem. Lessons are then
 * written with PutLesson, and every query reads the cells as they stand. Each parameterised case
 * sets its rules, places its cells and picks the examined subject's text out of the candidate list
 * by its "subject(" prefix.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CellWrites.h"
#include "ClassTable.h"
#include "LessonRuleCheck.h"
#include "PlacementCheck.h"
#include "SchoolSetUp.h"
#include "SchoolText.h"
#include "TeacherTable.h"
#include "ThreeClassSchool.h"
#include "TimetableQuality.h"
#include "UnplacedLessons.h"

namespace {

using Texts = std::vector<std::string>;

// The school of ThreeClassSchool.h. 王芳's ten lessons a week mean a teacher rule must allow
// two a day, or it is left out as one no timetable keeps.
SchoolText ThreeClasses()
{
    return ThreeClassSchool();
}

// A cell of a grade-0 class: klass is the class index within grade 0, and row and day go to Cell
// in that order.
struct RuleCell {
    int klass;
    int row;
    int day;
    const char* subject;
};

struct VerdictCase {
    const char* name;
    std::vector<std::array<std::string, 5>> rules;  // rows 2, 3, … of the sheet
    std::vector<RuleCell> placed;
    RuleCell examined;     // the subject looked up in the examined cell's list
    std::string expected;  // its text there
    // When true, the matching text must also be the first candidate, as for a twin of a double.
    bool offeredFirst = false;
};

class LessonRuleVerdictTest : public ::testing::TestWithParam<VerdictCase> {
protected:
    void SetUp() override { doc = BuildSchool(ThreeClasses()); }

    CSchool& School() { return SchoolOf(*doc); }
    // Reaches grade 0 only; every case and use test works in 七年级.
    CClassTable& Class(int c) { return *School().ClassTable(0, c); }

    void SetRules(const std::vector<std::array<std::string, 5>>& cells)
    {
        std::vector<LessonRuleRow> rows;
        for (const auto& row : cells)
            rows.push_back({static_cast<int>(rows.size()) + 2, 1, row});
        School().lessonRules.Resolve(School(), rows);
        // The message reads the first problem, but gtest builds it only when the assertion fails,
        // so front() is never reached on an empty list.
        ASSERT_TRUE(School().lessonRules.problems.empty()) << School().lessonRules.problems.front().text;
    }

    void Place(const RuleCell& at) { PutLesson(Class(at.klass).Cell(at.row, at.day), at.subject); }

    std::unique_ptr<CSkedDoc> doc;
};

TEST_P(LessonRuleVerdictTest, CandidateText)
{
    const VerdictCase& c = GetParam();
    SetRules(c.rules);
    for (const RuleCell& at : c.placed)
        Place(at);
    const Texts texts = CandidateTexts(ListCandidates(Class(c.examined.klass).Cell(c.examined.row, c.examined.day)));
    const auto found = std::find_if(texts.begin(), texts.end(), [&](const std::string& text) {
        // rfind at position 0 is a prefix test; the "(" stops a subject from matching another
        // subject whose name merely starts with it.
        return text.rfind(std::string(c.examined.subject) + "(", 0) == 0;
    });
    ASSERT_NE(found, texts.end());
    EXPECT_EQ(*found, c.expected);
    if (c.offeredFirst)
        EXPECT_EQ(found, texts.begin());
}

// Each case sets one rule, places lessons and reads one verdict. In RoomFull, class 2 has 信息 at
// Monday row 1, so a required cap of 1 for 七年级 marks class 1's same cell ×(场地已满). A cap of 2, a
// preferred rule or a rule on another subject leaves it √. Row 3 after 王芳's rows 1–2 breaks a run
// limit of 2, while row 4 leaves a gap. A teacher clash is reported before any rule.
INSTANTIATE_TEST_SUITE_P(Rules, LessonRuleVerdictTest,
                         ::testing::Values(VerdictCase{"RoomFull",
                                                       {{"同时最多", "七年级", "信息", "1", "必须"}},
                                                       {{1, 1, 0, "信息"}},
                                                       {0, 1, 0, "信息"},
                                                       "信息(剩2节)×(场地已满)"},
                                           VerdictCase{"RoomWithSpace",
                                                       {{"同时最多", "全校", "信息", "2", ""}},
                                                       {{1, 1, 0, "信息"}},
                                                       {0, 1, 0, "信息"},
                                                       "信息(剩2节)√"},
                                           VerdictCase{"RoomPreferredOnly",
                                                       {{"同时最多", "七年级", "信息", "1", "尽量"}},
                                                       {{1, 1, 0, "信息"}},
                                                       {0, 1, 0, "信息"},
                                                       "信息(剩2节)√"},
                                           VerdictCase{"RoomOfAnotherScope",
                                                       {{"同时最多", "七年级", "作文", "1", "必须"}},
                                                       {{1, 1, 0, "信息"}},
                                                       {0, 1, 0, "信息"},
                                                       "信息(剩2节)√"},
                                           VerdictCase{"TeacherDayFull",
                                                       {{"教师每天最多", "王芳", "", "2", "必须"}},
                                                       {{1, 1, 0, "数学"}, {1, 3, 0, "数学"}},
                                                       {0, 5, 0, "数学"},
                                                       "数学(剩5节)×(教师当天课满)"},
                                           VerdictCase{"TeacherDayAnotherDay",
                                                       {{"教师每天最多", "全校", "", "2", "必须"}},
                                                       {{1, 1, 0, "数学"}, {1, 3, 0, "数学"}},
                                                       {0, 5, 1, "数学"},
                                                       "数学(剩5节)√"},
                                           VerdictCase{"TeacherDayOtherTeacher",
                                                       {{"教师每天最多", "赵敏", "", "2", "必须"}},
                                                       {{1, 1, 0, "数学"}, {1, 3, 0, "数学"}},
                                                       {0, 5, 0, "数学"},
                                                       "数学(剩5节)√"},
                                           VerdictCase{"RunTooLong",
                                                       {{"教师最多连上", "王芳", "", "2", "必须"}},
                                                       {{1, 1, 0, "数学"}, {1, 2, 0, "数学"}},
                                                       {0, 3, 0, "数学"},
                                                       "数学(剩5节)×(连上超过2节)"},
                                           VerdictCase{"RunWithAGap",
                                                       {{"教师最多连上", "王芳", "", "2", "必须"}},
                                                       {{1, 1, 0, "数学"}, {1, 2, 0, "数学"}},
                                                       {0, 4, 0, "数学"},
                                                       "数学(剩5节)√"},
                                           VerdictCase{"NoonBreakEndsARun",
                                                       {{"教师最多连上", "王芳", "", "2", "必须"}},
                                                       {{1, 3, 0, "数学"}, {1, 4, 0, "数学"}},
                                                       {0, 5, 0, "数学"},
                                                       "数学(剩5节)√(上午最后节与下午第一节冲突,建议不排)"},
                                           VerdictCase{"TeacherClashComesFirst",
                                                       {{"教师最多连上", "王芳", "", "1", "必须"}},
                                                       {{1, 1, 0, "数学"}},
                                                       {0, 1, 0, "数学"},
                                                       "数学(剩5节)×(重课)"},
                                           VerdictCase{"DoubleTwinOfferedFirst",
                                                       {{"连堂", "七年级(1)", "作文", "1", "必须"}},
                                                       {{0, 1, 0, "作文"}},
                                                       {0, 2, 0, "作文"},
                                                       "作文(剩1节)√",
                                                       true},
                                           VerdictCase{"DoublePreferredTwinToo",
                                                       {{"连堂", "七年级(1-2)", "作文", "1", "尽量"}},
                                                       {{0, 2, 0, "作文"}},
                                                       {0, 1, 0, "作文"},
                                                       "作文(剩1节)√",
                                                       true},
                                           VerdictCase{"DoubleNotBesideIsSameDay",
                                                       {{"连堂", "全校", "作文", "1", ""}},
                                                       {{0, 1, 0, "作文"}},
                                                       {0, 3, 0, "作文"},
                                                       "作文(剩1节)×(该科目该班该天己排课)"},
                                           VerdictCase{"DoubleNotAcrossNoon",
                                                       {{"连堂", "全校", "作文", "1", ""}},
                                                       {{0, 4, 0, "作文"}},
                                                       {0, 5, 0, "作文"},
                                                       "作文(剩1节)×(该科目该班该天己排课)"},
                                           VerdictCase{"DoubleOfAnotherClass",
                                                       {{"连堂", "七年级(2)", "作文", "1", ""}},
                                                       {{0, 1, 0, "作文"}},
                                                       {0, 2, 0, "作文"},
                                                       "作文(剩1节)×(该科目该班该天己排课)"},
                                           VerdictCase{"NoMoreDoublesThanAsked",
                                                       {{"连堂", "全校", "语文", "1", ""}},
                                                       {{0, 1, 0, "语文"}, {0, 2, 0, "语文"}, {0, 1, 1, "语文"}},
                                                       {0, 2, 1, "语文"},
                                                       "语文(剩3节)×(该科目该班该天己排课)"}),
                         [](const ::testing::TestParamInfo<VerdictCase>& info) {
                             // Names each instance after its case, so a failure names the rule
                             // case.
                             return std::string(info.param.name);
                         });

// Reuses the fixture's school and helpers for plain tests; GetParam is not used.
class LessonRuleUseTest : public LessonRuleVerdictTest {};

// The swap advice never offers an exchange that would put a second class in a room that holds one.
TEST_F(LessonRuleUseTest, SwapMarksLeaveOutAnExchangeThatFillsARoom)
{
    Place({0, 1, 1, "信息"});
    Place({0, 1, 0, "语文"});
    // Class 2's 信息 at Monday row 1 means that moving class 1's 信息 there would put two 七年级 classes
    // in the 信息 room at once.
    Place({1, 1, 0, "信息"});
    const ClassCell& chosen = Class(0).Cell(1, 1);
    const ClassCell& target = Class(0).Cell(1, 0);
    EXPECT_TRUE(sked::IsPartner(Class(0).SwapTargets(chosen).At(target)));
    SetRules({{"同时最多", "七年级", "信息", "1", "必须"}});
    // With a required cap of 1, that exchange gets no mark at all.
    EXPECT_EQ(Class(0).SwapTargets(chosen).At(target), sked::SwapMark::None);
    SetRules({{"同时最多", "七年级", "信息", "1", "尽量"}});
    // A preferred cap does not refuse it, and the exchange is offered again.
    EXPECT_TRUE(sked::IsPartner(Class(0).SwapTargets(chosen).At(target)));
}

// The teacher's window offers a class with the verdict of the rule that keeps it out, and not as a
// choice.
TEST_F(LessonRuleUseTest, TeacherOffersSayWhichRuleRefusesThem)
{
    SetRules({{"教师最多连上", "王芳", "", "2", "必须"}});
    Place({1, 1, 0, "数学"});
    // 王芳 now teaches class 2 at Monday rows 1 and 2.
    Place({1, 2, 0, "数学"});
    CTeacherTable* wang = School().FindTeacherTable("王芳");
    ASSERT_NE(wang, nullptr);
    wang->BuildProgressRecords();
    // The records are built and their counts updated after the placements, before any offer list
    // is made from them.
    wang->UpdatePlacedCounts();
    const auto offers = [&](int row) {
        wang->BuildOfferList(row, 0);
        Texts texts;
        for (const auto* record : wang->offeredRecords)
            texts.push_back(record->text + (record->refused ? " refused" : ""));
        return texts;
    };
    // Row 3 would make a run of three against a limit of 2, so both classes are still listed, each
    // with the verdict and marked refused.
    EXPECT_EQ(offers(3),
              (Texts{"七年级(1)班数学(剩5节)×(连上超过2节) refused", "七年级(2)班数学(剩3节)×(连上超过2节) refused"}));
    // Row 4 leaves row 3 free, so the run is broken and neither offer carries a verdict.
    EXPECT_EQ(offers(4), (Texts{"七年级(1)班数学(剩5节)", "七年级(2)班数学(剩3节)"}));
}

// The lessons left say which rule keeps them out, by its row of the sheet.
TEST_F(LessonRuleUseTest, UnplacedLessonsNameTheRulesRow)
{
    // Two rules: the preferred double on 作文 is sheet row 2, and the required 信息 cap is row 3,
    // which the unplaced reason must name.
    SetRules({{"连堂", "全校", "作文", "1", "尽量"}, {"同时最多", "七年级", "信息", "1", "必须"}});
    // Class 2 has 信息 in every regular period of Monday.
    for (int row = 1; row <= 7; ++row)
        Place({1, row, 0, row % 2 ? "信息" : "语文"});
    for (const UnplacedCourse& course : FindUnplacedLessons(School(), 0)) {
        if (course.table != &Class(0) || course.subject != "信息")
            continue;
        const auto reason = std::find_if(course.reasons.begin(), course.reasons.end(),
                                         [](const auto& entry) { return entry.first == "场地已满(排课规则第3行)"; });
        ASSERT_NE(reason, course.reasons.end()) << DescribeUnplaced(course);
        EXPECT_EQ(reason->second, 4);  // rows 1, 3, 5 and 7 of Monday
        // Stops at class 1's 信息; the FAIL below runs only if no such course is listed.
        return;
    }
    FAIL() << "class 1's 信息 is not listed";
}

// What `check` and the quality report say a timetable breaks, each rule by its row.
TEST_F(LessonRuleUseTest, BreachesAreCountedPerRuleRow)
{
    // Five rules on sheet rows 2 to 6. Rules with an empty strength are still counted in breaches.
    SetRules({{"连堂", "七年级(1)", "作文", "1", ""},
              {"同时最多", "七年级", "信息", "1", ""},
              {"教师每天最多", "王芳", "", "2", ""},
              {"教师最多连上", "全校", "", "1", "尽量"},
              {"上午优先", "七年级", "语文", "", ""}});
    Place({0, 1, 0, "作文"});
    Place({0, 3, 0, "作文"});  // not side by side: no double
    Place({0, 1, 1, "信息"});
    Place({1, 1, 1, "信息"});
    // Three 七年级 classes take 信息 together on Tuesday at row 1 against a cap of 1, which is 2
    // classes too many.
    Place({2, 1, 1, "信息"});
    Place({0, 2, 2, "数学"});
    // 王芳 teaches Wednesday rows 2 and 3 back to back, then row 6: 3 lessons against a day cap of
    // 2, and a run of 2 against a run cap of 1 starting at row 2.
    Place({1, 3, 2, "数学"});  // 王芳 three times on Wednesday, two in a row
    Place({0, 6, 2, "数学"});
    // Class index 2 of grade 0 is 七年级(3); its 语文 at row 6 is the afternoon lesson that the 上午优先
    // rule counts.
    Place({2, 6, 3, "语文"});  // an afternoon 语文
    std::vector<std::string> texts;
    for (const auto& breach : sked::lesson_rules::FindRuleBreaches(School(), -1))
        texts.push_back(sked::lesson_rules::BreachText(breach));
    const Texts expected = {
        "排课规则第2行 连堂 七年级(1) 作文 少1次连堂",   "排课规则第3行 同时最多 星期二第1节 多2个班",
        "排课规则第4行 教师每天最多 王芳 星期三 多1节",  "排课规则第5行 教师最多连上 王芳 星期三第2节起 多连上1节",
        "排课规则第6行 上午优先 七年级(3) 语文 下午1节",
    };
    EXPECT_EQ(texts, expected);
    // Per-rule counts follow the texts: the room rule counts its 2 extra classes, and each of the
    // others counts 1.
    EXPECT_EQ(sked::lesson_rules::BreachesPerRule(School(), -1), (std::vector<int>{1, 2, 1, 1, 1}));
}

// A grade's report counts a school-wide room's crowded times only where one of its classes is in
// the crowd.
TEST_F(LessonRuleUseTest, AGradeCountsOnlyTheCrowdsItIsIn)
{
    SchoolText text = ThreeClasses();
    text.grades = {{"七年级", 2}, {"八年级", 1}};
    // Adds a 八年级 row of hours so that the school can hold the second grade.
    text.hours += "八年级| |1|1|6|5|2|2\n";
    text.assignment =
        "年级|班级|语文|数学|信息|作文\n"
        "七年级|1|甲|王芳|信甲|张伟\n"
        "七年级|2|乙|王芳|信乙|张伟\n"
        "八年级|1|丙|赵敏|信丙|张伟\n";
    // Replaces the fixture's school; Class and School now read the new one.
    doc = BuildSchool(text);
    SetRules({{"同时最多", "全校", "信息", "1", ""}});
    Place({0, 1, 0, "信息"});
    Place({1, 1, 0, "信息"});
    PutLesson(School().ClassTable(1, 0)->Cell(2, 0), "信息");
    PutLesson(School().ClassTable(1, 0)->Cell(3, 0), "信息");
    PutLesson(School().ClassTable(1, 0)->Cell(3, 1), "信息");
    PutLesson(Class(0).Cell(3, 1), "信息");
    // Two crowds break the school-wide cap. The first is 七年级(1) and (2) at Monday row 1. The
    // second is 八年级(1) and 七年级(1) at Tuesday row 3. 八年级's Monday rows 2 and 3 are alone and do not
    // count.
    EXPECT_EQ(sked::lesson_rules::BreachesPerRule(School(), -1), std::vector<int>{2});
    EXPECT_EQ(sked::lesson_rules::BreachesPerRule(School(), 0), std::vector<int>{2});
    // Grade 0 is in both crowds and counts 2; grade 1 is only in the Tuesday crowd and counts 1.
    EXPECT_EQ(sked::lesson_rules::BreachesPerRule(School(), 1), std::vector<int>{1});

    // A grade's quality report lists the rules of its classes and of the teachers, no other.
    SetRules({{"同时最多", "八年级", "信息", "1", ""}, {"教师每天最多", "全校", "", "4", ""}});
    const auto words = [&](int grade) {
        Texts kinds;
        for (const QualityReport::RuleEntry& entry : ReportQuality(School(), grade).rules)
            kinds.push_back(LessonRuleWord(entry.rule->kind));
        return kinds;
    };
    // 七年级's report leaves out the room rule on 八年级, but the teacher rule appears in every grade's
    // report.
    EXPECT_EQ(words(0), Texts{"教师每天最多"});
    EXPECT_EQ(words(1), (Texts{"同时最多", "教师每天最多"}));
    EXPECT_EQ(words(-1), (Texts{"同时最多", "教师每天最多"}));
}

}  // namespace
