/*
 * Sums the weekly lessons that regular courses ask for and how many of them are placed, for one
 * class or over every class of a grade.
 */
#include "PlacedLessons.h"

#include <algorithm>

#include "ClassTable.h"
#include "School.h"

PlacedLessons CountPlacedLessons(const CClassTable& table)
{
    PlacedLessons sum;
    for (const auto& course : table.courses.courses) {
        if (course->IsSelfStudy())
            continue;
        sum.required += course->lessonsPerWeek;
        // The capping means that 数学 asking 5 but placed 6 times counts 5 placed of 5.
        sum.placed += std::min(table.CountSubject(course->subject), course->lessonsPerWeek);
    }
    return sum;
}

PlacedLessons CountPlacedLessons(const CSchool& school, int grade)
{
    PlacedLessons sum;
    // Empty class slots are skipped.
    for (int c = 0; c < school.ClassCount(grade); ++c)
        if (const CClassTable* table = school.ClassTable(grade, c))
            sum += CountPlacedLessons(*table);
    return sum;
}
