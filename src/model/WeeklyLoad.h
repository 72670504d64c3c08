#pragma once

#include <string>

class CTeacherTable;

// A teacher's week by kind of lesson, the kinds that occur, e.g.
// "正课 12  早读 5  晚自习 5  班会 1": 早读 and 晚自习 are the self-study
// rows' lessons, 班会 the class meeting, 正课 every other lesson. Printed
// and published teacher pages say it the same way.
[[nodiscard]] std::string WeeklyLoadText(const CTeacherTable& teacher);
