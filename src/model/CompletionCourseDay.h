#pragma once

#include <algorithm>
#include <bit>

#include "CompletionProblem.h"

// A subject's lessons on one day of a class, as the rules of its spread over
// the week read them: how many lie in the day's regular rows, and in how many
// runs of rows side by side (the noon break parts two runs).
struct CourseDayLessons {
    int count = 0;
    int runs = 0;

    // extraRow counts as holding the course too (-1: none). Self-study counts nothing: it
    // may fill every day. Always inline: the spread rules ask it for nearly every move and
    // every guess, and a few bit operations cost less than the call.
    template <class State>
    [[nodiscard, gnu::always_inline]] static CourseDayLessons Of(const State& state, int course, int day,
                                                                 int extraRow = -1)
    {
        if (state.CourseData(course).selfStudy)
            return {};
        const CCompletionProblem& problem = state.Problem();
        RowMask rows = state.CourseRows(course, day);
        if (extraRow >= 0)
            rows |= RowBit(extraRow);
        rows &= problem.RegularRows();
        // A row starts a run unless the row above holds the course too and no noon break parts them.
        const auto joined = static_cast<RowMask>((rows << 1) & ~RowBit(problem.morning));
        const auto starts = static_cast<RowMask>(rows & ~joined);
        return {RowCount(rows), RowCount(starts)};
    }

    // More than one lesson and not one double lesson: the worst the spread can be.
    [[nodiscard]] bool IsSplit() const { return count > 1 && !(count == 2 && runs == 1); }
    // What the split rule costs: a run beyond the first, and a lesson beyond a double.
    [[nodiscard]] long SplitCost() const { return count <= 1 ? 0 : (runs - 1) + (count > 2 ? count - 2 : 0); }
    [[nodiscard]] long Repeats() const { return count > 1 ? count - 1 : 0; }
};

// A subject's lessons over the week of a class, for the rules a double lesson asked for by a
// 连堂 rule changes: such a double counts as one lesson, not as a repeat.
struct CourseWeekLessons {
    long repeats = 0;  // lessons beyond the first of each day
    int doubles = 0;   // days holding a double lesson

    // extraSlot counts as holding the course too (-1: none).
    template <class State> [[nodiscard]] static CourseWeekLessons Of(const State& state, int course, int extraSlot = -1)
    {
        const CCompletionProblem& problem = state.Problem();
        CourseWeekLessons week;
        for (int day = 0; day < problem.days; ++day) {
            RowMask rows = state.CourseRows(course, day);
            if (extraSlot >= 0 && DayOf(extraSlot) == day)
                rows = static_cast<RowMask>(rows | RowBit(RowOf(extraSlot)));
            rows = static_cast<RowMask>(rows & problem.RegularRows());
            week.repeats += std::max(0, RowCount(rows) - 1);
            week.doubles += problem.HoldsDouble(rows) ? 1 : 0;
        }
        return week;
    }
    // The repeats the repeat rule counts, the doubles wanted taken off.
    [[nodiscard]] long RepeatsBeyond(int wantedDoubles) const { return repeats - std::min(doubles, wantedDoubles); }
};

// The least the spread rules can cost a course whatever the search does. A lesson added to a
// day never spreads it better, so what the lessons that stay cost on their own is a bound;
// beyond it, lessons more than the days that may take one repeat, and lessons more than two
// a day are split.
struct CourseSpreadBound {
    long split = 0;
    long repeats = 0;               // as the quality figures count them, a double lesson as one
    long repeatsBeyondDoubles = 0;  // as the search counts them (RepeatRule)

    [[nodiscard]] static CourseSpreadBound Of(const CCompletionProblem& problem, int course)
    {
        const CompletionCourse& data = problem.courses[static_cast<size_t>(course)];
        if (data.selfStudy)
            return {};
        const FixedLessons fixed{problem};
        CourseSpreadBound bound;
        long fixedRepeats = 0;
        int lessons = data.toPlace;
        int freeDays = 0;  // days that may take a lesson and hold none that stays
        int usableDays = 0;
        for (int day = 0; day < problem.days; ++day) {
            const CourseDayLessons staying = CourseDayLessons::Of(fixed, course, day);
            bound.split += staying.SplitCost();
            fixedRepeats += staying.Repeats();
            lessons += staying.count;
            const bool allowed = AllowedOn(data, problem, day);
            freeDays += allowed && staying.count == 0 ? 1 : 0;
            usableDays += allowed || staying.count > 0 ? 1 : 0;
        }
        bound.repeats = fixedRepeats + std::max(0, data.toPlace - freeDays);
        bound.split = std::max<long>(bound.split, std::max(0, lessons - 2 * usableDays));
        // The search counts a double lesson a 连堂 rule asks for as no repeat: each takes one
        // off, at most.
        bound.repeatsBeyondDoubles = std::max(0L, bound.repeats - data.DoublesWanted());
        // Each double lesson asked for is a repeat the user is shown, so a course that has them
        // is not listed as worse than it can be.
        bound.repeats = std::max<long>(bound.repeats, data.DoublesWanted());
        return bound;
    }

private:
    // The cells as the lessons that stay hold them, read as a state.
    struct FixedLessons {
        const CCompletionProblem& problem;
        [[nodiscard]] const CCompletionProblem& Problem() const { return problem; }
        [[nodiscard]] const CompletionCourse& CourseData(int course) const
        {
            return problem.courses[static_cast<size_t>(course)];
        }
        [[nodiscard]] RowMask CourseRows(int course, int day) const
        {
            const auto& fixed = problem.classes[static_cast<size_t>(CourseData(course).classIndex)].fixedCourse;
            RowMask rows = 0;
            for (int row = 0; row < sked::kMaxPeriodRows; ++row)
                if (fixed[static_cast<size_t>(SlotOf(row, day))] == course)
                    rows |= RowBit(row);
            return rows;
        }
    };
    [[nodiscard]] static bool AllowedOn(const CompletionCourse& data, const CCompletionProblem& problem, int day)
    {
        for (int row = problem.firstRegularRow; row < problem.endRegularRow; ++row)
            if (data.allowed.test(static_cast<size_t>(SlotOf(row, day))))
                return true;
        return false;
    }
};
