#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <vector>

#include "CompletionProblem.h"
#include "RuleTally.h"

// One class running ahead of a parallel class of the same teacher: pairs of
// classes of a progress group where one class's i-th lesson of the week comes
// before the other class has had i lessons (the placement check's
// teaching-progress conflict). Keyed by progress group; no quick delta.
// The user is shown, as the placement check judges one lesson, the lessons in
// regular rows of the classes measured that came when a parallel class had
// had fewer lessons of the subject; the cost counts the pairs of classes out
// of step at each lesson, which weighs a lesson ahead of two classes twice.
struct ProgressRule {
    static constexpr long kWeight = 1;
    static constexpr const char* kStage = "调整教学进度";
    static constexpr bool kWithPrevious = false;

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
        const auto& times = MemberTimes(state, data);
        long conflicts = 0;
        for (size_t a = 0; a < data.members.size(); ++a)
            for (size_t b = 0; b < data.members.size(); ++b) {
                if (a == b)
                    continue;
                for (size_t i = 1; i < times[a].size(); ++i)
                    if (times[b].size() < i || times[b][i - 1] > times[a][i])
                        ++conflicts;
            }
        return conflicts;
    }
    template <class State> [[nodiscard]] static long Delta(const State&, int, int) { return 0; }
    template <class State> static void Report(const State& state, size_t key, RuleTally& tally)
    {
        const CCompletionProblem& problem = state.Problem();
        const ProgressGroup& data = problem.progressGroups[key];
        const auto& times = MemberTimes(state, data);
        std::vector<int> own;
        for (const int course : data.courses) {
            own.clear();
            for (int slot = 0; slot < sked::kMaxCellsPerWeek; ++slot)
                if (state.HoldsCourse(state.CourseData(course).classIndex, slot, course))
                    own.push_back(CCompletionProblem::TimeOf(slot));
            std::sort(own.begin(), own.end());
            for (size_t before = 0; before < own.size(); ++before) {
                const int row = own[before] % sked::kMaxPeriodRows;
                if (row < problem.firstRegularRow || row >= problem.endRegularRow)
                    continue;
                // The class's own entry among the members never has fewer lessons before.
                for (size_t b = 0; b < data.members.size(); ++b) {
                    const auto& other = times[b];
                    if (std::lower_bound(other.begin(), other.end(), own[before]) - other.begin() <
                        static_cast<std::ptrdiff_t>(before)) {
                        tally.AddToClass(state.CourseData(course).classIndex, &TimetableQuality::progressConflicts, 1);
                        break;
                    }
                }
            }
        }
    }
    template <class State, class Out> static void Culprits(const State& state, size_t key, Out&& out)
    {
        for (const int course : state.Problem().progressGroups[key].courses)
            for (int lesson : state.LessonsOfCourse(course))
                if (state.SlotOfLesson(lesson) >= 0)
                    out(lesson);
    }
    [[nodiscard]] static long LowerBound(const CCompletionProblem&) { return 0; }
    // Each member's lessons of the subject as times in their order, in lists reused from one
    // call to the next: this runs for every move of a grouped lesson. A member the completion
    // works on has all its lessons, those that stay too, in the state's rows of the course.
    template <class State>
    [[nodiscard]] static const std::vector<std::vector<int>>& MemberTimes(const State& state, const ProgressGroup& data)
    {
        auto& times = state.WorkingLists();
        if (times.size() < data.members.size())
            times.resize(data.members.size());
        for (size_t i = 0; i < data.members.size(); ++i) {
            const ProgressGroup::Member& member = data.members[i];
            if (member.course < 0) {
                times[i] = member.fixedTimes;
                continue;
            }
            times[i].clear();
            for (int day = 0; day < state.Problem().days; ++day)
                for (auto rows = static_cast<unsigned>(state.CourseRows(member.course, day)); rows != 0;
                     rows &= rows - 1)
                    times[i].push_back(day * sked::kMaxPeriodRows + std::countr_zero(rows));
        }
        return times;
    }
};
