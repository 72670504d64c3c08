#pragma once

#include <cstddef>

#include "CompletionProblem.h"

// How the rules key their costs. A rule derives from one of these and keeps only what is its own.

// Per course and day of its class: the rules of a subject's spread over the week. A lesson
// touches its course's day, self-study none (it may fill every day).
struct CourseDayKeys {
    [[nodiscard]] static size_t Key(int course, int day)
    {
        return static_cast<size_t>(course) * sked::kMaxDays + static_cast<size_t>(day);
    }
    [[nodiscard]] static int CourseOfKey(size_t key) { return static_cast<int>(key / sked::kMaxDays); }
    [[nodiscard]] static int DayOfKey(size_t key) { return static_cast<int>(key % sked::kMaxDays); }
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
};

// Per teacher and day: the rules of a teacher's day.
struct TeacherDayKeys {
    [[nodiscard]] static size_t Key(int teacher, int day)
    {
        return static_cast<size_t>(teacher) * sked::kMaxDays + static_cast<size_t>(day);
    }
    [[nodiscard]] static int TeacherOfKey(size_t key) { return static_cast<int>(key / sked::kMaxDays); }
    [[nodiscard]] static int DayOfKey(size_t key) { return static_cast<int>(key % sked::kMaxDays); }
    [[nodiscard]] static size_t KeyCount(const CCompletionProblem& problem)
    {
        return static_cast<size_t>(problem.TeacherCount()) * sked::kMaxDays;
    }
    template <class State, class Mark> static void AllKeys(const State& state, Mark&& mark)
    {
        for (int teacher = 0; teacher < state.Problem().TeacherCount(); ++teacher)
            for (int day = 0; day < state.Problem().days; ++day)
                mark(Key(teacher, day));
    }
    // The teacher's lessons of the completion in the day's regular rows.
    template <class State, class Out> static void LessonsOfDay(const State& state, size_t key, Out&& out)
    {
        for (int row = state.Problem().firstRegularRow; row < state.Problem().endRegularRow; ++row)
            if (const int lesson = state.TeacherLesson(TeacherOfKey(key), SlotOf(row, DayOfKey(key))); lesson >= 0)
                out(lesson);
    }
};
