#pragma once

#include <string>
#include <utility>
#include <vector>

class CSchool;
class CClassTable;

// A course with lessons still to place, and why: for every free cell of the class in a row of
// the course's kind, the first refusal the placement check gives the course there, summed.
struct UnplacedCourse {
    const CClassTable* table = nullptr;
    std::string subject;
    std::string teacher;
    int left = 0;
    // Refusals by name ("重课", "某时间不排某课", "该科目该班该天己排课", "时间不匹配"), most
    // frequent first; then "可排", the free cells where the check allows it.
    std::vector<std::pair<std::string, int>> reasons;
    // Where the teacher is at the free cells refused with "重课": class names, most first.
    std::vector<std::pair<std::string, int>> busyIn;
    int teacherLessons = 0;  // the teacher's weekly lessons over the school, self-study not counted
    int regularCells = 0;    // the regular periods of a week
};

// Every course of the grade's classes (every grade for -1) with lessons still to place, in
// class and course order. Runs the placement check as by hand on the free cells.
[[nodiscard]] std::vector<UnplacedCourse> FindUnplacedLessons(const CSchool& school, int grade);

// "七年级(1)班 数学(剩1节): 重课 18, 某时间不排某课 4; 王芳 在 七年级(2)班 12, 八年级(1)班 6",
// with "; 王芳 每周 40 节, 多于 35 个课时" when the teacher has more lessons than the week.
[[nodiscard]] std::string DescribeUnplaced(const UnplacedCourse& course);
