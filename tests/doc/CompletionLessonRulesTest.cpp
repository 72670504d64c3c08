// "完成排课" with the school's lesson rules: each "必须" rule the plain completion breaks on a
// small school is kept once the school sets it, each "尽量" rule lowers what it counts, and
// lessons that stay where they are while breaking a hard rule neither stop nor hang the
// search. Judged by the rules' own count of breaches from the cells, apart from the search.
#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <string>
#include <vector>

#include "CellWrites.h"
#include "LessonRuleCheck.h"
#include "SchoolSetUp.h"
#include "SchoolText.h"
#include "TimetableAudit.h"
#include "TimetableQuality.h"

namespace {

using RuleCells = std::array<std::string, 5>;

// One grade of four classes on five days, rows 早 1-4 | 5-7 晚: 24 regular lessons a class in
// 35 cells. 王芳 teaches 数学 to three classes (18 lessons), 赵敏 音乐 to all four; 体育 has
// no teacher of its own, so nothing keeps two classes from it at one time.
SchoolText FourClasses()
{
    SchoolText text;
    text.grades = {{"七年级", 4}};
    text.hours =
        "年级|说明|起|止|早读|语文|数学|英语|体育|音乐|班会|晚自习\n"
        "七年级| |1|4|5|7|6|5|3|2|1|5\n";
    text.assignment =
        "年级|班级|早读|语文|数学|英语|体育|音乐|班会|晚自习\n"
        "七年级|1|张伟|张伟|王芳|李强|专门人|赵敏|张伟|张伟\n"
        "七年级|2|刘洋|刘洋|王芳|李强|专门人|赵敏|刘洋|刘洋\n"
        "七年级|3|陈静|陈静|王芳|孙丽|专门人|赵敏|陈静|陈静\n"
        "七年级|4|黄河|黄河|郑华|孙丽|专门人|赵敏|黄河|黄河\n";
    return text;
}

std::unique_ptr<CSkedDoc> BuildFourClasses()
{
    auto doc = BuildSchool(FourClasses());
    doc->SetProgramFolder("/nonexistent-sked-school");
    return doc;
}

// The rows set as the school's rule sheet, every one understood.
void SetRules(CSkedDoc& doc, const std::vector<RuleCells>& rows)
{
    std::vector<LessonRuleRow> read;
    for (const RuleCells& cells : rows)
        read.push_back({static_cast<int>(read.size()) + 2, 1, cells});
    CSchool& school = SchoolOf(doc);
    school.lessonRules.Resolve(school, read);
    ASSERT_TRUE(school.lessonRules.problems.empty()) << school.lessonRules.problems.front().text;
    ASSERT_EQ(school.lessonRules.rules.size(), rows.size());
}

// What the rules count broken in the timetable as it is.
int Breaches(const CSkedDoc& doc)
{
    const std::vector<int> amounts = sked::lesson_rules::BreachesPerRule(doc.School(), -1);
    return std::accumulate(amounts.begin(), amounts.end(), 0);
}

CompletionOptions Quick()
{
    CompletionOptions options;
    options.seconds = 30;  // a bound only: the search on this school ends by itself
    return options;
}

void Complete(CSkedDoc& doc)
{
    const CompletionOutcome outcome = doc.CompleteTimetable(-1, Quick());
    EXPECT_FALSE(outcome.timedOut);
    EXPECT_EQ(outcome.unplaced, 0);
    EXPECT_EQ(LessonsLeft(doc.School()), 0);
    EXPECT_EQ(HardRuleBreaks(doc.School()), std::vector<std::string>{});
}

// The timetable the completion makes without the rule, measured by it; then with it.
struct Measured {
    int without = 0;
    int with = 0;
};

Measured CompleteWithAndWithout(const RuleCells& rule)
{
    Measured measured;
    const auto plain = BuildFourClasses();
    Complete(*plain);
    SetRules(*plain, {rule});
    measured.without = Breaches(*plain);
    const auto ruled = BuildFourClasses();
    SetRules(*ruled, {rule});
    Complete(*ruled);
    measured.with = Breaches(*ruled);
    return measured;
}

const RuleCells kRules[] = {
    {"同时最多", "七年级", "体育", "1", ""},
    {"教师每天最多", "赵敏", "", "2", ""},
    {"教师最多连上", "王芳", "", "2", ""},
    {"连堂", "七年级", "英语", "1", ""},
};

// Each hard rule: broken by the plain completion, kept with every lesson placed once set.
TEST(CompletionLessonRules, EveryHardRuleTheCompletionWouldBreakIsKept)
{
    for (RuleCells rule : kRules) {
        rule[4] = "必须";
        SCOPED_TRACE(rule[0]);
        const Measured measured = CompleteWithAndWithout(rule);
        EXPECT_GT(measured.without, 0) << "the plain completion breaks the rule";
        EXPECT_EQ(measured.with, 0);
    }
}

// Each soft rule lowers what it counts; 上午优先 too, which has no hard form.
TEST(CompletionLessonRules, EverySoftRuleLowersWhatItCounts)
{
    std::vector<RuleCells> rules(std::begin(kRules), std::end(kRules));
    rules.push_back({"上午优先", "全校", "语文 数学", "", ""});
    for (RuleCells rule : rules) {
        rule[4] = "尽量";
        SCOPED_TRACE(rule[0]);
        const Measured measured = CompleteWithAndWithout(rule);
        EXPECT_GT(measured.without, 0) << "the plain completion breaks the rule";
        EXPECT_LT(measured.with, measured.without);
    }
}

// The hard double lessons of 连堂 come first: every class gets its two doubles of 语文, and they
// are no same-day repeats the completion would undo.
TEST(CompletionLessonRules, RequiredDoubleLessonsAreMade)
{
    const auto doc = BuildFourClasses();
    SetRules(*doc, {{"连堂", "七年级", "语文 英语", "2", "必须"}});
    Complete(*doc);
    for (int c = 0; c < 4; ++c) {
        const CClassTable& table = *doc->School().ClassTable(0, c);
        EXPECT_EQ(sked::lesson_rules::DoubleLessons(table, "语文"), 2) << table.ClassName();
        EXPECT_EQ(sked::lesson_rules::DoubleLessons(table, "英语"), 2) << table.ClassName();
    }
    EXPECT_EQ(Breaches(*doc), 0);
    // The quality report counts the four doubles asked for among the repeats a class cannot
    // avoid, so it does not list a class as worse than the rules let it be.
    for (const QualityReport::Entry& entry : ReportQuality(doc->School(), -1).classes)
        EXPECT_GE(entry.figures.sameDayBound, 4) << entry.name;
}

// Locked lessons already beyond hard rules: 王芳 with five lessons on Monday, four in a row, two
// classes at 体育 at once. The completion places the rest without a further breach and ends
// by itself.
TEST(CompletionLessonRules, LockedLessonsBreakingAHardRuleNeitherStopNorHangIt)
{
    const auto doc = BuildFourClasses();
    const auto lock = [&](int classIndex, int row, int day, const char* subject) {
        ClassCell& cell = SchoolOf(*doc).ClassTable(0, classIndex)->Cell(row, day);
        PutLesson(cell, subject);
        PutLock(cell, true);
    };
    for (int row = 1; row <= 3; ++row)
        lock(row - 1, row, 0, "数学");
    lock(0, 4, 0, "数学");
    lock(1, 5, 0, "数学");
    lock(1, 5, 1, "体育");
    lock(2, 5, 1, "体育");
    SetRules(*doc, {{"教师每天最多", "王芳", "", "4", "必须"},
                    {"教师最多连上", "王芳", "", "3", "必须"},
                    {"同时最多", "七年级", "体育", "1", "必须"}});
    const int before = Breaches(*doc);
    ASSERT_EQ(before, 3) << "one lesson beyond each rule";
    Complete(*doc);
    EXPECT_EQ(Breaches(*doc), before);
}

// Lessons placed by hand (not locked) beyond a hard rule are the completion's to move: it moves
// them until the rule is kept.
TEST(CompletionLessonRules, HandPlacedLessonsBeyondAHardRuleAreMoved)
{
    const auto doc = BuildFourClasses();
    for (int c = 0; c < 4; ++c)
        PutLesson(SchoolOf(*doc).ClassTable(0, c)->Cell(1, 0), "体育");
    SetRules(*doc, {{"同时最多", "全校", "体育", "2", "必须"}});
    ASSERT_EQ(Breaches(*doc), 2);
    Complete(*doc);
    EXPECT_EQ(Breaches(*doc), 0);
}

// The search with rules ends by itself after the same work, so a seed gives one timetable.
TEST(CompletionLessonRules, TheSameSeedGivesTheSameTimetable)
{
    const std::vector<RuleCells> rules = {{"连堂", "全校", "语文", "1", "必须"},
                                          {"同时最多", "七年级", "体育", "1", "必须"},
                                          {"教师每天最多", "全校", "", "4", "尽量"},
                                          {"教师最多连上", "王芳", "", "2", "必须"},
                                          {"上午优先", "全校", "数学", "", "尽量"}};
    std::vector<std::string> first;
    for (int run = 0; run < 2; ++run) {
        const auto doc = BuildFourClasses();
        SetRules(*doc, rules);
        Complete(*doc);
        const std::vector<int> amounts = sked::lesson_rules::BreachesPerRule(doc->School(), -1);
        for (size_t rule = 0; rule < amounts.size(); ++rule) {
            if (doc->School().lessonRules.rules[rule].required) {
                EXPECT_EQ(amounts[rule], 0) << rules[rule][0];
            }
        }
        if (run == 0) {
            first = LessonList(doc->School());
        } else {
            EXPECT_EQ(LessonList(doc->School()), first);
        }
    }
}

}  // namespace
