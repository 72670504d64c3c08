#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "CompletionProblem.h"

// One class running ahead of a parallel class of the same teacher: pairs of
// classes of a progress group where one class's i-th lesson of the week comes
// before the other class has had i lessons (the placement check's
// teaching-progress conflict). Keyed by progress group; no quick delta.
struct ProgressRule {
    static constexpr long kProgressCost = 1;

    [[nodiscard]] static size_t KeyCount(const CCompletionProblem& problem) { return problem.progressGroups.size(); }
    template <class State, class Mark> static void AllKeys(const State& state, Mark&& mark)
    {
        for (size_t group = 0; group < state.Problem().progressGroups.size(); ++group)
            mark(group);
    }
    template <class State, class Mark> static void Touched(const State& state, int lesson, int /*slot*/, Mark&& mark)
    {
        const int group = state.CourseData(state.CourseOf(lesson)).progressGroup;
        if (group >= 0)
            mark(static_cast<size_t>(group));
    }
    template <class State> [[nodiscard]] static long Cost(const State& state, size_t key)
    {
        const ProgressGroup& data = state.Problem().progressGroups[key];
        auto& times = state.WorkingLists();  // reused: this runs for every move of a grouped lesson
        if (times.size() < data.members.size())
            times.resize(data.members.size());
        for (size_t i = 0; i < data.members.size(); ++i) {
            times[i] = data.members[i].fixedTimes;
            if (data.members[i].course >= 0)
                for (int lesson : state.LessonsOfCourse(data.members[i].course))
                    if (const int slot = state.SlotOfLesson(lesson); slot >= 0)
                        times[i].push_back(CCompletionProblem::TimeOf(slot));
            std::sort(times[i].begin(), times[i].end());
        }
        long conflicts = 0;
        for (size_t a = 0; a < data.members.size(); ++a)
            for (size_t b = 0; b < data.members.size(); ++b) {
                if (a == b)
                    continue;
                for (size_t i = 1; i < times[a].size(); ++i)
                    if (times[b].size() < i || times[b][i - 1] > times[a][i])
                        ++conflicts;
            }
        return conflicts * kProgressCost;
    }
    template <class State> [[nodiscard]] static long Delta(const State&, int, int) { return 0; }
};
