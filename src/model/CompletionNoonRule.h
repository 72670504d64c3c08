#pragma once

#include <cstddef>
#include <optional>

#include "CompletionProblem.h"
#include "CompletionRuleKeys.h"
#include "RuleTally.h"
#include "SchoolRules.h"

// A teacher with lessons on both sides of the noon break on one day: allowed,
// not advised. Keyed by teacher and day; only when the rows on both sides of
// the break are regular rows.
//
// The user is shown the teacher-days where one side of the break is a lesson
// in the classes measured and the other a lesson anywhere in the school, as
// the teacher's own timetable shows them (supervised self-study included).
// The cost leaves out self-study, which may be supervised in several classes
// at once; when both lessons are outside the classes worked on it cannot
// change, so the search is steered the same.
struct NoonRule : TeacherDayKeys {
    static constexpr long kWeight = 10;
    static constexpr const char* kStage = "减少午间连堂";
    static constexpr bool kWithPrevious = false;

    // The row across the break from a regular row next to it.
    [[nodiscard]] static std::optional<int> Across(const CCompletionProblem& problem, int row)
    {
        if (problem.morning - 1 < problem.firstRegularRow || problem.morning >= problem.endRegularRow)
            return std::nullopt;
        return sked::rules::NoonNeighbour(problem.morning, row);
    }
    template <class State, class Mark> static void Touched(const State& state, int lesson, int slot, Mark&& mark)
    {
        const CompletionCourse& course = state.CourseData(state.CourseOf(lesson));
        if (course.clashes && Across(state.Problem(), RowOf(slot)))
            mark(Key(course.teacher, DayOf(slot)));
    }
    template <class State> [[nodiscard]] static long Cost(const State& state, size_t key)
    {
        const CCompletionProblem& problem = state.Problem();
        const auto teacher = static_cast<int>(key / sked::kMaxDays);
        const auto day = static_cast<int>(key % sked::kMaxDays);
        if (!Across(problem, problem.morning))
            return 0;
        return state.TeacherBusy(teacher, SlotOf(problem.morning - 1, day)) &&
                       state.TeacherBusy(teacher, SlotOf(problem.morning, day))
                   ? 1
                   : 0;
    }
    template <class State> [[nodiscard]] static long Delta(const State& state, int lesson, int slot)
    {
        return BreaksAt(state, state.CourseOf(lesson), slot) ? 1 : 0;
    }
    template <class State> static void Report(const State& state, size_t key, RuleTally& tally)
    {
        const CCompletionProblem& problem = state.Problem();
        if (!Across(problem, problem.morning))
            return;
        const auto teacher = static_cast<int>(key / sked::kMaxDays);
        const auto day = static_cast<int>(key % sked::kMaxDays);
        const int before = SlotOf(problem.morning - 1, day);
        const int after = SlotOf(problem.morning, day);
        if ((state.TeacherShown(teacher, before, true) && state.TeacherShown(teacher, after, false)) ||
            (state.TeacherShown(teacher, after, true) && state.TeacherShown(teacher, before, false)))
            tally.AddToTeacher(teacher, &TimetableQuality::noonWarnings, 1);
    }
    template <class State, class Out> static void Culprits(const State& state, size_t key, Out&& out)
    {
        const CCompletionProblem& problem = state.Problem();
        const auto teacher = static_cast<int>(key / sked::kMaxDays);
        const auto day = static_cast<int>(key % sked::kMaxDays);
        for (const int row : {problem.morning - 1, problem.morning})
            if (const int lesson = state.TeacherLesson(teacher, SlotOf(row, day)); lesson >= 0)
                out(lesson);
    }
    // Teacher-days with lessons that stay on both sides of the break.
    [[nodiscard]] static long LowerBound(const CCompletionProblem& problem)
    {
        if (!Across(problem, problem.morning))
            return 0;
        long bound = 0;
        for (const SlotSet& fixed : problem.teacherFixed)
            for (int day = 0; day < problem.days; ++day)
                bound += fixed.test(static_cast<size_t>(SlotOf(problem.morning - 1, day))) &&
                                 fixed.test(static_cast<size_t>(SlotOf(problem.morning, day)))
                             ? 1
                             : 0;
        return bound;
    }
    // Whether a lesson of the course in the cell has its teacher busy across the break.
    template <class State> [[nodiscard]] static bool BreaksAt(const State& state, int course, int slot)
    {
        const CompletionCourse& data = state.CourseData(course);
        if (!data.clashes)
            return false;
        const std::optional<int> other = Across(state.Problem(), RowOf(slot));
        return other && state.TeacherBusy(data.teacher, SlotOf(*other, DayOf(slot)));
    }
};
