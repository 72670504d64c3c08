/*
 * Scores a limit on how many lessons a teacher gives in one day, and stays off while the problem's
 * `teacherDayLimit` is zero or less. Each key encodes a teacher and a day as `teacher *
 * sked::kMaxDays + day`. `Cost` scores a whole key from the current busy cells. `Delta` prices one
 * more lesson before it is placed. `Touched` marks the key a move changes, and only for courses
 * that clash.
 */
#pragma once

#include <cstddef>

#include "CompletionProblem.h"
#include "CompletionRuleKeys.h"
#include "RuleTally.h"

// An example of a rule added later, off unless the problem sets a limit: a
// teacher with more than `teacherDayLimit` lessons on one day costs for each
// lesson beyond it. Keyed by teacher and day.
struct TeacherDayRule : TeacherDayKeys {
    static constexpr long kCost = 1;
    static constexpr long kWeight = 1;
    static constexpr const char* kStage = "减少教师一天的课";
    static constexpr bool kWithPrevious = false;

    // The key space is strided by `sked::kMaxDays`, not by `problem.days`, so `Cost` can split a
    // key with `/` and `%`. Keys for days past `problem.days` exist but are never marked.
    [[nodiscard]] static size_t KeyCount(const CCompletionProblem& problem)
    {
        return problem.teacherDayLimit > 0 ? static_cast<size_t>(problem.TeacherCount()) * sked::kMaxDays : 0;
    }
    template <class State, class Mark> static void AllKeys(const State& state, Mark&& mark)
    {
        if (state.Problem().teacherDayLimit <= 0)
            return;
        for (int teacher = 0; teacher < state.Problem().TeacherCount(); ++teacher)
            for (int day = 0; day < state.Problem().days; ++day)
                mark(Key(teacher, day));
    }
    template <class State, class Mark> static void Touched(const State& state, int lesson, int slot, Mark&& mark)
    {
        const CompletionCourse& course = state.CourseData(state.CourseOf(lesson));
        if (state.Problem().teacherDayLimit > 0 && course.clashes)
            mark(Key(course.teacher, DayOf(slot)));
    }
    // For example, with a limit of 4 and 6 busy regular rows that day, `over` is 2 and the cost is
    // 2; with 3 busy rows the cost is 0.
    template <class State> [[nodiscard]] static long Cost(const State& state, size_t key)
    {
        const int over =
            Lessons(state, static_cast<int>(key / sked::kMaxDays), static_cast<int>(key % sked::kMaxDays)) -
            state.Problem().teacherDayLimit;
        return over > 0 ? over * kCost : 0;
    }
    // The added lesson costs `kCost` only when the day already has `teacherDayLimit` or more
    // lessons. With a limit of 4 and 4 lessons, a fifth costs 1; with 3 lessons, a fourth costs
    // nothing.
    template <class State> [[nodiscard]] static long Delta(const State& state, int lesson, int slot)
    {
        const CompletionCourse& course = state.CourseData(state.CourseOf(lesson));
        if (state.Problem().teacherDayLimit <= 0 || !course.clashes)
            return 0;
        return Lessons(state, course.teacher, DayOf(slot)) >= state.Problem().teacherDayLimit ? kCost : 0;
    }
    // No figure of its own in the quality report.
    template <class State> static void Report(const State&, size_t, RuleTally&) {}
    template <class State, class Out> static void Culprits(const State& state, size_t key, Out&& out)
    {
        LessonsOfDay(state, key, out);
    }
    [[nodiscard]] static long LowerBound(const CCompletionProblem&) { return 0; }
    // Counts only rows in [firstRegularRow, endRegularRow), so early and evening self-study rows
    // never count toward the limit.
    template <class State> [[nodiscard]] static int Lessons(const State& state, int teacher, int day)
    {
        int count = 0;
        for (int row = state.Problem().firstRegularRow; row < state.Problem().endRegularRow; ++row)
            count += state.TeacherBusy(teacher, SlotOf(row, day)) ? 1 : 0;
        return count;
    }
};
