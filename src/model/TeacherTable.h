#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "SchoolLimits.h"
#include "TeacherPaiKeProgressInfo.h"

class CSchool;
class CClassTable;
class ClassCell;

// One teacher's personal timetable: the texts of the week, the class cells
// the teacher teaches, the assignments (which subject in which classes of
// which grade) and the weekly load.
class CTeacherTable {
public:
    static constexpr int kCells = sked::kMaxCellsPerWeek;  // index row * 7 + day
    static constexpr int kSlots = 8;

    CTeacherTable(std::string teacherName, const CSchool* school);
    ~CTeacherTable();
    CTeacherTable(const CTeacherTable&) = delete;
    CTeacherTable& operator=(const CTeacherTable&) = delete;

    // Writes the cell into the week's texts; 0 (after the message
    // "AddClassCell") when its table's title has no "(".
    int AddClassCell(const ClassCell& cell);
    // Files the cell with this teacher, then AddClassCell.
    void AddCell(ClassCell* cell);
    // Takes the cell off this teacher's list and rebuilds the texts; false
    // when the list does not hold it.
    bool RemoveCell(ClassCell* cell);
    // Empties the texts, then AddClassCell for every filed cell in order.
    int Rebuild();
    // Empties the texts and the cell list.
    void Clear();

    [[nodiscard]] std::string CellText(int row, int day) const;
    int AddAssignment(const std::string& gradeName, const std::string& subject, CClassTable* table);
    [[nodiscard]] int LessonCount() const;
    [[nodiscard]] int PlacedUpToDay(int lastDay) const;

    // Teaching progress: one record per (class, subject) the assignment
    // sheet gives this teacher, made once; 0.
    int BuildProgressRecords() const;
    // Lessons of each record now in its class timetable; 1.
    int UpdatePlacedCounts() const;
    // The records that can still be placed at (row, day), with their texts
    // "七年级(1)班数学(剩2节)", and "×[有课]" after it when the class
    // already has a lesson then; 1.
    int BuildOfferList(int row, int day) const;

    // The filed class cell at that row and day, only when exactly one is there.
    [[nodiscard]] ClassCell* ClassCellAtSlot(int row, int day) const;

    std::string name;
    const CSchool* document = nullptr;
    int number = 0;
    std::array<std::string, kCells> gradeParts;
    std::array<std::string, kCells> classParts;
    std::array<std::string, kCells> subjectParts;
    std::vector<ClassCell*> cells;
    // Worked out from the cells when asked (a cache, so asking stays const).
    mutable std::vector<std::unique_ptr<CTeacherPaiKeProgressInfo>> progressRecords;
    mutable std::vector<CTeacherPaiKeProgressInfo*> offeredRecords;
    std::array<std::string, kSlots> slotGrades;
    std::array<std::string, kSlots> slotSubjects;
    std::array<std::vector<CClassTable*>, kSlots> slotClasses;
    int weeklyTotal = 0;

private:
    void ClearTexts();
};
