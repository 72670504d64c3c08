#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "CompletionProblem.h"
#include "CompletionRules.h"
#include "CompletionTeacherRows.h"
#include "RuleTally.h"
#include "TimetableQuality.h"

// Where the completion's lessons are at one moment, kept so that every hard rule holds at
// every step (a lesson is placed where it may go, or not at all), with the cost of the soft
// rules kept up to date as lessons move. Lessons of one course are interchangeable.
class CCompletionState {
public:
    // The soft rules (CompletionRules.h) in their order of importance: double lessons a "必须"
    // 连堂 rule asks for and that are missing, a subject twice on a day not side by side, then a
    // subject twice on a day at all, a teacher teaching through the noon break, one class
    // running ahead of a parallel class of the same teacher, what the school's "尽量" rules
    // count, a teacher's idle periods.
    static constexpr size_t kRuleCount = CompletionRules::kCount;

    // How the lessons already in cells start: a search keeps every hard rule, so one that
    // cannot stay where it is (a rule or a clash forbids it) starts unplaced; a measure of the
    // timetable takes every lesson where it is.
    enum class Start { KeepingRules, AsInCells };

    explicit CCompletionState(const CCompletionProblem& problem, Start start = Start::KeepingRules);

    [[nodiscard]] const CCompletionProblem& Problem() const { return problem; }
    [[nodiscard]] int SlotOfLesson(int lesson) const { return lessonSlot[static_cast<size_t>(lesson)]; }
    [[nodiscard]] int CourseOf(int lesson) const { return problem.lessonCourse[static_cast<size_t>(lesson)]; }
    [[nodiscard]] const CompletionCourse& CourseData(int course) const
    {
        return problem.courses[static_cast<size_t>(course)];
    }
    // The lesson in the class's cell, -1 when none of the completion's.
    [[nodiscard]] int Occupant(int classIndex, int slot) const;
    // The teacher's lesson (of the completion) at that time, -1 when none.
    [[nodiscard]] int TeacherLesson(int teacher, int slot) const;
    // The lesson's teacher at that time in another lesson than `except`.
    [[nodiscard]] int ClashingLesson(int lesson, int slot) const;
    // Whether the lesson may go into the cell as things are: allowed there, the cell free,
    // its teacher free then, no hard lesson rule broken.
    [[nodiscard]] bool CanPlace(int lesson, int slot) const;

    // The hard lesson rules ("必须" 同时最多, 教师每天最多, 教师最多连上): how far the lessons as
    // they are go beyond them. The search never lets it grow; lessons that stay may have put it
    // above 0 before it began.
    [[nodiscard]] long HardExcess() const { return hardExcess; }
    // Whether the lesson going into the cell would break a hard lesson rule, the lessons
    // `leaving` (-1: none; lessons at that time) taken out first.
    [[nodiscard]] bool BreaksHardRule(int lesson, int slot, std::initializer_list<int> leaving = {}) const;
    // Whether the lesson's teacher would go beyond a hard limit of a day or a run with it there.
    [[nodiscard]] bool OverTeacherLimits(int lesson, int slot) const;
    // A "必须" 同时最多 rule (in CompletionLessonRules::atOnce) with no room for the lesson at
    // that time, the lessons `leaving` taken out first; -1 when none.
    [[nodiscard]] int FullAtOnce(int lesson, int slot, std::initializer_list<int> leaving = {}) const;

    void Place(int lesson, int slot);
    void Unplace(int lesson);

    // A trial of a few moves that is cheap to take back: the moves from BeginTrial on, with the
    // costs SoftCost works out for them, are either kept (EndTrial) or undone, the costs put
    // back as they were without working them out again (RollBack).
    void BeginTrial();
    void EndTrial() { inTrial = false; }
    void RollBack();

    [[nodiscard]] const std::vector<int>& Unplaced() const { return unplaced; }
    [[nodiscard]] int UnplacedCount() const { return static_cast<int>(unplaced.size()); }
    // The soft rules' costs of the lessons as they are now.
    [[nodiscard]] const SoftCosts& SoftCost();
    // The soft costs worked out from nothing, every key again, the caches left alone: what
    // SoftCost must equal.
    [[nodiscard]] SoftCosts FreshSoftCost() const;
    // The rules' quick guesses of the change if the lesson went into the free cell, weighed
    // into one figure; blind to the teaching-progress rule. Only the rules up to `lastRule` (in
    // their order) when it is given.
    [[nodiscard]] long PlacementDelta(int lesson, int slot, size_t lastRule = kRuleCount) const;
    // Costs no search can go below, rule by rule.
    [[nodiscard]] SoftCosts LowerBounds() const;
    // How many keys of the rule cost something now (as of the last SoftCost), and the lessons
    // whose moves may mend the n-th of them.
    [[nodiscard]] int CostlyKeyCount(size_t rule) const;
    void CulpritsOfCostlyKey(size_t rule, int n, std::vector<int>& lessons) const;

    // The figures the rules show the user for the lessons as they are now.
    [[nodiscard]] TimetableQuality Reported() const;
    void Report(RuleTally& tally) const;

    [[nodiscard]] std::vector<int> Assignment() const { return lessonSlot; }
    void Restore(const std::vector<int>& assignment);

    // What the rules read.
    // Whether the class's cell holds a lesson of the course, placed or fixed.
    [[nodiscard]] bool HoldsCourse(int classIndex, int slot, int course) const;
    // The rows of the day whose cell of the course's class holds the course, placed or fixed.
    [[nodiscard]] RowMask CourseRows(int course, int day) const
    {
        return courseRows[static_cast<size_t>(course) * sked::kMaxDays + static_cast<size_t>(day)];
    }
    // The rows of the day when the teacher's timetable shows a lesson, in any class.
    [[nodiscard]] RowMask TeacherShownRows(int teacher, int day) const
    {
        return teacherRows[static_cast<size_t>(teacher) * sked::kMaxDays + static_cast<size_t>(day)];
    }
    // The least the spread rules can cost the course.
    [[nodiscard]] const CourseSpreadBound& SpreadBoundOf(int course) const
    {
        return spreadBounds[static_cast<size_t>(course)];
    }
    // Whether the teacher has a lesson then, placed or fixed.
    [[nodiscard]] bool TeacherBusy(int teacher, int slot) const;
    // Whether the teacher's timetable shows a lesson then, self-study included, in any class or
    // (inScope) in the classes worked on.
    [[nodiscard]] bool TeacherShown(int teacher, int slot, bool inScope) const;
    [[nodiscard]] const std::vector<int>& LessonsOfCourse(int course) const
    {
        return courseLessons[static_cast<size_t>(course)];
    }
    // The rows of the day's regular rows when the teacher's timetable shows a lesson.
    [[nodiscard]] RowMask TeacherRegularRows(int teacher, int day) const
    {
        return static_cast<RowMask>(TeacherShownRows(teacher, day) & problem.RegularRows());
    }
    [[nodiscard]] const TeacherDayRows& DayHalves() const { return dayHalves; }
    // Classes of the 同时最多 rule's scope holding one of its courses then, and the lessons of
    // the completion among them.
    [[nodiscard]] int AtOnceCount(int rule, int slot) const
    {
        return atOnceCount[static_cast<size_t>(rule)][static_cast<size_t>(slot)];
    }
    [[nodiscard]] const std::vector<int>& AtOnceLessons(int rule, int slot) const
    {
        return atOnceLessons[static_cast<size_t>(rule) * sked::kMaxCellsPerWeek + static_cast<size_t>(slot)];
    }
    // Lists a rule may reuse from one cost to the next.
    [[nodiscard]] std::vector<std::vector<int>>& WorkingLists() const { return workingLists; }

private:
    void Touch(int lesson, int slot);
    // Touch, SoftCost and PlacementDelta for the rules of the school's rule sheet (kSchool) or
    // for the others.
    template <bool kSchool> void TouchRules(int lesson, int slot);
    template <bool kSchool> void UpdateCosts();
    template <bool kSchool> [[nodiscard]] long Guess(int lesson, int slot, size_t lastRule) const;
    // The same for the school's rules, out of line: the common work stays as small as it was.
    [[gnu::noinline]] void TouchSchoolRules(int lesson, int slot);
    [[gnu::noinline]] void UpdateSchoolCosts();
    [[nodiscard, gnu::noinline]] long GuessSchoolRules(int lesson, int slot, size_t lastRule) const;
    void CountLessonRules(int lesson, int slot, int change);
    [[nodiscard]] long TeacherHardExcess(int teacher, RowMask rows) const;
    void StartLessonRules();
    void Put(int lesson, int slot);
    void TakeOut(int lesson);

    const CCompletionProblem& problem;
    std::vector<int> lessonSlot;
    std::vector<std::array<int, sked::kMaxCellsPerWeek>> occupant;       // per class
    std::vector<std::array<int, sked::kMaxCellsPerWeek>> teacherLesson;  // per teacher
    std::vector<std::vector<int>> courseLessons;
    std::vector<CourseSpreadBound> spreadBounds;  // per course
    std::vector<RowMask> courseRows;              // per course and day
    std::vector<RowMask> teacherRows;             // per teacher and day
    std::vector<int> unplaced;
    std::vector<int> unplacedAt;  // position in `unplaced`, -1 when placed
    TeacherDayRows dayHalves;
    std::vector<std::array<int, sked::kMaxCellsPerWeek>> atOnceCount;  // per 同时最多 rule
    std::vector<std::vector<int>> atOnceLessons;                       // per 同时最多 rule and cell
    long hardExcess = 0;

    // Each rule's cached costs, and the keys whose cost must be worked out again.
    CompletionRuleCaches<CompletionRules>::Type caches;
    SoftCosts total{};
    mutable std::vector<std::vector<int>> workingLists;

    struct CostChange {
        int rule;
        int key;
        long was;
    };
    bool inTrial = false;
    std::vector<std::pair<int, int>> trialMoves;  // lesson, the cell it left (-1: none)
    std::vector<CostChange> trialCosts;
    SoftCosts totalBeforeTrial{};
};
