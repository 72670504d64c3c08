#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "CompletionProblem.h"

// Where the completion's lessons are at one moment, kept so that every hard rule holds at
// every step (a lesson is placed where it may go, or not at all), with the cost of the soft
// rules kept up to date as lessons move. Lessons of one course are interchangeable.
class CCompletionState {
public:
    // The soft rules in their order of importance. A subject twice on a day not side by side
    // is worst; a double lesson costs less; then a teacher teaching through the noon break;
    // then one class running ahead of a parallel class of the same teacher.
    static constexpr long kSplitCost = 1000;
    static constexpr long kRepeatCost = 100;
    static constexpr long kNoonCost = 10;
    static constexpr long kProgressCost = 1;

    // Starts from the problem's lessons as they are; one that cannot stay where it is (a rule
    // or a clash forbids it) starts unplaced.
    explicit CCompletionState(const CCompletionProblem& problem);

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
    // its teacher free then.
    [[nodiscard]] bool CanPlace(int lesson, int slot) const;

    void Place(int lesson, int slot);
    void Unplace(int lesson);

    [[nodiscard]] const std::vector<int>& Unplaced() const { return unplaced; }
    [[nodiscard]] int UnplacedCount() const { return static_cast<int>(unplaced.size()); }
    // The soft rules' cost of the lessons as they are now.
    [[nodiscard]] long SoftCost();
    // Cost change of the day's spread and the noon rule if the lesson went into the free cell;
    // quick, and blind to the teaching-progress rule.
    [[nodiscard]] long PlacementDelta(int lesson, int slot) const;
    [[nodiscard]] long DayCostOf(int course, int day) const { return dayCost[DayKey(course, day)]; }
    [[nodiscard]] bool AtNoonClash(int lesson) const;
    // The least soft cost the courses could have: doubles where a subject has more lessons
    // than the week has days.
    [[nodiscard]] long SoftLowerBound() const;

    [[nodiscard]] std::vector<int> Assignment() const { return lessonSlot; }
    void Restore(const std::vector<int>& assignment);

private:
    [[nodiscard]] static size_t DayKey(int course, int day)
    {
        return static_cast<size_t>(course) * sked::kMaxDays + static_cast<size_t>(day);
    }
    [[nodiscard]] bool HoldsCourse(int classIndex, int slot, int course) const;
    [[nodiscard]] long SpreadCost(int course, int day, int extraRow) const;
    [[nodiscard]] bool TeacherBusy(int teacher, int slot) const;
    [[nodiscard]] long NoonCost(int teacher, int day) const;
    [[nodiscard]] long GroupCost(int group) const;
    void Touch(int lesson, int slot);
    void MarkDirty(std::vector<int>& list, std::vector<std::uint8_t>& flags, size_t key);

    const CCompletionProblem& problem;
    std::vector<int> lessonSlot;
    std::vector<std::array<int, sked::kMaxCellsPerWeek>> occupant;       // per class
    std::vector<std::array<int, sked::kMaxCellsPerWeek>> teacherLesson;  // per teacher
    std::vector<std::vector<int>> courseLessons;
    std::vector<int> unplaced;
    std::vector<int> unplacedAt;  // position in `unplaced`, -1 when placed
    int noonRow = -1;             // the last morning row when it and the next are regular, else -1

    // Cached costs, and the keys whose cost must be worked out again.
    std::vector<long> dayCost;
    std::vector<long> noonCost;  // per teacher and day
    std::vector<long> groupCost;
    std::vector<int> dirtyDays, dirtyNoons, dirtyGroups;
    std::vector<std::uint8_t> dayDirty, noonDirty, groupDirty;
    long total = 0;
    mutable std::vector<std::vector<int>> groupTimes;  // GroupCost's working lists
};
