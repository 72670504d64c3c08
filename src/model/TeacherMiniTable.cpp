#include "TeacherMiniTable.h"

#include <algorithm>

#include "ClassTable.h"
#include "School.h"
#include "TeacherTable.h"

int CTeacherMiniTable::LoadFrom(const CTeacherTable& teacher)
{
    name = teacher.name;
    document = teacher.document;
    for (int row = 0; row < CClassTable::kMaxRows; ++row)
        for (int day = 0; day < CClassTable::kMaxDays; ++day)
            texts[static_cast<size_t>(row * CClassTable::kMaxDays + day)] = teacher.CellText(row, day);
    return 1;
}

int CTeacherMiniTable::SetPosition(int left, int top)
{
    x = left;
    y = top;
    if (document) {
        // Drawn at two thirds of the personal table's cell size.
        const int cw = document->teacherColumnWidth * 2 / 3;
        const int rh = document->teacherRowHeight * 2 / 3;
        width = cw * (document->daysPerWeek * 10 + 6) / 10;  // cw * (days + 0.6), truncated
        height = rh * (document->PeriodCount() + 2);
    }
    return 1;
}

CellRect CTeacherMiniTable::GetRect() const
{
    return {x, y, x + width, y + height};
}

void CTeacherMiniTable::SetRect(const CellRect& rect)
{
    x = rect.left;
    y = rect.top;
    width = rect.Width();
    height = rect.Height();
}

int CTeacherMiniTable::LessonCount() const
{
    if (!document)
        return 0;
    const int rows = std::min(document->PeriodCount(), CClassTable::kMaxRows);
    const int days = std::min(document->daysPerWeek, CClassTable::kMaxDays);
    int count = 0;
    for (int row = 0; row < rows; ++row)
        for (int day = 0; day < days; ++day)
            if (!texts[static_cast<size_t>(row * CClassTable::kMaxDays + day)].empty())
                ++count;
    return count;
}
