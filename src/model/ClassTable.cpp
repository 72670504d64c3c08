#include "ClassTable.h"

#include "ClassName.h"
#include "School.h"

namespace {
const std::string kNone;
}

CClassTable::CClassTable(std::string tableTitle) : title(std::move(tableTitle))
{
    for (int row = 0; row < kMaxRows; ++row)
        for (int day = 0; day < kMaxDays; ++day)
            cells[row][day].Attach(this, row, day);
}

int CClassTable::SetOrigin(int x, int y)
{
    originX = x;
    originY = y;
    return 1;
}

int CClassTable::SetDays(int dayCount)
{
    days = dayCount;
    width = cellWidth * 3 / 5 + days * cellWidth;
    return width;
}

int CClassTable::SetPeriods(int morningCount, int earlyCount, int afternoonCount, int eveningCount)
{
    morning = morningCount;
    early = earlyCount;
    afternoon = afternoonCount;
    evening = eveningCount;
    height = (morning + afternoon + 2) * cellHeight + 1;
    return height;
}

void CClassTable::LayoutCells()
{
    const int labelWidth = cellWidth * 3 / 5;
    for (int row = 0; row < kMaxRows; ++row) {
        // The afternoon starts one pixel lower: the noon separator is two lines.
        const int top = originY + (row + 2) * cellHeight + (row >= morning ? 1 : 0);
        for (int day = 0; day < kMaxDays; ++day) {
            const int left = originX + labelWidth + day * cellWidth;
            cells[row][day].rect = {left, top, left + cellWidth, top + cellHeight};
        }
    }
}

ClassCell* CClassTable::HitTest(int x, int y)
{
    const CellRect body{originX + cellWidth * 3 / 5, originY + 2 * cellHeight, originX + width, originY + height};
    if (!body.Contains(x, y))
        return nullptr;
    for (int row = 0; row < PeriodCount() && row < kMaxRows; ++row)
        for (int day = 0; day < days && day < kMaxDays; ++day)
            if (cells[row][day].rect.Contains(x, y))
                return &cells[row][day];
    return nullptr;
}

int CClassTable::CountSubject(const std::string& subject) const
{
    int count = 0;
    for (int row = 0; row < PeriodCount() && row < kMaxRows; ++row)
        for (int day = 0; day < days && day < kMaxDays; ++day)
            if (cells[row][day].Lesson() == subject)
                ++count;
    return count;
}

std::string CClassTable::ClassName() const
{
    const size_t at = title.find(kClassTableTitleSuffix);
    return at == std::string::npos ? title : title.substr(0, at) + title.substr(at + kClassTableTitleSuffix.size());
}

const std::string& CClassTable::GradeName() const
{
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
