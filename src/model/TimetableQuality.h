#pragma once

class CSchool;

// How well a timetable keeps the soft rules, counted from its cells: what "完成排课" tries to
// keep low and what its figures are compared by.
struct TimetableQuality {
    // Lessons of a subject beyond the first on the same day of a class (a double lesson counts 1).
    int sameDayRepeats = 0;
    // Days where a class has a subject more than once and not as one double lesson (two lessons
    // side by side, the noon break not between them).
    int splitRepeats = 0;
    // A teacher with lessons on both sides of the noon break on one day.
    int noonWarnings = 0;
    // Lessons placed while a parallel class of the same teacher had fewer lessons of the
    // subject before them in the week: the teaching-progress rule of automatic scheduling.
    int progressConflicts = 0;

    bool operator==(const TimetableQuality&) const = default;
};

// Over the regular rows of the classes of one grade, or of every grade for -1.
[[nodiscard]] TimetableQuality MeasureQuality(const CSchool& school, int grade);
