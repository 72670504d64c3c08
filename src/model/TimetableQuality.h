#pragma once

#include <string>
#include <vector>

class CSchool;
struct LessonRule;

// How well a timetable keeps the soft rules, counted from its cells: what "完成排课" tries to
// keep low and what its figures are compared by.
struct TimetableQuality {
    // Lessons of the weekly counts not yet in a cell.
    int lessonsLeft = 0;
    // Lessons of a subject beyond the first on the same day of a class (a double lesson counts 1).
    int sameDayRepeats = 0;
    // The fewest same-day repeats the weekly counts (and the lessons that stay) allow.
    int sameDayBound = 0;
    // Days where a class has a subject more than once and not as one double lesson (two lessons
    // side by side, the noon break not between them).
    int splitRepeats = 0;
    // A teacher with lessons on both sides of the noon break on one day.
    int noonWarnings = 0;
    // Lessons placed while a parallel class of the same teacher had fewer lessons of the
    // subject before them in the week: the teaching-progress rule of automatic scheduling.
    int progressConflicts = 0;
    // A teacher's free regular periods between the day's first and last lesson (空堂).
    int idlePeriods = 0;
    // Days on which a teacher has a lesson in a regular period.
    int teachingDays = 0;

    bool operator==(const TimetableQuality&) const = default;
};

// Over the regular rows of the classes of one grade, or of every grade for -1; a teacher's
// idle periods and days count the teacher's whole timetable.
[[nodiscard]] TimetableQuality MeasureQuality(const CSchool& school, int grade);

// The same figures for the whole and for each class and each teacher of the classes measured,
// the worst first.
struct QualityReport {
    struct Entry {
        std::string name;
        TimetableQuality figures;
    };
    // Each lesson rule of the school, in sheet order, and by how much it is broken over what
    // is measured (see BreachAmountText).
    struct RuleEntry {
        const LessonRule* rule = nullptr;
        int broken = 0;
    };
    TimetableQuality total;
    std::vector<Entry> classes;
    std::vector<Entry> teachers;
    std::vector<RuleEntry> rules;
};
[[nodiscard]] QualityReport ReportQuality(const CSchool& school, int grade);
