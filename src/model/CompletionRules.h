#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <vector>

// The soft rules of the completion. Each is one type in a file of its own
// with static members only, so the search calls them directly, without
// virtual dispatch in its inner loop:
//
//   static constexpr long kWeight;  how much a quick guess of its change weighs beside the others';
//   static constexpr const char* kStage;  what the search says it does while mending it;
//   static constexpr bool kWithPrevious;  whether the rule before it is mended with it, the two
//       weighed together, so that one may get worse for a while to mend the other;
//   static constexpr bool kOfSchool;  (optional) true for a rule of the school's rule sheet: the
//       state never asks it while the school sets no lesson rule, its quick guesses and
//       touches are out of line, so the rules every timetable has go as fast as without it;
//   static size_t KeyCount(const CCompletionProblem&);
//       how many keys its costs are kept under (0: the rule is off);
//   template <class State, class Mark> static void AllKeys(const State&, Mark&& mark);
//       marks every key whose cost may be other than 0;
//   template <class State, class Mark> static void Touched(const State&, int lesson, int slot, Mark&& mark);
//       marks the keys a lesson coming into or leaving the cell may change;
//   template <class State> static long Cost(const State&, size_t key);
//       the cost of one key as the lessons are now;
//   template <class State> static long Delta(const State&, int lesson, int slot);
//       a quick guess of the change if the lesson went into the free cell (0 when it cannot tell);
//   template <class State> static void Report(const State&, size_t key, RuleTally&);
//       the figures the user is shown for the key;
//   template <class State, class Out> static void Culprits(const State&, size_t key, Out&& out);
//       the lessons whose moves may lower the key's cost;
//   static long LowerBound(const CCompletionProblem&);
//       a cost the rule cannot go below whatever the search does.
//
// The state keeps each rule's costs by key and works out again only the keys
// its moves touched. A new rule is one new file and one entry in the list below.
#include "CompletionAtOnceRule.h"
#include "CompletionDoubleRule.h"
#include "CompletionGapRule.h"
#include "CompletionMorningRule.h"
#include "CompletionNoonRule.h"
#include "CompletionProgressRule.h"
#include "CompletionRepeatRule.h"
#include "CompletionSplitRule.h"
#include "CompletionTeacherLimitRule.h"

template <class Rule> inline constexpr bool kOfSchool = requires
{
    requires Rule::kOfSchool;
};

template <class... Rules> struct CompletionRuleList {
    static constexpr size_t kCount = sizeof...(Rules);
    static constexpr std::array<const char*, kCount> kStages = {Rules::kStage...};
    static constexpr std::array<bool, kCount> kWithPrevious = {Rules::kWithPrevious...};
};

// In their order of importance: no rule is made worse to mend one after it. The double lessons
// of the "必须" 连堂 rules first, then the rules of every timetable, then the school's "尽量"
// rules in the order of its rule sheet's kinds, and a teacher's idle periods last: a run of
// lessons or a day made shorter nearly always leaves an idle period, so a wish the school
// wrote down comes before that one. The school's rules cost nothing (and have no keys) when it
// sets none, and the search then goes exactly as without them.
using CompletionRules =
    CompletionRuleList<DoubleNeedRule, SplitRule, RepeatRule, NoonRule, ProgressRule, DoubleWishRule, AtOnceRule,
                       TeacherDayRule, TeacherRunRule, MorningRule, GapRule>;

// One figure per rule, in the list's order; compared as a whole, the first rule that differs
// decides.
using SoftCosts = std::array<long, CompletionRules::kCount>;
// What the search says it does while it mends each rule.
inline constexpr auto kCompletionStages = CompletionRules::kStages;
inline constexpr auto kMendedWithPrevious = CompletionRules::kWithPrevious;
static_assert(!kMendedWithPrevious[0], "the first rule has none before it");

// Where a rule stands in the list.
template <class Rule, class List> struct RuleIndex;
template <class Rule, class First, class... Rest> struct RuleIndex<Rule, CompletionRuleList<First, Rest...>> {
    static constexpr size_t value = 1 + RuleIndex<Rule, CompletionRuleList<Rest...>>::value;
};
template <class Rule, class... Rest> struct RuleIndex<Rule, CompletionRuleList<Rule, Rest...>> {
    static constexpr size_t value = 0;
};
template <class Rule> inline constexpr size_t kRuleIndex = RuleIndex<Rule, CompletionRules>::value;

// One rule's cached costs, the keys to work out again, and the keys that cost something.
template <class Rule> struct CompletionRuleCache {
    using RuleType = Rule;
    std::vector<long> cost;
    std::vector<int> dirty;
    std::vector<std::uint8_t> isDirty;
    std::vector<int> costly;    // keys whose cost is above 0, in no order
    std::vector<int> costlyAt;  // per key: where in `costly`, -1 when not there

    void Mark(size_t key)
    {
        if (isDirty[key])
            return;
        isDirty[key] = 1;
        dirty.push_back(static_cast<int>(key));
    }
    void SetCost(size_t key, long value)
    {
        const bool was = cost[key] > 0;
        cost[key] = value;
        if (was == (value > 0))
            return;
        if (value > 0) {
            costlyAt[key] = static_cast<int>(costly.size());
            costly.push_back(static_cast<int>(key));
            return;
        }
        const int at = costlyAt[key];
        const int last = costly.back();
        costly[static_cast<size_t>(at)] = last;
        costlyAt[static_cast<size_t>(last)] = at;
        costly.pop_back();
        costlyAt[key] = -1;
    }
};

template <class List> struct CompletionRuleCaches;
template <class... Rules> struct CompletionRuleCaches<CompletionRuleList<Rules...>> {
    using Type = std::tuple<CompletionRuleCache<Rules>...>;
};
