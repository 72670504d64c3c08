/*
 * Scores each soft "同时最多" rule cell by cell: a key packs a rule index and a cell as rule *
 * kMaxCellsPerWeek + slot, and its cost is how far the count of classes holding the rule's courses
 * there exceeds the limit. Touched and Delta reach the rules through the course's own atOnce list,
 * so a move only looks at the rules that name its course. Required rules share the key space,
 * because KeyCount sizes it for every rule, but AllKeys never marks them and Cost and Delta give
 * them 0.
 */
#pragma once

#include <algorithm>
#include <cstddef>

#include "CompletionProblem.h"
#include "RuleTally.h"

// Classes beyond a "尽量" 同时最多 rule's limit at one time: each class of its scope holding
// one of its courses beyond the limit costs. Keyed by rule and cell. Not shown in the quality
// figures: the breaches of each lesson rule are counted from the cells apart from the search.
struct AtOnceRule {
    static constexpr long kWeight = 1;
    static constexpr const char* kStage = "减少同时上课的班";
    static constexpr bool kWithPrevious = false;
    static constexpr bool kOfSchool = true;

    [[nodiscard]] static size_t KeyCount(const CCompletionProblem& problem)
    {
        return problem.lessonRules.anyAtOnceWish ? problem.lessonRules.atOnce.size() * sked::kMaxCellsPerWeek : 0;
    }
    template <class State, class Mark> static void AllKeys(const State& state, Mark&& mark)
    {
        const auto& rules = state.Problem().lessonRules.atOnce;
        if (!state.Problem().lessonRules.anyAtOnceWish)
            return;
        for (size_t rule = 0; rule < rules.size(); ++rule)
            if (!rules[rule].required)
                for (int slot = 0; slot < sked::kMaxCellsPerWeek; ++slot)
                    mark(Key(static_cast<int>(rule), slot));
    }
    template <class State, class Mark>
    [[gnu::noinline]] static void Touched(const State& state, int lesson, int slot, Mark&& mark)
    {
        for (const int rule : state.CourseData(state.CourseOf(lesson)).atOnce)
            if (!state.Problem().lessonRules.atOnce[static_cast<size_t>(rule)].required)
                mark(Key(rule, slot));
    }
    template <class State> [[nodiscard]] static long Cost(const State& state, size_t key)
    {
        const CompletionAtOnce& rule = state.Problem().lessonRules.atOnce[key / sked::kMaxCellsPerWeek];
        // Example: limit 2 with AtOnceCount 3 costs 1, and a count of 1 costs 0 because of the
        // clamp.
        return rule.required ? 0 : std::max(0, state.AtOnceCount(RuleOfKey(key), SlotOfKey(key)) - rule.limit);
    }
    template <class State> [[nodiscard, gnu::noinline]] static long Delta(const State& state, int lesson, int slot)
    {
        long delta = 0;
        for (const int rule : state.CourseData(state.CourseOf(lesson)).atOnce) {
            const CompletionAtOnce& data = state.Problem().lessonRules.atOnce[static_cast<size_t>(rule)];
            // A lesson added to a cell already at or over the limit raises the cost by one. With
            // limit 2 and count 2 the cost goes from 0 to 1, so Delta is 1. With count 1 it stays
            // 0.
            delta += !data.required && state.AtOnceCount(rule, slot) >= data.limit ? 1 : 0;
        }
        return delta;
    }
    template <class State> static void Report(const State&, size_t, RuleTally&) {}
    template <class State, class Out> static void Culprits(const State& state, size_t key, Out&& out)
    {
        // Every lesson the state lists for the rule in that cell is offered, whether or not the
        // cell is over its limit.
        for (const int lesson : state.AtOnceLessons(RuleOfKey(key), SlotOfKey(key)))
            out(lesson);
    }
    // Classes beyond the limit in cells the completion leaves.
    [[nodiscard]] static long LowerBound(const CCompletionProblem& problem)
    {
        // Cells that no move touches already cost this much. For example, fixed 3 against limit 2
        // adds 1 to the bound.
        long bound = 0;
        for (const CompletionAtOnce& rule : problem.lessonRules.atOnce)
            if (!rule.required)
                for (const int count : rule.fixed)
                    bound += std::max(0, count - rule.limit);
        return bound;
    }

private:
    [[nodiscard]] static size_t Key(int rule, int slot)
    {
        // The inverse of RuleOfKey and SlotOfKey: rule 2, slot 5 gives 2 * kMaxCellsPerWeek + 5.
        return static_cast<size_t>(rule) * sked::kMaxCellsPerWeek + static_cast<size_t>(slot);
    }
    [[nodiscard]] static int RuleOfKey(size_t key) { return static_cast<int>(key / sked::kMaxCellsPerWeek); }
    [[nodiscard]] static int SlotOfKey(size_t key) { return static_cast<int>(key % sked::kMaxCellsPerWeek); }
};
