#pragma once

class CClassTable;
class CSchool;

// How much of a timetable is placed: the regular lessons in place and the
// weekly lessons the courses ask for. Self-study is placed by hand, never
// automatically, so it is not counted; a course counts at most its weekly
// lessons, so a subject placed too often does not hide another one missing.
struct PlacedLessons {
    int placed = 0;
    int required = 0;

    PlacedLessons& operator+=(const PlacedLessons& other)
    {
        placed += other.placed;
        required += other.required;
        return *this;
    }
    bool operator==(const PlacedLessons&) const = default;
};

[[nodiscard]] PlacedLessons CountPlacedLessons(const CClassTable& table);
// The sum over the classes of one grade.
[[nodiscard]] PlacedLessons CountPlacedLessons(const CSchool& school, int grade);
