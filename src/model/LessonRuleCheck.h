#pragma once

#include <span>
#include <string>
#include <vector>

#include "CellPos.h"
#include "LessonRules.h"

class CClassTable;
class CSchool;
class ClassCell;

// The school's lesson rules asked of its cells, as they are or with a few
// cells imagined to hold other lessons: the placement check imagines the
// examined cell filled, the swap advice two cells exchanged.
namespace sked::lesson_rules {

// A cell imagined to hold `lesson` taught by `teacher` (both may be empty).
struct ChangedCell {
    const ClassCell* cell = nullptr;
    const std::string* lesson = nullptr;
    const std::string* teacher = nullptr;
};
using Changes = std::span<const ChangedCell>;

// The rows of one half of the day in which regular lessons are held: the
// morning's after early self-study, or the afternoon's before evening
// self-study. A run of lessons never crosses from one to the other.
struct HalfDay {
    int first = 0;
    int end = 0;  // one past the last
};
[[nodiscard]] HalfDay HalfDayOf(const CSchool& school, int row);
[[nodiscard]] bool IsRegularRow(const CSchool& school, int row);

// Classes in the rule's scope having one of its courses at that time.
[[nodiscard]] int ClassesAtOnce(const CSchool& school, const LessonRule& rule, sked::CellPos at, Changes changes = {});
// The teacher's lessons in the regular rows of the day.
[[nodiscard]] int TeacherLessonsOnDay(const CSchool& school, const std::string& teacher, int day, Changes changes = {});
// The teacher's lessons in a row through `at`, within its half of the day;
// 0 when the teacher has none there.
[[nodiscard]] int TeacherRunThrough(const CSchool& school, const std::string& teacher, sked::CellPos at,
                                    Changes changes = {});
// Days on which the class has the subject in two rows side by side of one
// half of the day: its double lessons of the week.
[[nodiscard]] int DoubleLessons(const CClassTable& table, const std::string& subject);
// The row beside `at`, in the same half of the day, that holds the subject
// as the only other lesson of it that day: the twin a lesson there would
// make a double lesson with. -1 when there is none.
[[nodiscard]] int TwinRow(const CClassTable& table, const std::string& subject, sked::CellPos at);

// The first "必须" rule that the lesson taught by the teacher in the cell
// would break, the changes made (they should hold the cell's own lesson):
// a room rule first, then a teacher's day, then a teacher's run, the order
// of the placement check's verdicts. Null when none is broken.
[[nodiscard]] const LessonRule* BrokenRule(const CSchool& school, const ClassCell& cell, const std::string& lesson,
                                           const std::string& teacher, Changes changes);
// The first "连堂" rule binding the class and the subject, or null.
[[nodiscard]] const LessonRule* DoubleRuleOf(const CSchool& school, const CClassTable& table,
                                             const std::string& subject);

// Where a timetable does not keep a rule, and by how much: the classes over
// a room's limit, the lessons over a teacher's day or run, the double
// lessons missing, the lessons of a morning subject in the afternoon.
struct LessonRuleBreach {
    const LessonRule* rule = nullptr;
    std::string where;  // "七年级(1) 作文", "星期一第3节", "王芳 星期二", …
    int amount = 0;
    // The class and course of a class rule's breach (连堂, 上午优先).
    const CClassTable* table = nullptr;
    std::string subject;
};

// Every breach of every rule over the classes of the grade (every grade for
// -1) and the teachers who teach there, rule by rule in sheet order.
[[nodiscard]] std::vector<LessonRuleBreach> FindRuleBreaches(const CSchool& school, int grade);
// The amounts summed per rule, parallel to school.lessonRules.rules.
[[nodiscard]] std::vector<int> BreachesPerRule(const CSchool& school, int grade);
// "排课规则第3行 同时最多 星期一第3节 多1个班".
[[nodiscard]] std::string BreachText(const LessonRuleBreach& breach);
// The amount in the rule's terms: "少2次连堂", "多1个班", "多1节", "多连上1节", "下午2节";
// "已做到" for none.
[[nodiscard]] std::string BreachAmountText(LessonRuleKind kind, int amount);

}  // namespace sked::lesson_rules
