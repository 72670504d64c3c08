#pragma once

#include <cstddef>
#include <vector>

#include "CompletionProblem.h"
#include "CompletionRuleKeys.h"
#include "CompletionTeacherRows.h"
#include "RuleTally.h"

// A teacher beyond a "尽量" limit of a day: lessons in the regular rows of the day beyond
// 教师每天最多 (kDay), or lessons in a run within half a day beyond 教师最多连上. Each lesson
// beyond costs, once per rule binding the teacher. Keyed by teacher and day, over the lessons
// the teacher's timetable shows in any class, as the rules count them. Not shown in the
// quality figures: the breaches of each lesson rule are counted from the cells apart from the
// search.
template <bool kDay> struct TeacherLimitRule : TeacherDayKeys {
    static constexpr long kWeight = 1;
    static constexpr const char* kStage = kDay ? "减少教师一天的课" : "减少教师连上";
    static constexpr bool kWithPrevious = false;
    static constexpr bool kOfSchool = true;

    [[nodiscard]] static bool On(const CCompletionProblem& problem)
    {
        return kDay ? problem.lessonRules.anyDayWish : problem.lessonRules.anyRunWish;
    }
    [[nodiscard]] static const std::vector<int>& Wishes(const CCompletionProblem& problem, int teacher)
    {
        const CompletionTeacherLimits& limits = problem.lessonRules.teachers[static_cast<size_t>(teacher)];
        return kDay ? limits.dayWishes : limits.runWishes;
    }
    [[nodiscard]] static size_t KeyCount(const CCompletionProblem& problem)
    {
        return On(problem) ? TeacherDayKeys::KeyCount(problem) : 0;
    }
    template <class State, class Mark> static void AllKeys(const State& state, Mark&& mark)
    {
        if (On(state.Problem()))
            TeacherDayKeys::AllKeys(state, mark);
    }
    template <class State, class Mark>
    [[gnu::noinline]] static void Touched(const State& state, int lesson, int slot, Mark&& mark)
    {
        const CompletionCourse& course = state.CourseData(state.CourseOf(lesson));
        if (course.clashes && !Wishes(state.Problem(), course.teacher).empty())
            mark(Key(course.teacher, DayOf(slot)));
    }
    template <class State> [[nodiscard]] static long Cost(const State& state, size_t key)
    {
        const int teacher = TeacherOfKey(key);
        return Excess(state, teacher, state.TeacherRegularRows(teacher, DayOfKey(key)));
    }
    template <class State> [[nodiscard, gnu::noinline]] static long Delta(const State& state, int lesson, int slot)
    {
        const CompletionCourse& course = state.CourseData(state.CourseOf(lesson));
        if (!course.clashes || Wishes(state.Problem(), course.teacher).empty())
            return 0;
        const RowMask now = state.TeacherRegularRows(course.teacher, DayOf(slot));
        const auto then = static_cast<RowMask>((now | RowBit(RowOf(slot))) & state.Problem().RegularRows());
        return Excess(state, course.teacher, then) - Excess(state, course.teacher, now);
    }
    template <class State> static void Report(const State&, size_t, RuleTally&) {}
    template <class State, class Out> static void Culprits(const State& state, size_t key, Out&& out)
    {
        LessonsOfDay(state, key, out);
    }
    // What the cells the completion leaves cost on their own.
    [[nodiscard]] static long LowerBound(const CCompletionProblem& problem)
    {
        const TeacherDayRows halves = TeacherDayRows::Of(problem);
        long bound = 0;
        for (int teacher = 0; teacher < problem.TeacherCount(); ++teacher)
            for (int day = 0; day < problem.days; ++day) {
                RowMask rows = 0;
                for (int row = problem.firstRegularRow; row < problem.endRegularRow; ++row)
                    if (problem.teacherCells[static_cast<size_t>(teacher)].test(static_cast<size_t>(SlotOf(row, day))))
                        rows = static_cast<RowMask>(rows | RowBit(row));
                bound += Excess(problem, halves, teacher, rows);
            }
        return bound;
    }

private:
    template <class State> [[nodiscard]] static long Excess(const State& state, int teacher, RowMask rows)
    {
        return Excess(state.Problem(), state.DayHalves(), teacher, rows);
    }
    [[nodiscard]] static long Excess(const CCompletionProblem& problem, const TeacherDayRows& halves, int teacher,
                                     RowMask rows)
    {
        long excess = 0;
        for (const int most : Wishes(problem, teacher))
            excess += kDay ? TeacherDayRows::DayExcess(rows, most) : halves.RunExcess(rows, most);
        return excess;
    }
};

using TeacherDayRule = TeacherLimitRule<true>;
using TeacherRunRule = TeacherLimitRule<false>;
