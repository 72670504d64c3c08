#pragma once

#include <array>
#include <climits>
#include <vector>

#include "SchoolLimits.h"

class CSchool;
class CCompletionProblem;

// The school's lesson rules ("排课规则") in the completion's own terms: courses, teachers and
// cells by their indices in the problem, worked out once so the search never compares a name.
// A "必须" rule is a hard rule of the search, a "尽量" rule one of its soft rules.

// "同时最多": at most `limit` classes of the rule's scope holding one of its courses at a time.
struct CompletionAtOnce {
    int limit = 0;
    bool required = false;
    std::vector<int> courses;  // the completion's courses it counts
    // Per cell: classes of its scope holding one of its courses in a cell the completion leaves.
    std::array<int, sked::kMaxCellsPerWeek> fixed{};
};

// A teacher's limits of lessons in the regular rows of a day and in a row within half a day.
struct CompletionTeacherLimits {
    static constexpr int kNone = INT_MAX;
    int dayMost = kNone;  // the "必须" rules' least
    int runMost = kNone;
    std::vector<int> dayWishes;  // one per "尽量" rule binding the teacher
    std::vector<int> runWishes;

    [[nodiscard]] bool AnyHard() const { return dayMost != kNone || runMost != kNone; }
};

struct CompletionLessonRules {
    std::vector<CompletionAtOnce> atOnce;
    std::vector<CompletionTeacherLimits> teachers;  // per teacher of the problem
    // Any hard rule a single lesson can break (teacher limits, "同时最多" 必须): the placing
    // checks ask nothing more when there is none.
    bool anyHard = false;
    bool anyAtOnceWish = false;
    bool anyDayWish = false;
    bool anyRunWish = false;
    bool anyDoubleNeed = false;
    bool anyDoubleWish = false;
    bool anyMorningWish = false;
    bool any = false;  // any rule at all

    [[nodiscard]] bool Any() const { return any; }

    // Fills the problem's rules from the school's, in the terms of its courses and teachers.
    static void Read(CCompletionProblem& problem, const CSchool& school);
};
