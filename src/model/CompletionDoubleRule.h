#pragma once

#include <algorithm>
#include <cstddef>

#include "CompletionCourseDay.h"
#include "CompletionProblem.h"
#include "RuleTally.h"

// Double lessons a 连堂 rule asks for and the timetable lacks: per course of a class, the
// doubles wanted less the days holding one. Keyed by course. Two rules of one type: the
// "必须" rules' doubles come first of every soft rule (a double is two lessons, so no check of
// one lesson can build it: the search mends it to 0 before anything else, and places the
// second lesson of a course beside the first while doubles are wanted); the "尽量" rules' come
// after the rules the completion always had. Not shown in the quality figures: the breaches
// of each lesson rule are counted from the cells apart from the search.
template <bool kNeeded> struct DoubleLessonRule {
    static constexpr long kWeight = kNeeded ? 2000 : 1;
    static constexpr const char* kStage = kNeeded ? "安排连堂" : "尽量安排连堂";
    static constexpr bool kWithPrevious = false;
    static constexpr bool kOfSchool = true;

    [[nodiscard]] static int Wanted(const CompletionCourse& course)
    {
        return kNeeded ? course.doublesNeeded : course.doublesWished;
    }
    [[nodiscard]] static bool On(const CCompletionProblem& problem)
    {
        return kNeeded ? problem.lessonRules.anyDoubleNeed : problem.lessonRules.anyDoubleWish;
    }
    [[nodiscard]] static size_t KeyCount(const CCompletionProblem& problem)
    {
        return On(problem) ? problem.courses.size() : 0;
    }
    template <class State, class Mark> static void AllKeys(const State& state, Mark&& mark)
    {
        if (!On(state.Problem()))
            return;
        for (size_t course = 0; course < state.Problem().courses.size(); ++course)
            if (Wanted(state.Problem().courses[course]) > 0)
                mark(course);
    }
    template <class State, class Mark>
    [[gnu::noinline]] static void Touched(const State& state, int lesson, int, Mark&& mark)
    {
        const int course = state.CourseOf(lesson);
        if (Wanted(state.CourseData(course)) > 0)
            mark(static_cast<size_t>(course));
    }
    template <class State> [[nodiscard]] static long Cost(const State& state, size_t key)
    {
        const int wanted = Wanted(state.CourseData(static_cast<int>(key)));
        if (wanted == 0)
            return 0;
        return std::max(0, wanted - CourseWeekLessons::Of(state, static_cast<int>(key)).doubles);
    }
    // One less when the lesson makes a double on a day without one while doubles are wanted.
    template <class State> [[nodiscard, gnu::noinline]] static long Delta(const State& state, int lesson, int slot)
    {
        const int course = state.CourseOf(lesson);
        if (Wanted(state.CourseData(course)) == 0 || Cost(state, static_cast<size_t>(course)) == 0)
            return 0;
        const CCompletionProblem& problem = state.Problem();
        const RowMask rows = state.CourseRows(course, DayOf(slot));
        return !problem.HoldsDouble(rows) && problem.HoldsDouble(static_cast<RowMask>(rows | RowBit(RowOf(slot)))) ? -1
                                                                                                                   : 0;
    }
    template <class State> static void Report(const State&, size_t, RuleTally&) {}
    // The course's lessons on days without a double: each may go beside another.
    template <class State, class Out> static void Culprits(const State& state, size_t key, Out&& out)
    {
        const int course = static_cast<int>(key);
        for (int lesson : state.LessonsOfCourse(course))
            if (const int slot = state.SlotOfLesson(lesson);
                slot >= 0 && !state.Problem().HoldsDouble(state.CourseRows(course, DayOf(slot))))
                out(lesson);
    }
    // Doubles no timetable can make: more than the days with two cells side by side the course
    // may take, or than pairs of its lessons.
    [[nodiscard]] static long LowerBound(const CCompletionProblem& problem)
    {
        long bound = 0;
        for (size_t course = 0; course < problem.courses.size(); ++course)
            if (const int wanted = Wanted(problem.courses[course]); wanted > 0)
                bound += std::max(0, wanted - Possible(problem, static_cast<int>(course)));
        return bound;
    }

private:
    [[nodiscard]] static int Possible(const CCompletionProblem& problem, int course)
    {
        const CompletionCourse& data = problem.courses[static_cast<size_t>(course)];
        const auto& fixed = problem.classes[static_cast<size_t>(data.classIndex)].fixedCourse;
        int lessons = data.toPlace;
        int days = 0;
        for (int day = 0; day < problem.days; ++day) {
            RowMask usable = 0;
            for (int row = 0; row < sked::kMaxPeriodRows; ++row) {
                const auto slot = static_cast<size_t>(SlotOf(row, day));
                const bool held = fixed[slot] == course;
                lessons += held ? 1 : 0;
                if (held || data.allowed.test(slot))
                    usable = static_cast<RowMask>(usable | RowBit(row));
            }
            days += problem.HoldsDouble(usable) ? 1 : 0;
        }
        return std::min(days, lessons / 2);
    }
};

using DoubleNeedRule = DoubleLessonRule<true>;
using DoubleWishRule = DoubleLessonRule<false>;
