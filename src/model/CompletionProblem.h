#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "CompletionLessonRules.h"
#include "SchoolLimits.h"

class CSchool;
class CClassTable;
class CClassCourse;
struct CompletionBuild;

// A cell of a class's week as one number, row * kMaxDays + day, so that the
// cells a course may take are one bit set.
using SlotSet = std::bitset<sked::kMaxCellsPerWeek>;
[[nodiscard]] constexpr int SlotOf(int row, int day)
{
    return row * sked::kMaxDays + day;
}
[[nodiscard]] constexpr int RowOf(int slot)
{
    return slot / sked::kMaxDays;
}
[[nodiscard]] constexpr int DayOf(int slot)
{
    return slot % sked::kMaxDays;
}

// The rows of one day as bits, row r as bit r.
using RowMask = std::uint16_t;
static_assert(sked::kMaxPeriodRows <= 16);
[[nodiscard]] constexpr RowMask RowBit(int row)
{
    return static_cast<RowMask>(1U << row);
}
// How many rows a mask holds. By table: the build targets processors without a popcount
// instruction, and the library's fallback costs a call in the completion's inner loop.
[[nodiscard]] inline int RowCount(RowMask rows)
{
    static constexpr auto kBits = [] {
        std::array<std::uint8_t, 256> bits{};
        for (size_t i = 1; i < bits.size(); ++i)
            bits[i] = static_cast<std::uint8_t>(bits[i / 2] + (i & 1));
        return bits;
    }();
    return kBits[rows & 0xFFU] + kBits[rows >> 8U];
}

// One class the completion works on, and the cells of it that it leaves alone.
struct CompletionClass {
    const CClassTable* table = nullptr;
    int grade = -1;  // where the table stands in the school, the way back to its cells
    int index = -1;
    SlotSet fixed;  // cells holding a lesson that stays: locked, outside its row kind, surplus, no course
    // Course (index in CCompletionProblem::courses) of a fixed lesson, -1 when none: it still
    // counts for the spread of its subject over the week.
    std::array<int, sked::kMaxCellsPerWeek> fixedCourse{};
};

// One course of a class in the search's terms.
struct CompletionCourse {
    int classIndex = 0;  // in CCompletionProblem::classes
    std::string subject;
    // Teacher index (in CCompletionProblem::teacherNames) or -1 for "专门人" and no teacher.
    int teacher = -1;
    // False for self-study, which may be supervised in several classes at once, and for
    // courses without a teacher of their own: such lessons never clash.
    bool clashes = false;
    bool selfStudy = false;
    int toPlace = 0;  // weekly lessons less the ones that stay where they are
    // Cells a lesson may take: a row of the course's kind, no time-exclusion rule against it,
    // nothing fixed in the cell, the teacher without a fixed lesson then.
    SlotSet allowed;
    int progressGroup = -1;  // in CCompletionProblem::progressGroups, when its moves may cost there
    // The lesson rules binding it: double lessons a week that must be (and should be) made,
    // whether it should be held in the morning, and its "同时最多" rules (in
    // CompletionLessonRules::atOnce).
    int doublesNeeded = 0;
    int doublesWished = 0;
    int doublesWanted = 0;  // the more of the two: they count as neither a repeat nor a split
    bool morningWished = false;
    std::vector<int> atOnce;

    [[nodiscard]] int DoublesWanted() const { return doublesWanted; }
};

// The classes one teacher gives one subject to in one grade: the teaching-progress rule keeps
// their lessons of the subject in step through the week.
struct ProgressGroup {
    struct Member {
        int course = -1;              // the member's course when the completion places it, else -1
        std::vector<int> fixedTimes;  // its lessons that stay, as day * kMaxPeriodRows + row, in order
    };
    std::vector<Member> members;
    // The completion's courses the group keeps in step: those of its members, and that of a
    // class its teacher gives the grade and subject again in a later assignment.
    std::vector<int> courses;
};

// The completion's picture of a school: the classes of the grade (or of every grade), the
// lessons it must place, where each may go, and what it must leave alone. Built once from the
// cells; the search never touches the school itself.
class CCompletionProblem {
public:
    // grade: a grade index, or -1 for the whole school.
    CCompletionProblem(const CSchool& school, int grade);

    [[nodiscard]] int LessonCount() const { return static_cast<int>(lessonCourse.size()); }
    [[nodiscard]] int TeacherCount() const { return static_cast<int>(teacherNames.size()); }
    // The time order of the teaching-progress rule: every row of the earlier days first.
    [[nodiscard]] static int TimeOf(int slot) { return DayOf(slot) * sked::kMaxPeriodRows + RowOf(slot); }
    // Two rows are side by side when they follow each other without the noon break between.
    [[nodiscard]] bool SideBySide(int upperRow) const { return upperRow != morning - 1; }
    // Days on which the rows hold a double lesson: two regular rows side by side.
    [[nodiscard]] bool HoldsDouble(RowMask rows) const
    {
        rows &= RegularRows();
        const RowMask noon = morning >= 1 ? RowBit(morning - 1) : 0;
        return (rows & (rows >> 1) & ~noon) != 0;
    }
    // The regular rows of a day.
    [[nodiscard]] RowMask RegularRows() const
    {
        return static_cast<RowMask>(((1U << endRegularRow) - 1) & ~((1U << firstRegularRow) - 1));
    }

    std::vector<CompletionClass> classes;
    std::vector<CompletionCourse> courses;
    std::vector<std::string> teacherNames;
    std::vector<SlotSet> teacherFixed;  // per teacher: times with a lesson the completion leaves
    // Per teacher: times a cell the completion leaves bears the teacher's name, self-study
    // included, in any class (what the teacher's timetable shows), and in the classes worked on.
    std::vector<SlotSet> teacherCells;
    std::vector<SlotSet> teacherCellsInScope;
    std::vector<ProgressGroup> progressGroups;
    // Per lesson: its course, and the cell it holds now (-1: still to place).
    std::vector<int> lessonCourse;
    std::vector<int> initialSlots;
    int days = 0;
    int morning = 0;
    int firstRegularRow = 0;  // regular rows are firstRegularRow ... endRegularRow - 1
    int endRegularRow = 0;
    // The school's lesson rules in the terms above.
    CompletionLessonRules lessonRules;

private:
    void AddClass(CompletionBuild& build, const CClassTable& table, int grade, int index);
    void AddCourse(CompletionBuild& build, int classIndex, const CClassCourse& source);
    int TeacherIndex(CompletionBuild& build, const std::string& name);
    void MarkTeacherFixed(const CompletionBuild& build, const CSchool& school);
    void MarkAllowed(const CSchool& school);
    void BuildProgressGroups(const CompletionBuild& build, const CSchool& school);
};
