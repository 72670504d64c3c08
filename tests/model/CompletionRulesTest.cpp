#include <gtest/gtest.h>

#include <random>
#include <string>

#include "CellWrites.h"
#include "CompletionProblem.h"
#include "CompletionState.h"
#include "LessonRules.h"
#include "SchoolSetUp.h"
#include "SchoolText.h"

namespace {

// A rule set straight into the school, as the sheet's reader would understand it; limits the
// reader would refuse (more than a teacher's week allows) are what these tests need.
LessonRule TeacherRule(LessonRuleKind kind, bool required, int count)
{
    LessonRule rule;
    rule.kind = kind;
    rule.required = required;
    rule.count = count;
    rule.everyTeacher = true;
    return rule;
}

LessonRule ClassRule(LessonRuleKind kind, bool required, int count, std::vector<std::string> courses)
{
    LessonRule rule;
    rule.kind = kind;
    rule.required = required;
    rule.count = count;
    rule.courses = std::move(courses);
    for (auto& grade : rule.classes)
        grade.fill(true);
    return rule;
}

// Every kind of lesson rule, some to keep, some to try to keep.
std::vector<LessonRule> EveryKindOfRule()
{
    return {
        ClassRule(LessonRuleKind::Double, true, 1, {"语文"}),
        ClassRule(LessonRuleKind::Double, false, 1, {"英语"}),
        ClassRule(LessonRuleKind::AtOnce, true, 2, {"体育"}),
        ClassRule(LessonRuleKind::AtOnce, false, 1, {"音乐", "英语"}),
        TeacherRule(LessonRuleKind::TeacherDay, true, 6),
        TeacherRule(LessonRuleKind::TeacherDay, false, 3),
        TeacherRule(LessonRuleKind::TeacherRun, true, 3),
        TeacherRule(LessonRuleKind::TeacherRun, false, 2),
        ClassRule(LessonRuleKind::Morning, false, 0, {"数学", "语文"}),
    };
}

// One grade of three classes; 王芳 teaches 数学 to all three (a progress
// group), 李强 英语 to two; rows 早, 1-4 (morning), 5-8 (afternoon), 晚.
SchoolText ThreeClasses()
{
    SchoolText text;
    text.grades = {{"七年级", 3}};
    text.hours =
        "年级|说明|起|止|早读|语文|数学|英语|体育|音乐|班会|晚自习\n"
        "七年级| |1|3|5|7|6|5|3|2|1|5\n";
    text.assignment =
        "年级|班级|早读|语文|数学|英语|体育|音乐|班会|晚自习\n"
        "七年级|1|张伟|张伟|王芳|李强|专门人|赵敏|张伟|张伟\n"
        "七年级|2|刘洋|刘洋|王芳|李强|专门人|赵敏|刘洋|刘洋\n"
        "七年级|3|陈静|陈静|王芳|孙丽|专门人|赵敏|陈静|陈静\n";
    return text;
}

// After random placements and removals the cost the state keeps by touched
// keys equals the cost worked out from nothing, and that of a state built
// afresh from the same lessons. Once without lesson rules, once with every
// kind; the hard rules' excess kept as lessons move stays at 0 as a fresh
// state counts it.
TEST(CompletionRules, IncrementalCostEqualsAFreshState)
{
    for (const bool withRules : {false, true}) {
        const auto doc = BuildSchool(ThreeClasses());
        if (withRules)
            SchoolOf(*doc).lessonRules.rules = EveryKindOfRule();
        CCompletionProblem problem(doc->School(), 0);
        ASSERT_FALSE(problem.progressGroups.empty());
        ASSERT_GT(problem.LessonCount(), 60) << "the classes' lessons are to place";
        CCompletionState state(problem);
        std::mt19937 random(7);
        const auto pick = [&random](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random); };
        for (int step = 1; step <= 3000; ++step) {
            const int lesson = pick(problem.LessonCount());
            if (state.SlotOfLesson(lesson) >= 0 && pick(4) == 0) {
                state.Unplace(lesson);
            } else {
                const int slot = pick(sked::kMaxCellsPerWeek);
                if (state.SlotOfLesson(lesson) < 0 && state.CanPlace(lesson, slot))
                    state.Place(lesson, slot);
            }
            if (step % 100 != 0)
                continue;
            ASSERT_EQ(state.SoftCost(), state.FreshSoftCost()) << "rules " << withRules << ", step " << step;
            CCompletionState fresh(problem);
            fresh.Restore(state.Assignment());
            ASSERT_EQ(fresh.SoftCost(), state.SoftCost()) << "rules " << withRules << ", step " << step;
            ASSERT_EQ(state.HardExcess(), 0) << "rules " << withRules << ", step " << step;
            ASSERT_EQ(fresh.HardExcess(), 0) << "rules " << withRules << ", step " << step;
        }
        EXPECT_NE(state.SoftCost(), SoftCosts{}) << "the random lessons break some soft rule";
        if (!withRules)
            continue;
        for (const size_t rule : {kRuleIndex<DoubleNeedRule>, kRuleIndex<DoubleWishRule>, kRuleIndex<TeacherDayRule>,
                                  kRuleIndex<MorningRule>})
            EXPECT_GT(state.SoftCost()[rule], 0) << "rule " << rule << " is counted";
    }
}

// The "尽量" 教师每天最多 rule counts a teacher's lessons beyond the limit on
// one day, and changes nothing while the school sets none.
TEST(CompletionRules, TeacherDayRuleCostsOnlyWhenALimitIsSet)
{
    const auto doc = BuildSchool(ThreeClasses());
    // 王芳: 数学 in all three classes on Monday, rows 1, 2 and 3 (no clash,
    // no repeat within a class).
    for (int c = 0; c < 3; ++c) {
        ClassCell& cell = SchoolOf(*doc).ClassTable(0, c)->Cell(1 + c, 0);
        PutLesson(cell, "数学");
    }
    const struct {
        int limit;
        long extra;
    } cases[] = {{0, 0}, {3, 0}, {2, 1}, {1, 2}};
    CCompletionProblem off(doc->School(), 0);
    CCompletionState without(off);
    for (const auto& c : cases) {
        SchoolOf(*doc).lessonRules.rules.clear();
        if (c.limit > 0)
            SchoolOf(*doc).lessonRules.rules = {TeacherRule(LessonRuleKind::TeacherDay, false, c.limit)};
        CCompletionProblem problem(doc->School(), 0);
        CCompletionState state(problem);
        constexpr size_t rule = kRuleIndex<TeacherDayRule>;
        EXPECT_EQ(state.SoftCost()[rule] - without.SoftCost()[rule], c.extra) << "limit " << c.limit;
    }
}

}  // namespace
