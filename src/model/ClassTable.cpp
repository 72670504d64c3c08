/*
 * Builds a class timetable's fixed grid with every cell attached, and answers questions about the
 * part in use. GradeName and PeriodLabel read the owning school through document and return a
 * shared empty string when the table is detached or the index is out of range.
 */
#include "ClassTable.h"

#include "ClassName.h"
#include "School.h"

namespace {
const std::string kNone;
}

CClassTable::CClassTable(std::string tableTitle) : title(std::move(tableTitle))
{
    // All kMaxRows by kMaxDays cells are attached, not only those in use. Changing days or periods
    // later therefore needs no re-attach.
    for (int row = 0; row < kMaxRows; ++row)
        for (int day = 0; day < kMaxDays; ++day)
            cells[row][day].Attach(this, row, day);
}

void CClassTable::SetPeriods(int morningCount, int earlyCount, int afternoonCount, int eveningCount)
{
    morning = morningCount;
    early = earlyCount;
    afternoon = afternoonCount;
    evening = eveningCount;
}

int CClassTable::CountSubject(const std::string& subject) const
{
    int count = 0;
    // Bounded by the period count and the day count as well as the fixed grid size.
    for (int row = 0; row < PeriodCount() && row < kMaxRows; ++row)
        for (int day = 0; day < days && day < kMaxDays; ++day)
            if (cells[row][day].Lesson() == subject)
                ++count;
    return count;
}

std::string CClassTable::ClassName() const
{
    const size_t at = title.find(kClassTableTitleSuffix);
    // Example: "七年级(3)班课程表" gives "七年级(3)". Only the first occurrence of the suffix is removed,
    // and any text after it is kept.
    return at == std::string::npos ? title : title.substr(0, at) + title.substr(at + kClassTableTitleSuffix.size());
}

const std::string& CClassTable::GradeName() const
{
    // gradeIndex starts at −1, so a table not yet placed in a grade also gets "".
    if (!document || gradeIndex < 0 || gradeIndex >= static_cast<int>(document->gradeNames.size()))
        return kNone;
    return document->gradeNames[static_cast<size_t>(gradeIndex)];
}

const std::string& CClassTable::PeriodLabel(int row) const
{
    if (!document || row < 0 || row >= static_cast<int>(document->periodLabels.size()))
        return kNone;
    return document->periodLabels[static_cast<size_t>(row)];
}
