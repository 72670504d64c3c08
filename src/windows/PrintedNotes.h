#pragma once

#include <string>
#include <vector>

#include "PrintLayout.h"

class CClassTable;
class CTeacherTable;
struct SchoolInfo;

// What a printed class page says beside its lessons when the school has
// said it (the "学校信息" sheet); all empty for a school that said nothing,
// and the page is then the plain one.
struct ClassPageNotes {
    std::vector<std::string> times;  // by period row, "" for a row without; empty without any time
    std::string noon;                // "午休", with its span when both ends are known
    std::string classTeacher;        // "班主任: 王建国"
    std::string subjectTeachers;     // "科任教师: 语文 王建国, 数学 陈静"

    [[nodiscard]] PrintExtras Extras() const;
};

[[nodiscard]] ClassPageNotes ClassNotesOf(const CClassTable& table, const SchoolInfo& info);

// A teacher's week by kind of lesson, the kinds that occur, e.g.
// "正课 12  早读 5  晚自习 5  班会 1": 早读 and 晚自习 are the self-study
// rows' lessons, 班会 the class meeting, 正课 every other lesson.
[[nodiscard]] std::string WeeklyLoadText(const CTeacherTable& teacher);

// The short name of a class in a teacher's cell: the grade name without
// "年级" and the class number(s) in brackets, "七(1)", "七(1、3)" for a
// lesson of two classes at once; the long form "七年级(1)班" stays for
// titles.
[[nodiscard]] std::string ShortClassName(const std::string& gradePart, const std::string& classPart);

// The cell's teacher as a class page prints it: "[张伟]"; "专门人" (no
// particular person) and no teacher without brackets.
[[nodiscard]] std::string PrintedTeacherName(const std::string& teacher);
