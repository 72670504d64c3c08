#pragma once

#include <cstddef>

#include "CompletionCourseDay.h"
#include "CompletionRuleKeys.h"
#include "CompletionSplitRule.h"
#include "RuleTally.h"

// A subject more than once on a day of a class, a double lesson included:
// each lesson beyond the first of the day costs. Some are forced where a
// subject has more lessons than the week has days. Keyed by course and day.
// The user is shown the lessons beyond the first of a day.
//
// The double lessons a 连堂 rule asks for of a course are no repeats to the
// search: such a course's cost is counted over its week, under its key of the
// first day, the days holding a double (as many as asked for) each taking one
// repeat off. The user is still shown every lesson beyond the first of a day,
// as the quality figures always counted them.
struct RepeatRule : CourseDayKeys {
    static constexpr long kWeight = 100;
    static constexpr const char* kStage = "减少同一天重复";
    // Mended together with split repeats: a subject may pass through a split on its way to a
    // better spread.
    static constexpr bool kWithPrevious = true;

    template <class State, class Mark> static void Touched(const State& state, int lesson, int slot, Mark&& mark)
    {
        const int course = state.CourseOf(lesson);
        const CompletionCourse& data = state.CourseData(course);
        if (!data.selfStudy)
            mark(Key(course, data.DoublesWanted() > 0 ? 0 : DayOf(slot)));
    }
    template <class State> [[nodiscard]] static long Cost(const State& state, size_t key)
    {
        const int course = CourseOfKey(key);
        if (state.CourseData(course).DoublesWanted() > 0)
            return DayOfKey(key) == 0 ? WeekRepeats(state, course) : 0;
        return CourseDayLessons::Of(state, course, DayOfKey(key)).Repeats();
    }
    template <class State> [[nodiscard]] static long Delta(const State& state, int lesson, int slot)
    {
        const int course = state.CourseOf(lesson);
        if (state.CourseData(course).DoublesWanted() > 0)
            return WeekRepeats(state, course, slot) - WeekRepeats(state, course);
        return CourseDayLessons::Of(state, course, DayOf(slot), RowOf(slot)).Repeats() -
               CourseDayLessons::Of(state, course, DayOf(slot)).Repeats();
    }
    // The repeats of a course with doubles wanted, over its week (extraSlot as for
    // CourseWeekLessons). Out of line: the courses of most schools have none, and the common
    // path stays as small as it was.
    template <class State> [[gnu::noinline]] static long WeekRepeats(const State& state, int course, int extraSlot = -1)
    {
        return CourseWeekLessons::Of(state, course, extraSlot).RepeatsBeyond(state.CourseData(course).DoublesWanted());
    }
    template <class State> static void Report(const State& state, size_t key, RuleTally& tally)
    {
        const long repeats = CourseDayLessons::Of(state, CourseOfKey(key), DayOfKey(key)).Repeats();
        tally.AddToClass(state.CourseData(CourseOfKey(key)).classIndex, &TimetableQuality::sameDayRepeats, repeats);
    }
    // The lessons the search may move to mend the key.
    // Every lesson of a course with more repeats than its lessons force, whatever its day: a
    // lesson may have to make room on another day first. A forced double is left be.
    template <class State, class Out> static void Culprits(const State& state, size_t key, Out&& out)
    {
        const int course = CourseOfKey(key);
        long repeats = 0;
        if (state.CourseData(course).DoublesWanted() > 0)
            repeats = WeekRepeats(state, course);
        else
            for (int day = 0; day < state.Problem().days; ++day)
                repeats += CourseDayLessons::Of(state, course, day).Repeats();
        if (repeats <= state.SpreadBoundOf(course).repeatsBeyondDoubles)
            return;
        for (int lesson : state.LessonsOfCourse(course))
            if (state.SlotOfLesson(lesson) >= 0)
                out(lesson);
    }
    // The fewest repeats the user can be shown for the course.
    [[nodiscard]] static long Bound(const CCompletionProblem& problem, int course)
    {
        return CourseSpreadBound::Of(problem, course).repeats;
    }
    [[nodiscard]] static long LowerBound(const CCompletionProblem& problem)
    {
        long bound = 0;
        for (size_t course = 0; course < problem.courses.size(); ++course)
            bound += CourseSpreadBound::Of(problem, static_cast<int>(course)).repeatsBeyondDoubles;
        return bound;
    }
};
