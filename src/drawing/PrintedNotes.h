#pragma once

#include <string>
#include <vector>

#include "ClassName.h"
#include "PrintLayout.h"
#include "WeeklyLoad.h"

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

// The cell's teacher as a class page prints it: "[张伟]"; "专门人" (no
// particular person) and no teacher without brackets.
[[nodiscard]] std::string PrintedTeacherName(const std::string& teacher);
