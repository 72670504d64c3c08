#pragma once

#include <cstddef>

#include "CompletionCourseDay.h"
#include "CompletionRuleKeys.h"
#include "RuleTally.h"

// A subject twice on a day of a class and not as one double lesson (two
// lessons side by side, the noon break not between them): the worst a week
// can be spread. Keyed by course and day. The user is shown the days split.
struct SplitRule : CourseDayKeys {
    static constexpr long kWeight = 1000;  // how much a construction's guess weighs it
    static constexpr const char* kStage = "消除不相邻重复";
    static constexpr bool kWithPrevious = false;

    template <class State> [[nodiscard]] static long Cost(const State& state, size_t key)
    {
        return CourseDayLessons::Of(state, CourseOfKey(key), DayOfKey(key)).SplitCost();
    }
    template <class State> [[nodiscard]] static long Delta(const State& state, int lesson, int slot)
    {
        const int course = state.CourseOf(lesson);
        return CourseDayLessons::Of(state, course, DayOf(slot), RowOf(slot)).SplitCost() -
               CourseDayLessons::Of(state, course, DayOf(slot)).SplitCost();
    }
    template <class State> static void Report(const State& state, size_t key, RuleTally& tally)
    {
        if (CourseDayLessons::Of(state, CourseOfKey(key), DayOfKey(key)).IsSplit())
            tally.AddToClass(state.CourseData(CourseOfKey(key)).classIndex, &TimetableQuality::splitRepeats, 1);
    }
    // The lessons the search may move to mend the key: none when the course's days together
    // cost no more than they must.
    template <class State, class Out> static void Culprits(const State& state, size_t key, Out&& out)
    {
        const int course = CourseOfKey(key);
        long cost = 0;
        for (int day = 0; day < state.Problem().days; ++day)
            cost += CourseDayLessons::Of(state, course, day).SplitCost();
        if (cost > state.SpreadBoundOf(course).split)
            CourseLessonsOnDay(state, course, DayOfKey(key), out);
    }
    template <class State, class Out> static void CourseLessonsOnDay(const State& state, int course, int day, Out&& out)
    {
        for (int lesson : state.LessonsOfCourse(course))
            if (const int slot = state.SlotOfLesson(lesson); slot >= 0 && DayOf(slot) == day)
                out(lesson);
    }
    [[nodiscard]] static long Bound(const CCompletionProblem& problem, int course)
    {
        return CourseSpreadBound::Of(problem, course).split;
    }
    [[nodiscard]] static long LowerBound(const CCompletionProblem& problem)
    {
        long bound = 0;
        for (size_t course = 0; course < problem.courses.size(); ++course)
            bound += Bound(problem, static_cast<int>(course));
        return bound;
    }
};
