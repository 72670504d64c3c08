/*
 * Copies a teacher table's name, school pointer and every cell text into a flat array, then counts
 * the non-empty cells that fall inside the school's current periods and days.
 */
#include "TeacherMiniTable.h"

#include <algorithm>

#include "ClassTable.h"
#include "School.h"
#include "TeacherTable.h"

int CTeacherMiniTable::LoadFrom(const CTeacherTable& teacher)
{
    name = teacher.name;
    document = teacher.document;
    // Fills the whole grid up to the class-table limits, whatever the school's settings are;
    // LessonCount does the clipping later.
    for (int row = 0; row < CClassTable::kMaxRows; ++row)
        for (int day = 0; day < CClassTable::kMaxDays; ++day)
            texts[static_cast<size_t>(row * CClassTable::kMaxDays + day)] = teacher.CellText(row, day);
    return 1;
}

int CTeacherMiniTable::LessonCount() const
{
    if (!document)
        return 0;
    // Clipping to the limits keeps the index inside the grid that LoadFrom filled.
    const int rows = std::min(document->PeriodCount(), CClassTable::kMaxRows);
    const int days = std::min(document->daysPerWeek, CClassTable::kMaxDays);
    int count = 0;
    for (int row = 0; row < rows; ++row)
        for (int day = 0; day < days; ++day)
            if (!texts[static_cast<size_t>(row * CClassTable::kMaxDays + day)].empty())
                ++count;
    return count;
}
