#pragma once

#include <array>
#include <string>
#include <vector>

#include "SchoolLimits.h"

class CSkedDoc;

// One timetable as the published pages and calendars show it, read from the
// document once: a class's or a teacher's week, cell by cell.
struct PublishedLesson {
    std::string subject;
    // A class: its teacher ("" for none or "专门人"). A teacher: the class,
    // "七年级(1)班", or the classes of a combined lesson joined by "、".
    std::string with;
    // A teacher's cell as printed pages write it, "七(1)", "七(1、3)".
    std::string shortWith;

    [[nodiscard]] bool Empty() const { return subject.empty(); }
};

struct PublishedTimetable {
    enum class Kind { Class, Teacher };

    Kind kind = Kind::Class;
    std::string name;   // "七年级(1)班" or the teacher's name
    std::string group;  // a class's grade name; "教师" for a teacher
    // The file name without extension: an index, never the name itself, so
    // that any name (with "/", "..", or characters a web server mangles)
    // gives a safe file: "c1-3" (grade 1, class 3), "t12" (teacher 12).
    std::string fileStem;
    int grade = -1;  // a class's grade and index in it; -1 for a teacher
    int classIndex = -1;
    int lessonCount = 0;
    std::string load;  // a teacher's week by kind: "正课 12  早读 5  晚自习 5  班会 1"
    std::array<std::array<PublishedLesson, sked::kMaxDays>, sked::kMaxPeriodRows> cells;

    [[nodiscard]] const PublishedLesson& Cell(int row, int day) const { return cells[row][day]; }
};

// Every class (grade by grade) and then every teacher of the school.
[[nodiscard]] std::vector<PublishedTimetable> CollectTimetables(const CSkedDoc& doc);
