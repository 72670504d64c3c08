#pragma once

#include <algorithm>
#include <cstddef>

#include "CompletionProblem.h"
#include "CompletionRuleKeys.h"
#include "RuleTally.h"

// A lesson of a course an 上午优先 rule would rather have in the morning, held in a regular
// row of the afternoon. Keyed by course and day. Not shown in the quality figures: the
// breaches of each lesson rule are counted from the cells apart from the search.
struct MorningRule : CourseDayKeys {
    static constexpr long kWeight = 1;
    static constexpr const char* kStage = "尽量排在上午";
    static constexpr bool kWithPrevious = false;
    static constexpr bool kOfSchool = true;

    [[nodiscard]] static size_t KeyCount(const CCompletionProblem& problem)
    {
        return problem.lessonRules.anyMorningWish ? CourseDayKeys::KeyCount(problem) : 0;
    }
    template <class State, class Mark> static void AllKeys(const State& state, Mark&& mark)
    {
        if (state.Problem().lessonRules.anyMorningWish)
            CourseDayKeys::AllKeys(state, mark);
    }
    template <class State, class Mark>
    [[gnu::noinline]] static void Touched(const State& state, int lesson, int slot, Mark&& mark)
    {
        const int course = state.CourseOf(lesson);
        if (state.CourseData(course).morningWished)
            mark(Key(course, DayOf(slot)));
    }
    template <class State> [[nodiscard]] static long Cost(const State& state, size_t key)
    {
        const int course = CourseOfKey(key);
        if (!state.CourseData(course).morningWished)
            return 0;
        return RowCount(static_cast<RowMask>(state.CourseRows(course, DayOfKey(key)) & Afternoon(state.Problem())));
    }
    template <class State> [[nodiscard, gnu::noinline]] static long Delta(const State& state, int lesson, int slot)
    {
        return state.CourseData(state.CourseOf(lesson)).morningWished &&
                       (Afternoon(state.Problem()) & RowBit(RowOf(slot))) != 0
                   ? 1
                   : 0;
    }
    template <class State> static void Report(const State&, size_t, RuleTally&) {}
    template <class State, class Out> static void Culprits(const State& state, size_t key, Out&& out)
    {
        const RowMask afternoon = Afternoon(state.Problem());
        for (int lesson : state.LessonsOfCourse(CourseOfKey(key)))
            if (const int slot = state.SlotOfLesson(lesson);
                slot >= 0 && DayOf(slot) == DayOfKey(key) && (afternoon & RowBit(RowOf(slot))) != 0)
                out(lesson);
    }
    // The afternoon lessons that stay, and the lessons beyond the morning cells a course may take.
    [[nodiscard]] static long LowerBound(const CCompletionProblem& problem)
    {
        const RowMask afternoon = Afternoon(problem);
        long bound = 0;
        for (size_t course = 0; course < problem.courses.size(); ++course) {
            const CompletionCourse& data = problem.courses[course];
            if (!data.morningWished)
                continue;
            const auto& fixed = problem.classes[static_cast<size_t>(data.classIndex)].fixedCourse;
            int mornings = 0;
            for (int slot = 0; slot < sked::kMaxCellsPerWeek; ++slot) {
                const bool late = (afternoon & RowBit(RowOf(slot))) != 0;
                bound += late && fixed[static_cast<size_t>(slot)] == static_cast<int>(course) ? 1 : 0;
                const bool early = (problem.RegularRows() & RowBit(RowOf(slot))) != 0 && !late;
                mornings += early && data.allowed.test(static_cast<size_t>(slot)) ? 1 : 0;
            }
            bound += std::max(0, data.toPlace - mornings);
        }
        return bound;
    }
    // The regular rows after the noon break.
    [[nodiscard]] static RowMask Afternoon(const CCompletionProblem& problem)
    {
        return static_cast<RowMask>(problem.RegularRows() & ~(RowBit(problem.morning) - 1));
    }
};
