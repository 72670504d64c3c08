#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "SchoolLimits.h"

class CClassTable;
class CSchool;

// The rules a school sets beyond the times a course must not be held:
// double lessons, rooms that hold a few classes at a time, teachers' daily
// limits, subjects preferably in the morning. They come from the optional
// workbook sheet "排课规则", one rule per row, and every part of the program
// that places or judges lessons asks them here.

enum class LessonRuleKind : std::uint8_t {
    Double,      // "连堂": `count` double lessons a week of each course, in each class
    AtOnce,      // "同时最多": at most `count` classes having one of the courses at one time
    TeacherDay,  // "教师每天最多": at most `count` regular lessons a day
    TeacherRun,  // "教师最多连上": at most `count` regular lessons in a row
    Morning,     // "上午优先": the courses preferably before noon
};

// One row of the sheet as it was typed, columns A-E, names tidied.
struct LessonRuleRow {
    int sheetRow = 0;     // as the spreadsheet numbers it
    int firstColumn = 1;  // the column the spreadsheet shows for A of the used range
    std::array<std::string, 5> cells;
};

// A row the program could not understand, and why: the rule is left out.
struct LessonRuleProblem {
    int sheetRow = 0;
    int column = 0;  // as the spreadsheet shows it; 0: the row as a whole
    std::string text;
};

// One understood rule, its names resolved through the name groups.
struct LessonRule {
    LessonRuleKind kind = LessonRuleKind::Double;
    bool required = true;  // "必须"; false: "尽量"
    int sheetRow = 0;
    int count = 0;                     // the number of column D; 0 for 上午优先
    std::string scopeText;             // column B as typed
    std::string courseText;            // column C as typed
    std::vector<std::string> courses;  // resolved course names (Double, AtOnce, Morning)

    // Scope of the class rules: every class of the school, or these classes
    // by grade and class index.
    std::array<std::array<bool, sked::kMaxClassesPerGrade>, sked::kMaxGrades> classes{};
    // Scope of the teacher rules: every teacher, or these names.
    bool everyTeacher = false;
    std::unordered_set<std::string> teachers;

    [[nodiscard]] bool IsTeacherRule() const
    {
        return kind == LessonRuleKind::TeacherDay || kind == LessonRuleKind::TeacherRun;
    }
    [[nodiscard]] bool BindsClass(int grade, int classIndex) const;
    [[nodiscard]] bool BindsClass(const CClassTable& table) const;
    [[nodiscard]] bool NamesCourse(const std::string& subject) const;
    // A teacher with lessons of their own ("专门人" and the empty name never are).
    [[nodiscard]] bool BindsTeacher(const std::string& teacher) const;
};

// The rule words of column A, and the requirement words of column E.
[[nodiscard]] const char* LessonRuleWord(LessonRuleKind kind);
inline constexpr const char* kRequiredWord = "必须";
inline constexpr const char* kPreferredWord = "尽量";

// "排课规则第3行": how messages name a rule.
[[nodiscard]] std::string LessonRulePlace(const LessonRule& rule);
// The rule as understood, one line: "第3行 连堂 七年级 作文 每周1次 必须".
[[nodiscard]] std::string LessonRuleText(const LessonRule& rule);

// The rows as read, the rules understood from them, and the problems of
// the rows left out. Rules are kept in sheet order.
class CLessonRules {
public:
    // Understands `rows` against the built school (its classes, courses,
    // teachers and name groups), replacing what was there.
    void Resolve(const CSchool& school, std::vector<LessonRuleRow> rows);
    void Clear();

    [[nodiscard]] bool Empty() const { return rules.empty(); }
    // Any rule that must be kept (a hard rule of the placement check).
    [[nodiscard]] bool AnyRequired() const;

    std::vector<LessonRuleRow> rows;
    std::vector<LessonRule> rules;
    std::vector<LessonRuleProblem> problems;
};
