/*
 * Builds one teacher's weekly texts from the class cells filed with it. Each cell adds a grade, a
 * class number and a lesson into three parallel arrays at row * kDays + day, and CellText joins
 * them. AddCell and RemoveCell keep each cell's filedWith pointing to at most one teacher table,
 * and a removal rebuilds every text from the remaining list. Separately, AddAssignment records up
 * to kSlots (grade, subject) pairs with their classes and adds their weekly counts to weeklyTotal.
 * PlacedUpToDay scans those same classes' cells.
 */
#include "TeacherTable.h"

#include <algorithm>

#include "ClassCell.h"
#include "ClassTable.h"
#include "School.h"
#include "Text.h"

namespace {

constexpr int kRows = CClassTable::kMaxRows;
constexpr int kDays = CClassTable::kMaxDays;

int Index(int row, int day)
{
    return row * kDays + day;
}

bool InGrid(int row, int day)
{
    return row >= 0 && row < kRows && day >= 0 && day < kDays;
}

// Self-study and the class meeting are not teaching load.
bool CountsAsTeaching(const std::string& subject)
{
    return !sked::IsSelfStudy(subject) && subject != "班会";
}

}  // namespace

CTeacherTable::CTeacherTable(std::string teacherName, const CSchool* school)
    : name(std::move(teacherName)), document(school)
{
}

CTeacherTable::~CTeacherTable()
{
    // The school drops its teacher tables before its class tables, so the
    // filed cells are still alive: leave none of them pointing here.
    for (ClassCell* cell : cells)
        if (cell->filedWith == this)
            cell->filedWith = nullptr;
}

int CTeacherTable::AddClassCell(const ClassCell& cell)
{
    // A cell without a table gives an empty title and goes down the no-"(" path.
    const std::string title = cell.table ? cell.table->title : std::string();
    const size_t open = title.find('(');
    if (open == std::string::npos) {
        if (document)
            document->Message("AddClassCell");
        return 0;
    }
    if (!InGrid(cell.period, cell.day))
        return 0;
    const int at = Index(cell.period, cell.day);

    // For example, the title "七年级(3)" gives the grade part "七年级" and the number "3". When there is
    // no ")", everything after "(" is kept.
    std::string number = title.substr(open + 1);
    if (const size_t close = number.find(')'); close != std::string::npos)
        number.resize(close);

    // Grade and subject are overwritten while class numbers accumulate, so cells of classes (1)
    // and (3) with 数学 show as "七年级1.3数学".
    gradeParts[at] = title.substr(0, open);
    // A combined lesson: several classes at once, joined as 1.3.
    if (!classParts[at].empty())
        classParts[at] += '.';
    classParts[at] += number;
    subjectParts[at] = cell.Lesson();
    return 1;
}

void CTeacherTable::AddCell(ClassCell* cell)
{
    if (!cell)
        return;
    if (cell->filedWith == this)
        return;  // already in this list; a second entry would double its class number
    if (cell->filedWith)
        cell->filedWith->RemoveCell(cell);  // a cell is filed with one teacher at a time
    // The cell stays filed even when AddClassCell then returns 0 for a title without "(".
    cells.push_back(cell);
    cell->filedWith = this;
    AddClassCell(*cell);
}

bool CTeacherTable::RemoveCell(ClassCell* cell)
{
    const auto it = std::find(cells.begin(), cells.end(), cell);
    if (it == cells.end())
        return false;
    cells.erase(it);
    if (cell->filedWith == this)
        cell->filedWith = nullptr;
    // A combined lesson's texts cannot be taken apart: write them afresh.
    Rebuild();
    return true;
}

int CTeacherTable::Rebuild()
{
    ClearTexts();
    // Cells are added again in filing order, so combined class numbers come out in that order.
    for (const ClassCell* cell : cells)
        AddClassCell(*cell);
    return 1;
}

void CTeacherTable::Clear()
{
    for (ClassCell* cell : cells)
        if (cell->filedWith == this)
            cell->filedWith = nullptr;
    cells.clear();
    ClearTexts();
}

void CTeacherTable::ClearTexts()
{
    // Only the texts are emptied; the cell list and each cell's filedWith are left as they are.
    for (auto* parts : {&gradeParts, &classParts, &subjectParts})
        for (std::string& text : *parts)
            text.clear();
}

std::string CTeacherTable::CellText(int row, int day) const
{
    if (!InGrid(row, day))
        return {};
    const int at = Index(row, day);
    return gradeParts[at] + classParts[at] + subjectParts[at];
}

int CTeacherTable::AddAssignment(const std::string& gradeName, const std::string& subject, CClassTable* table)
{
    if (!table)
        return 0;
    int slot = -1;
    // The first pass looks for the same pair and the second takes the first empty slot, so a
    // repeated (grade, subject) puts its class into the existing slot.
    for (int k = 0; k < kSlots && slot < 0; ++k)
        if (!slotGrades[k].empty() && slotGrades[k] == gradeName && slotSubjects[k] == subject)
            slot = k;
    for (int k = 0; k < kSlots && slot < 0; ++k)
        if (slotGrades[k].empty()) {
            slotGrades[k] = gradeName;
            slotSubjects[k] = subject;
            slot = k;
        }
    if (slot < 0)
        return 0;  // room for 8 (grade, subject) pairs only; the rest is not counted
    slotClasses[slot].push_back(table);
    // Self-study and 班会 still take a slot and list their class, but add nothing to weeklyTotal.
    if (CountsAsTeaching(subject))
        weeklyTotal += table->courses.LessonsPerWeek(subject);
    return 1;
}

int CTeacherTable::LessonCount() const
{
    if (!document)
        return 0;
    const int rows = std::min(document->PeriodCount(), kRows);
    const int days = std::min(document->daysPerWeek, kDays);
    int count = 0;
    for (int row = 0; row < rows; ++row)
        for (int day = 0; day < days; ++day)
            if (!subjectParts[Index(row, day)].empty())
                ++count;
    return count;
}

int CTeacherTable::PlacedUpToDay(int lastDay) const
{
    if (!document)
        return 0;
    // Clipped to both the school's week and the grid: with daysPerWeek 5, a lastDay of 6 becomes
    // 4.
    lastDay = std::min({lastDay, document->daysPerWeek - 1, kDays - 1});
    // Rows before earlyStudyCount and from morning + afternoon − evening onward are skipped. For
    // example, with 1 early row, 4 morning, 4 afternoon and 2 evening, rows 1 to 5 are counted.
    const int firstRow = std::max(document->earlyStudyCount, 0);
    const int endRow =
        std::min(document->morningLessons + document->afternoonLessons - document->eveningStudyCount, kRows);
    int count = 0;
    for (int k = 0; k < kSlots; ++k) {
        const std::string& subject = slotSubjects[k];
        if (subject.empty() || !CountsAsTeaching(subject))
            continue;
        for (const CClassTable* table : slotClasses[k]) {
            if (!table)
                continue;
            // Every cell of the class whose lesson equals the slot's subject counts, without
            // looking at the cell's teacher.
            for (int row = firstRow; row < endRow; ++row)
                for (int day = 0; day <= lastDay; ++day)
                    if (table->Cell(row, day).Lesson() == subject)
                        ++count;
        }
    }
    return count;
}

ClassCell* CTeacherTable::ClassCellAtSlot(int row, int day) const
{
    // Scans the whole list; no match, or two or more at the same time, gives null.
    ClassCell* found = nullptr;
    int count = 0;
    for (ClassCell* cell : cells)
        if (cell->period == row && cell->day == day) {
            found = cell;
            ++count;
        }
    // Two classes at once cannot be picked as one lesson.
    return count == 1 ? found : nullptr;
}
