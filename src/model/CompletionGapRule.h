#pragma once

#include <bit>
#include <cstddef>

#include "CompletionProblem.h"
#include "QualityTally.h"

// A teacher's free regular periods between the day's first and last lesson
// (空堂): time at school without a class. Keyed by teacher and day, over the
// lessons the teacher's timetable shows in any class. The user is shown the
// idle periods, and beside them each teacher's days with a lesson.
struct GapRule {
    static constexpr long kWeight = 1;
    static constexpr const char* kStage = "减少空堂";
    static constexpr bool kWithPrevious = false;

    [[nodiscard]] static size_t Key(int teacher, int day)
    {
        return static_cast<size_t>(teacher) * sked::kMaxDays + static_cast<size_t>(day);
    }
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
    template <class State, class Mark> static void Touched(const State& state, int lesson, int slot, Mark&& mark)
    {
        const CompletionCourse& course = state.CourseData(state.CourseOf(lesson));
        if (course.clashes)
            mark(Key(course.teacher, DayOf(slot)));
    }
    template <class State> [[nodiscard]] static long Cost(const State& state, size_t key)
    {
        return Day(state, static_cast<int>(key / sked::kMaxDays), static_cast<int>(key % sked::kMaxDays), -1).idle;
    }
    template <class State> [[nodiscard]] static long Delta(const State& state, int lesson, int slot)
    {
        const CompletionCourse& course = state.CourseData(state.CourseOf(lesson));
        if (!course.clashes)
            return 0;
        return Day(state, course.teacher, DayOf(slot), RowOf(slot)).idle -
               Day(state, course.teacher, DayOf(slot), -1).idle;
    }
    template <class State> static void Report(const State& state, size_t key, QualityTally& tally)
    {
        const auto teacher = static_cast<int>(key / sked::kMaxDays);
        const TeacherDay day = Day(state, teacher, static_cast<int>(key % sked::kMaxDays), -1);
        tally.AddToTeacher(teacher, &TimetableQuality::idlePeriods, day.idle);
        tally.AddToTeacher(teacher, &TimetableQuality::teachingDays, day.lessons > 0 ? 1 : 0);
    }
    template <class State, class Out> static void Culprits(const State& state, size_t key, Out&& out)
    {
        const auto teacher = static_cast<int>(key / sked::kMaxDays);
        const auto day = static_cast<int>(key % sked::kMaxDays);
        for (int row = state.Problem().firstRegularRow; row < state.Problem().endRegularRow; ++row)
            if (const int lesson = state.TeacherLesson(teacher, SlotOf(row, day)); lesson >= 0)
                out(lesson);
    }
    [[nodiscard]] static long LowerBound(const CCompletionProblem&) { return 0; }

    struct TeacherDay {
        int lessons = 0;
        int idle = 0;
    };
    // extraRow counts as a lesson too (-1: none).
    template <class State> [[nodiscard]] static TeacherDay Day(const State& state, int teacher, int day, int extraRow)
    {
        RowMask rows = state.TeacherShownRows(teacher, day);
        if (extraRow >= 0)
            rows |= RowBit(extraRow);
        rows &= state.Problem().RegularRows();
        if (rows == 0)
            return {};
        const int lessons = std::popcount(rows);
        const int span = std::bit_width(rows) - std::countr_zero(rows);
        return {lessons, span - lessons};
    }
};
