#pragma once

#include <algorithm>
#include <cstddef>

#include "CompletionProblem.h"
#include "TimetableQuality.h"

// A subject's lessons of one day in a class: more than one costs, and more
// again unless the two stand side by side as a double lesson. Keyed by course
// and day. The user is shown the lessons beyond the first of a day and the
// days that are not one double lesson.
struct SpreadRule {
    static constexpr long kSplitCost = 1000;
    static constexpr long kRepeatCost = 100;

    [[nodiscard]] static size_t Key(int course, int day)
    {
        return static_cast<size_t>(course) * sked::kMaxDays + static_cast<size_t>(day);
    }
    [[nodiscard]] static size_t KeyCount(const CCompletionProblem& problem)
    {
        return problem.courses.size() * sked::kMaxDays;
    }
    template <class State, class Mark> static void AllKeys(const State& state, Mark&& mark)
    {
        for (size_t course = 0; course < state.Problem().courses.size(); ++course)
            for (int day = 0; day < state.Problem().days; ++day)
                mark(Key(static_cast<int>(course), day));
    }
    template <class State, class Mark> static void Touched(const State& state, int lesson, int slot, Mark&& mark)
    {
        const int course = state.CourseOf(lesson);
        if (!state.CourseData(course).selfStudy)
            mark(Key(course, DayOf(slot)));
    }
    template <class State> [[nodiscard]] static long Cost(const State& state, size_t key)
    {
        return DayCost(state, static_cast<int>(key / sked::kMaxDays), static_cast<int>(key % sked::kMaxDays), -1);
    }
    template <class State> [[nodiscard]] static long Delta(const State& state, int lesson, int slot)
    {
        const int course = state.CourseOf(lesson);
        return DayCost(state, course, DayOf(slot), RowOf(slot)) - DayCost(state, course, DayOf(slot), -1);
    }
    template <class State> static void Report(const State& state, size_t key, TimetableQuality& quality)
    {
        const DayLessons day =
            Count(state, static_cast<int>(key / sked::kMaxDays), static_cast<int>(key % sked::kMaxDays), -1);
        if (day.count <= 1)
            return;
        quality.sameDayRepeats += day.count - 1;
        quality.splitRepeats += day.count == 2 && day.runs == 1 ? 0 : 1;
    }

    // extraRow counts as holding the course too (-1: none).
    template <class State> [[nodiscard]] static long DayCost(const State& state, int course, int day, int extraRow)
    {
        const DayLessons lessons = Count(state, course, day, extraRow);
        if (lessons.count <= 1)
            return 0;
        return kRepeatCost * (lessons.count - 1) + kSplitCost * (lessons.runs - 1) +
               kSplitCost * std::max(0, lessons.count - 2);
    }

    // The course's lessons in the day's regular rows, and how many runs of rows side by side they make.
    struct DayLessons {
        int count = 0;
        int runs = 0;
    };
    template <class State> [[nodiscard]] static DayLessons Count(const State& state, int course, int day, int extraRow)
    {
        const CompletionCourse& data = state.CourseData(course);
        if (data.selfStudy)
            return {};
        const CCompletionProblem& problem = state.Problem();
        int count = 0;
        int runs = 0;
        bool previous = false;
        for (int row = problem.firstRegularRow; row < problem.endRegularRow; ++row) {
            const bool holds = row == extraRow || state.HoldsCourse(data.classIndex, SlotOf(row, day), course);
            if (holds) {
                ++count;
                if (!previous || !problem.SideBySide(row - 1))
                    ++runs;
            }
            previous = holds;
        }
        return {count, runs};
    }
};
