#pragma once

#include <algorithm>
#include <bit>

#include "CompletionProblem.h"

// A day's rows as the teacher rules read them, the regular rows only.
struct TeacherDayRows {
    RowMask morningHalf = 0;  // the regular rows of each half of the day: a run never crosses the noon break
    RowMask afternoonHalf = 0;

    [[nodiscard]] static TeacherDayRows Of(const CCompletionProblem& problem)
    {
        const RowMask regular = problem.RegularRows();
        const auto morning = static_cast<RowMask>(regular & (RowBit(problem.morning) - 1));
        return {morning, static_cast<RowMask>(regular & ~morning)};
    }

    [[nodiscard]] static int DayExcess(RowMask rows, int most)
    {
        return most == CompletionTeacherLimits::kNone ? 0 : std::max(0, RowCount(rows) - most);
    }
    // Lessons beyond `most` in each run of lessons side by side.
    [[nodiscard]] int RunExcess(RowMask rows, int most) const
    {
        if (most == CompletionTeacherLimits::kNone)
            return 0;
        return HalfRunExcess(static_cast<RowMask>(rows & morningHalf), most) +
               HalfRunExcess(static_cast<RowMask>(rows & afternoonHalf), most);
    }

private:
    [[nodiscard]] static int HalfRunExcess(RowMask rows, int most)
    {
        int excess = 0;
        while (rows != 0) {
            const int first = std::countr_zero(rows);
            const int length = std::countr_one(static_cast<unsigned>(rows) >> first);
            excess += std::max(0, length - most);
            rows = static_cast<RowMask>(rows & ~(((1U << length) - 1) << first));
        }
        return excess;
    }
};
