#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CoverRecord.h"
#include "TermCalendar.h"

class CSchool;

// "调代课.txt", the school's record of absences and covered lessons: UTF-8
// text of ours, one entry a line, its fields separated by tabs.
//   请假  FROM  TO  TEACHER  ROWS  NOTE
//   代课|调课|自习  DATE  ROW  CLASS  SUBJECT  ABSENT  BY  SWAPDATE  SWAPROW  SWAPSUBJECT  NOTE
// A day is written "2026-09-03" when the term has dates, else "第3周星期四";
// a row by its label ("早", "3", "晚"); ROWS "全天" or labels joined by ",";
// a class as the program names it, "七年级(1)". Lines starting "#" and
// empty lines are comments.
namespace coverfile {

inline constexpr const char* kFileName = "调代课.txt";

// A line that could not be read, and why.
struct LineProblem {
    int line = 0;  // 1-based
    std::string text;
    std::string why;
};

struct ReadResult {
    CCoverRecord record;
    std::vector<LineProblem> problems;
};

[[nodiscard]] std::string Format(const CCoverRecord& record, const CSchool& school, const CTermCalendar& calendar);
// Reads what can be read; every other line is a problem. The text is UTF-8
// (GB18030 is read too, for a file saved by another editor).
[[nodiscard]] ReadResult Parse(std::string_view bytes, const CSchool& school, const CTermCalendar& calendar);

// A day as the file or a user writes it: "2026-09-03" (the term needs its
// dates then) or "第3周星期四". None, with `why`, for another text.
[[nodiscard]] std::optional<TermDay> ReadDay(const std::string& text, const CSchool& school,
                                             const CTermCalendar& calendar, std::string& why);
// A row by its label ("早", "3", "晚").
[[nodiscard]] std::optional<int> ReadRow(const std::string& text, const CSchool& school, std::string& why);

// "第3行 \"...\": 班级 \"七年级(9)\" 不存在".
[[nodiscard]] std::string ProblemText(const LineProblem& problem);

}  // namespace coverfile
