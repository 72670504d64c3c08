#pragma once

#include <bit>
#include <cstddef>

#include "CompletionProblem.h"
#include "CompletionRuleKeys.h"
#include "RuleTally.h"

// A teacher's free regular periods between the day's first and last lesson
// (空堂): time at school without a class. Keyed by teacher and day, over the
// lessons the teacher's timetable shows in any class. The user is shown the
// idle periods, and beside them each teacher's days with a lesson.
struct GapRule : TeacherDayKeys {
    static constexpr long kWeight = 1;
    static constexpr const char* kStage = "减少空堂";
    static constexpr bool kWithPrevious = false;

    template <class State, class Mark> static void Touched(const State& state, int lesson, int slot, Mark&& mark)
    {
        const CompletionCourse& course = state.CourseData(state.CourseOf(lesson));
        if (course.clashes)
            mark(Key(course.teacher, DayOf(slot)));
    }
    template <class State> [[nodiscard]] static long Cost(const State& state, size_t key)
    {
        return Day(state, TeacherOfKey(key), DayOfKey(key), -1).idle;
    }
    template <class State> [[nodiscard]] static long Delta(const State& state, int lesson, int slot)
    {
        const CompletionCourse& course = state.CourseData(state.CourseOf(lesson));
        if (!course.clashes)
            return 0;
        return Day(state, course.teacher, DayOf(slot), RowOf(slot)).idle -
               Day(state, course.teacher, DayOf(slot), -1).idle;
    }
    template <class State> static void Report(const State& state, size_t key, RuleTally& tally)
    {
        const int teacher = TeacherOfKey(key);
        const TeacherDay day = Day(state, teacher, DayOfKey(key), -1);
        tally.AddToTeacher(teacher, &TimetableQuality::idlePeriods, day.idle);
        tally.AddToTeacher(teacher, &TimetableQuality::teachingDays, day.lessons > 0 ? 1 : 0);
    }
    template <class State, class Out> static void Culprits(const State& state, size_t key, Out&& out)
    {
        LessonsOfDay(state, key, out);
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
        const int lessons = RowCount(rows);
        const int span = std::bit_width(rows) - std::countr_zero(rows);
        return {lessons, span - lessons};
    }
};
