#pragma once

#include <string>
#include <vector>

class CSchool;

// What the teacher window's tree lists, built from the teaching-assignment
// sheet: for each grade shown, the subjects taught in it and, under each,
// the teachers in the sheet's order. Early and evening self-study, the
// class meeting and outside staff are left out; a teacher who also teaches
// in another grade carries a "*".
struct TeacherTreeSubject {
    std::string subject;
    std::vector<std::string> teachers;
};

struct TeacherTreeGrade {
    std::string label;  // the grade's name, "年级" added to a short one
    std::vector<TeacherTreeSubject> subjects;
};

// The grades of the filter: one grade, or every grade for a value that is
// no grade index (the grade count, -1).
[[nodiscard]] std::vector<TeacherTreeGrade> BuildTeacherTree(const CSchool& school, int gradeFilter);

// The teacher an item of the tree names: its text without the "*" that
// marks a cross-grade teacher (a "*" in first place is part of the name).
[[nodiscard]] std::string TeacherNameOfTreeItem(const std::string& text);
