/*
 * Owns the class tables in a fixed grid by grade and class index. It also owns the teacher tables,
 * kept in a vector with a name index, and an occupancy count of each teacher per row and day.
 * AdoptClassTable, SetCell and ClearAllLessons keep occupancy in step with the cells.
 * UpdateTeacherOfCell re-files one cell with its current teacher's table, and RebuildTeacherTables
 * re-files every cell. The busy checks read occupancy, not the teacher tables, and ResetSchool
 * empties everything.
 */
#include "School.h"

#include <utility>

CSchool::CSchool()
{
    // The time rules reach the school through this pointer.
    timeRules.document = this;
}

CSchool::~CSchool()
{
    // Teacher tables point into class cells: drop them first.
    teacherTables.clear();
}

int CSchool::ClassCount(int grade) const
{
    // A grade outside classCounts has 0 classes, so loops bounded by ClassCount stop at once.
    if (grade < 0 || grade >= static_cast<int>(classCounts.size()))
        return 0;
    return static_cast<int>(classCounts[static_cast<size_t>(grade)]);
}

CClassTable* CSchool::ClassTable(int grade, int classIndex)
{
    // This overload delegates to the const one, so the bounds check lives in one place.
    return const_cast<CClassTable*>(std::as_const(*this).ClassTable(grade, classIndex));
}

const CClassTable* CSchool::ClassTable(int grade, int classIndex) const
{
    // The bounds are those of the fixed grid, not ClassCount. A slot past a grade's class count is
    // returned as stored, and may be null.
    if (grade < 0 || grade >= kMaxGrades || classIndex < 0 || classIndex >= kMaxClasses)
        return nullptr;
    return classTables[static_cast<size_t>(grade)][static_cast<size_t>(classIndex)].get();
}

CClassTable* CSchool::AdoptClassTable(int grade, int classIndex, std::unique_ptr<CClassTable> table)
{
    // For a bad position or a null table, nothing is stored, and the table is destroyed with the
    // parameter.
    if (grade < 0 || grade >= kMaxGrades || classIndex < 0 || classIndex >= kMaxClasses || !table)
        return nullptr;
    table->document = this;
    table->gradeIndex = grade;
    table->classIndex = classIndex;
    // This counts the teacher of every cell of the full grid in occupancy. Filing the cells with
    // teacher tables is left to RebuildTeacherTables or UpdateTeacherOfCell.
    for (int row = 0; row < CClassTable::kMaxRows; ++row)
        for (int day = 0; day < CClassTable::kMaxDays; ++day)
            occupancy.Add(table->Cell(row, day).Teacher(), row, day);
    auto& slot = classTables[static_cast<size_t>(grade)][static_cast<size_t>(classIndex)];
    slot = std::move(table);
    return slot.get();
}

CTeacherTable* CSchool::AddTeacherTable(const std::string& name)
{
    teacherTables.push_back(std::make_unique<CTeacherTable>(name, this));
    CTeacherTable* table = teacherTables.back().get();
    // Tables are numbered from 1 in the order they are added.
    table->number = static_cast<int>(teacherTables.size());
    // try_emplace keeps the first table of a name. A duplicate name gets a table of its own, but
    // lookups by name find the first one.
    teacherByName.try_emplace(name, table);
    return table;
}

bool CSchool::RebuildTeacherTables()
{
    // Emptying every table first keeps a cell from being filed twice.
    for (auto& teacher : teacherTables)
        teacher->Clear();
    for (int grade = 0; grade < gradeCount && grade < kMaxGrades; ++grade)
        for (int c = 0; c < ClassCount(grade) && c < kMaxClasses; ++c) {
            CClassTable* table = ClassTable(grade, c);
            if (!table)
                continue;
            // Only rows and days in use are filed. A cell with no teacher, or whose teacher has no
            // table, is left unfiled.
            for (int row = 0; row < PeriodCount() && row < CClassTable::kMaxRows; ++row)
                for (int day = 0; day < daysPerWeek && day < CClassTable::kMaxDays; ++day) {
                    ClassCell& cell = table->Cell(row, day);
                    if (cell.Teacher().empty())
                        continue;
                    if (CTeacherTable* teacher = FindTeacherTable(cell.Teacher()))
                        teacher->AddCell(&cell);
                }
        }
    return true;
}

void CSchool::SetCell(ClassCell& cell, const std::string& lesson, bool locked)
{
    // These are copies, because SetLesson changes what Lesson() and Teacher() return.
    const std::string lessonBefore = cell.Lesson();
    const std::string teacherBefore = cell.Teacher();
    cell.SetLesson(lesson);
    cell.locked = locked;
    // Occupancy moves only when the teacher changed.
    if (cell.Teacher() != teacherBefore)
        occupancy.Move(teacherBefore, cell.Teacher(), cell.period, cell.day);
    if (cell.Lesson() != lessonBefore || cell.Teacher() != teacherBefore)
        UpdateTeacherOfCell(&cell);
}

void CSchool::UpdateTeacherOfCell(ClassCell* cell)
{
    if (!cell)
        return;
    // The cell leaves the table it was filed with, so that it is never listed under two teachers.
    if (cell->filedWith)
        cell->filedWith->RemoveCell(cell);
    if (cell->Teacher().empty())
        return;
    if (CTeacherTable* teacher = FindTeacherTable(cell->Teacher()))
        teacher->AddCell(cell);
}

bool CSchool::ClearAllLessons()
{
    for (auto& teacher : teacherTables)
        teacher->Clear();
    for (int grade = 0; grade < gradeCount && grade < kMaxGrades; ++grade)
        for (int c = 0; c < ClassCount(grade) && c < kMaxClasses; ++c)
            if (CClassTable* table = ClassTable(grade, c))
                for (int row = 0; row < PeriodCount() && row < CClassTable::kMaxRows; ++row)
                    for (int day = 0; day < daysPerWeek && day < CClassTable::kMaxDays; ++day) {
                        // The teacher tables were emptied above: nothing to re-file.
                        ClassCell& cell = table->Cell(row, day);
                        // Each cell's count moves from its teacher to the empty name, as SetCell
                        // would do for an emptied cell.
                        occupancy.Move(cell.Teacher(), std::string(), row, day);
                        cell.SetLesson(std::string());
                        cell.locked = false;
                    }
    return true;
}

CTeacherTable* CSchool::FindTeacherTable(const std::string& name)
{
    return const_cast<CTeacherTable*>(std::as_const(*this).FindTeacherTable(name));
}

const CTeacherTable* CSchool::FindTeacherTable(const std::string& name) const
{
    const auto it = teacherByName.find(name);
    return it == teacherByName.end() ? nullptr : it->second;
}

CClassTable* CSchool::FindClassTable(const std::string& gradeName, int classIndex)
{
    return const_cast<CClassTable*>(std::as_const(*this).FindClassTable(gradeName, classIndex));
}

const CClassTable* CSchool::FindClassTable(const std::string& gradeName, int classIndex) const
{
    // The first grade with the name wins. The class index is checked against that grade's
    // ClassCount.
    for (int grade = 0; grade < gradeCount && grade < static_cast<int>(gradeNames.size()); ++grade)
        if (gradeNames[static_cast<size_t>(grade)] == gradeName)
            return classIndex >= 0 && classIndex < ClassCount(grade) ? ClassTable(grade, classIndex) : nullptr;
    return nullptr;
}

bool CSchool::InUse(sked::CellPos at) const
{
    // A position past the days or periods in use is never busy.
    return at.day >= 0 && at.day < daysPerWeek && at.row >= 0 && at.row < PeriodCount();
}

bool CSchool::IsTeacherBusy(const std::string& teacher, sked::CellPos at) const
{
    return InUse(at) && occupancy.Count(teacher, at.row, at.day) > 0;
}

bool CSchool::IsTeacherBusyElsewhere(const std::string& teacher, sked::CellPos at, const CClassTable* table) const
{
    if (!InUse(at))
        return false;
    int count = occupancy.Count(teacher, at.row, at.day);
    // A class has one cell per time: discount it when it holds this teacher.
    if (table && table->document == this && table->Cell(at.row, at.day).Teacher() == teacher)
        --count;
    return count > 0;
}

int CSchool::CountTeacherLessonsInPeriod(const std::string& teacher, int period) const
{
    if (period < 0 || period >= PeriodCount())
        return 0;
    // The count comes from occupancy for the row, over the first daysPerWeek days.
    return occupancy.RowCount(teacher, period, daysPerWeek);
}

void CSchool::Message(const std::string& text) const
{
    // With no sink set, the message is dropped.
    if (messages)
        messages->ShowMessage(text);
}

void CSchool::ResetSchool()
{
    // Teacher tables go before the class tables, as in the destructor, because they point into
    // class cells.
    teacherTables.clear();
    teacherByName.clear();
    for (auto& grade : classTables)
        for (auto& table : grade)
            table.reset();
    occupancy.Clear();
    gradeCount = 0;
    gradeNames.clear();
    classCounts.clear();
    hoursGrid.Clear();
    assignmentGrid.Clear();
    timeRules.Clear();
    morningLessons = earlyStudyCount = afternoonLessons = eveningStudyCount = daysPerWeek = 0;
    periodLabels.clear();
    schoolInfo = {};
    lessonRules.Clear();
    allTeachers.clear();
    for (auto& list : gradeTeachers)
        list.clear();
    crossGradeTeachers.clear();
}
