#pragma once

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <vector>

// The soft rules of the completion. Each is one type in a file of its own
// with static members only, so the search calls them directly, without
// virtual dispatch in its inner loop:
//
//   static size_t KeyCount(const CCompletionProblem&);
//       how many keys its costs are kept under (0: the rule is off);
//   template <class State, class Mark> static void AllKeys(const State&, Mark&& mark);
//       marks every key whose cost may be other than 0;
//   template <class State, class Mark> static void Touched(const State&, int lesson, int slot, Mark&& mark);
//       marks the keys a lesson coming into or leaving the cell may change;
//   template <class State> static long Cost(const State&, size_t key);
//       the cost of one key as the lessons are now;
//   template <class State> static long Delta(const State&, int lesson, int slot);
//       a quick guess of the change if the lesson went into the free cell (0 when it cannot tell).
//
// The state keeps each rule's costs by key and works out again only the keys
// its moves touched. A new rule is one new file and one entry in the list below.
#include "CompletionNoonRule.h"
#include "CompletionProgressRule.h"
#include "CompletionSpreadRule.h"
#include "CompletionTeacherDayRule.h"

template <class... Rules> struct CompletionRuleList {};

// In their order of importance (the costs say how much each weighs).
using CompletionRules = CompletionRuleList<SpreadRule, NoonRule, ProgressRule, TeacherDayRule>;

// One rule's cached costs and the keys to work out again.
template <class Rule> struct CompletionRuleCache {
    using RuleType = Rule;
    std::vector<long> cost;
    std::vector<int> dirty;
    std::vector<std::uint8_t> isDirty;

    void Mark(size_t key)
    {
        if (isDirty[key])
            return;
        isDirty[key] = 1;
        dirty.push_back(static_cast<int>(key));
    }
};

template <class List> struct CompletionRuleCaches;
template <class... Rules> struct CompletionRuleCaches<CompletionRuleList<Rules...>> {
    using Type = std::tuple<CompletionRuleCache<Rules>...>;
};
