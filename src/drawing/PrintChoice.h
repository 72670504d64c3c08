#pragma once

#include <string>

// What one print job of a view mode covers: everything (the default), one
// grade, one class of a grade, or one teacher. Class timetables take a grade
// and a class; teacher timetables a teacher, or a grade for the teachers who
// teach in it; the whole-school table a grade.
struct PrintChoice {
    int grade = -1;       // -1: every grade
    int classIndex = -1;  // -1: every class of the grade
    std::string teacher;  // "": every teacher (of the grade, when one is chosen)

    [[nodiscard]] bool Everything() const { return grade < 0 && classIndex < 0 && teacher.empty(); }
};
