#pragma once

#include <string>

class CClassTable;

// One lesson slot of a class timetable. Embedded in its table; the table,
// day and period are fixed at construction. The lesson and the teacher
// change only through SetLesson/Clear so that the school's teacher
// occupancy index always follows them.
class ClassCell {
public:
    ClassCell() = default;
    ~ClassCell() = default;
    ClassCell(const ClassCell&) = delete;
    ClassCell& operator=(const ClassCell&) = delete;

    void Attach(CClassTable* owner, int row, int column);

    // Places a subject ("[空白]" clears) and looks its teacher up in the
    // class's courses. Lock, doubleLesson and lastTried stay.
    int SetLesson(const std::string& subject);
    // Empties lesson and teacher and clears the lock.
    void Clear();

    [[nodiscard]] const std::string& Lesson() const { return lesson; }
    [[nodiscard]] const std::string& Teacher() const { return teacher; }
    [[nodiscard]] bool IsEmpty() const { return lesson.empty(); }

    CClassTable* table = nullptr;    // owner
    int day = 0;
    int period = 0;
    int lastTried = -1;              // automatic scheduling's resume index
    int doubleLesson = 0;            // 1 = half of a double lesson
    int locked = 0;                  // 1 = fixed lesson
    // The teacher table whose cell list holds this cell, kept by that table,
    // so re-filing a changed cell does not search every teacher.
    class CTeacherTable* filedWith = nullptr;

private:
    void ChangeTeacher(const std::string& newTeacher);

    std::string lesson;
    std::string teacher;
};
