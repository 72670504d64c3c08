#pragma once

#include <string>

#include "CellPos.h"

class CClassTable;

// One lesson slot of a class timetable. Embedded in its table; the table,
// day and period are fixed at construction. The lesson, its teacher and the
// lock change only through CSchool::SetCell, so the school's teacher
// occupancy index and teacher tables always follow them.
class ClassCell {
public:
    ClassCell() = default;
    ~ClassCell() = default;
    ClassCell(const ClassCell&) = delete;
    ClassCell& operator=(const ClassCell&) = delete;

    void Attach(const CClassTable* owner, int row, int column);

    [[nodiscard]] const std::string& Lesson() const { return lesson; }
    [[nodiscard]] const std::string& Teacher() const { return teacher; }
    [[nodiscard]] bool IsEmpty() const { return lesson.empty(); }
    [[nodiscard]] sked::CellPos Pos() const { return {period, day}; }
    // A fixed lesson, which automatic scheduling and completion leave alone.
    [[nodiscard]] bool Locked() const { return locked; }

    const CClassTable* table = nullptr;  // owner
    int day = 0;
    int period = 0;
    int lastTried = -1;    // automatic scheduling's resume index
    int doubleLesson = 0;  // 1 = half of a double lesson
    // The teacher table whose cell list holds this cell, kept by that table,
    // so re-filing a changed cell does not search every teacher.
    class CTeacherTable* filedWith = nullptr;

private:
    friend class CSchool;  // SetCell, the one writer

    // Places a subject ("[空白]" clears) and looks its teacher up in the
    // class's courses; the lock stays. SetCell moves the teacher in the
    // occupancy index.
    void SetLesson(const std::string& subject);

    std::string lesson;
    std::string teacher;
    bool locked = false;
};
