/*
 * Turns the rows of the lesson-rule sheet into LessonRule values, and gives each rule its
 * predicates and its wording. CLessonRules::Resolve keeps the raw rows, skips blank ones and hands
 * each to a RuleReader. The reader reads kind, requirement, scope, courses and count in that
 * order, and stops at the first cell it cannot accept with one problem pointing at that sheet
 * cell. A row read not quite as written adds notes instead. Each rule is also weighed against the
 * school's size, so a rule no timetable could keep becomes a problem rather than a rule.
 */
#include "LessonRules.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "ClassName.h"
#include "ClassTable.h"
#include "School.h"
#include "SchoolRules.h"
#include "Text.h"

namespace {

// The scope name that stands for every teacher or every class.
constexpr std::string_view kWholeSchool = "全校";
// Upper bound for the count of an AtOnce rule; the other kinds take their bounds from the school.
constexpr int kMaxAtOnce = 999;

// 1-based column numbers within a row; Cell and Fail subtract one.
enum Column : int { kRuleColumn = 1, kScopeColumn, kCourseColumn, kCountColumn, kRequirementColumn };

// A count typed as digits only (tidied: half-width, no blanks); -1 otherwise.
int ReadCount(const std::string& text)
{
    // At most six digits keeps stoi within int: "12" gives 12, while "", "1.5" and "-3" give -1.
    // All zeros give 0, which ReadNumber rejects as below 1.
    if (text.empty() || text.size() > 6 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    return std::stoi(text);
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// Reads one row into a rule, or says why it cannot.
class RuleReader {
public:
    // Holds references only, so the reader must not outlive the school or the row.
    RuleReader(const CSchool& school, const LessonRuleRow& row) : school(school), row(row) {}

    // The rule, or false with `problem` set.
    bool Read(LessonRule& rule)
    {
        // Sheet row, scope text and course text are set first, so failure messages and later steps
        // can quote them; cells[1] and cells[2] are the scope and course columns.
        rule.sheetRow = row.sheetRow;
        rule.scopeText = row.cells[1];
        rule.courseText = row.cells[2];
        // The order matters: the requirement's default depends on the kind, courses are checked
        // against the scope already read, and CanBeMet uses the count. The && chain stops at the
        // first failing step, leaving its `problem` set.
        return ReadKind(rule) && ReadRequirement(rule) && ReadScope(rule) && ReadCourses(rule) && ReadNumber(rule) &&
               CanBeMet(rule);
    }

    LessonRuleProblem problem;
    // What was read, but not quite as written.
    std::vector<LessonRuleProblem> notes;

private:
    bool Fail(int column, std::string text)
    {
        // Turns the row's column into the sheet column by the row's first column. It always
        // returns false, so a step can end with `return Fail(...)`.
        problem = {row.sheetRow, row.firstColumn + column - 1, std::move(text) + ", 该行未读入"};
        return false;
    }

    [[nodiscard]] const std::string& Cell(int column) const { return row.cells[static_cast<size_t>(column - 1)]; }

    bool ReadKind(LessonRule& rule)
    {
        // An exact text match against each kind's word; no match fails, listing the accepted
        // words.
        for (LessonRuleKind kind : {LessonRuleKind::Double, LessonRuleKind::AtOnce, LessonRuleKind::TeacherDay,
                                    LessonRuleKind::TeacherRun, LessonRuleKind::Morning})
            if (Cell(kRuleColumn) == LessonRuleWord(kind)) {
                rule.kind = kind;
                return true;
            }
        return Fail(kRuleColumn, (Cell(kRuleColumn).empty() ? std::string("规则是空的")
                                                            : "不认识的规则 " + Quoted(Cell(kRuleColumn))) +
                                     " (规则可以是 连堂、同时最多、教师每天最多、教师最多连上、上午优先)");
    }

    bool ReadRequirement(LessonRule& rule)
    {
        const std::string& text = Cell(kRequirementColumn);
        if (text.empty()) {
            // A blank requirement reads as required for every kind but Morning.
            rule.required = rule.kind != LessonRuleKind::Morning;
            return true;
        }
        if (text != kRequiredWord && text != kPreferredWord)
            return Fail(kRequirementColumn, "要求 " + Quoted(text) + " 应是 必须 或 尽量");
        rule.required = text == kRequiredWord;
        // A required Morning rule is read as preferred, with a note; the row is still accepted.
        if (rule.required && rule.kind == LessonRuleKind::Morning) {
            // Refusing every afternoon is what the time-exclusion rules are for.
            rule.required = false;
            notes.push_back(
                {row.sheetRow, row.firstColumn + kRequirementColumn - 1, "上午优先 只能是 尽量, 按 尽量 读入"});
        }
        return true;
    }

    // Names of a column, each group name replaced by its members.
    [[nodiscard]] std::vector<std::string> Names(int column) const
    {
        std::vector<std::string> names;
        // Expands one level of groups: a name ResolveName returns unchanged is kept as it is,
        // otherwise its members are split and added. Repeated names are not removed.
        for (const std::string& name : CCannotPkOnTime::SplitNames(Cell(column))) {
            const std::string members = school.timeRules.ResolveName(name);
            if (members == name)
                names.push_back(name);
            else
                for (std::string& member : CCannotPkOnTime::SplitNames(members))
                    names.push_back(std::move(member));
        }
        return names;
    }

    bool ReadScope(LessonRule& rule)
    {
        const std::vector<std::string> names = Names(kScopeColumn);
        // An empty scope fails, with a hint that differs for teacher and class rules.
        if (names.empty())
            return Fail(kScopeColumn,
                        "范围是空的 (可以写 全校" +
                            std::string(rule.IsTeacherRule() ? "、教师名或教师组)" : "、年级、班级或 七年级(1-4))"));
        // The first name that cannot be added stops the row.
        for (const std::string& name : names)
            if (!(rule.IsTeacherRule() ? AddTeacher(rule, name) : AddClasses(rule, name)))
                return false;
        return true;
    }

    bool AddTeacher(LessonRule& rule, const std::string& name)
    {
        if (name == kWholeSchool) {
            // The whole school sets everyTeacher; the named-teacher set stays empty.
            rule.everyTeacher = true;
            return true;
        }
        // The outside person can never be named in a scope, even when listed among the teachers.
        if (name == sked::kOutsidePerson ||
            std::find(school.allTeachers.begin(), school.allTeachers.end(), name) == school.allTeachers.end())
            return Fail(kScopeColumn, "没有教师 " + Quoted(name));
        rule.teachers.insert(name);
        return true;
    }

    bool AddClasses(LessonRule& rule, const std::string& name)
    {
        bool any = false;
        // Marks every class the name covers; one name may cover a whole grade or all grades.
        school.ForEachClass(-1, [&](int g, int c, const CClassTable&) {
            if (NameCovers(name, g, c)) {
                rule.classes[static_cast<size_t>(g)][static_cast<size_t>(c)] = true;
                any = true;
            }
        });
        if (!any)
            return Fail(kScopeColumn,
                        "没有班级或年级 " + Quoted(name) + " (可以写 全校、七年级、七年级(1) 或 七年级(1-4))");
        // An AtOnce scope may only be the whole school or one grade's name: a class name fails
        // here even after its classes were marked, and the row is dropped.
        if (rule.kind == LessonRuleKind::AtOnce && name != kWholeSchool &&
            std::find(school.gradeNames.begin(), school.gradeNames.end(), name) == school.gradeNames.end())
            return Fail(kScopeColumn, "同时最多 的范围应是 全校 或一个年级, " + Quoted(name) + " 不是");
        return true;
    }

    [[nodiscard]] bool NameCovers(const std::string& name, int grade, int classIndex) const
    {
        const std::string& gradeName = school.gradeNames[static_cast<size_t>(grade)];
        // Checked in turn: whole school, grade name, class name with or without the trailing 班,
        // then the range form.
        if (name == kWholeSchool || name == gradeName)
            return true;
        const std::string className = ClassNameOf(gradeName, classIndex + 1);
        if (name == className || name == className + "班")
            return true;
        return CCannotPkOnTime::RangeCovers(name, gradeName, classIndex);
    }

    bool ReadCourses(LessonRule& rule)
    {
        // Teacher rules have no courses; their course column is not read.
        if (rule.IsTeacherRule())
            return true;
        rule.courses = Names(kCourseColumn);
        if (rule.courses.empty())
            return Fail(kCourseColumn, "科目是空的");
        bool bindsAny = false;
        for (const std::string& course : rule.courses) {
            // A course no class in the school takes is an error; one taken only outside the scope
            // is allowed as long as some course of the rule is taught within it.
            if (!AnyClassHas(course, nullptr))
                return Fail(kCourseColumn, "没有科目 " + Quoted(course));
            bindsAny = bindsAny || AnyClassHas(course, &rule);
        }
        // A rule that binds no lesson at all is a mistake in the row, not a rule.
        if (!bindsAny)
            return Fail(kCourseColumn, "范围 " + Quoted(rule.scopeText) + " 中没有班级上 " + Quoted(rule.courseText));
        return true;
    }

    // Any class (of the rule's scope, when given) with the course.
    [[nodiscard]] bool AnyClassHas(const std::string& subject, const LessonRule* scope) const
    {
        bool found = false;
        school.ForEachClass(-1, [&](int g, int c, const CClassTable& table) {
            // A null scope means any class of the school.
            found |= (!scope || scope->BindsClass(g, c)) && table.courses.FindCourse(subject) != nullptr;
        });
        return found;
    }

    [[nodiscard]] int RegularRows() const
    {
        // The rows of a day between early and evening self-study.
        return school.PeriodCount() - school.earlyStudyCount - school.eveningStudyCount;
    }

    bool ReadNumber(LessonRule& rule)
    {
        if (rule.kind == LessonRuleKind::Morning) {
            // Morning rules take no count; a written one is dropped with a note, and rule.count
            // keeps its default.
            if (!Cell(kCountColumn).empty())
                notes.push_back({row.sheetRow, row.firstColumn + kCountColumn - 1,
                                 "上午优先 不用数, 数 " + Quoted(Cell(kCountColumn)) + " 未读入"});
            return true;
        }
        // The upper bound: a Double rule at most one double per day, so daysPerWeek; teacher rules
        // a day's regular rows; AtOnce kMaxAtOnce. Example: with 5 days a Double count of 6 fails.
        int most = kMaxAtOnce;
        if (rule.kind == LessonRuleKind::Double)
            most = school.daysPerWeek;
        else if (rule.IsTeacherRule())
            most = RegularRows();
        const std::string range = "1 到 " + std::to_string(most) + " 之间的整数";
        if (Cell(kCountColumn).empty())
            return Fail(kCountColumn, "数是空的 (应是 " + range + ")");
        const int count = ReadCount(Cell(kCountColumn));
        // ReadCount's -1 for non-digits falls under the below-1 case, so both get the same
        // message.
        if (count < 1 || count > most)
            return Fail(kCountColumn, "数 " + Quoted(Cell(kCountColumn)) + " 不是 " + range);
        rule.count = count;
        return true;
    }

    // A rule no timetable can keep is left out: it would only hide the others.
    bool CanBeMet(const LessonRule& rule)
    {
        // Only Double, AtOnce and TeacherDay rules are weighed against the school; TeacherRun and
        // Morning rules always pass.
        switch (rule.kind) {
        case LessonRuleKind::Double:
            return DoublesFit(rule);
        case LessonRuleKind::AtOnce:
            return RoomsSuffice(rule);
        case LessonRuleKind::TeacherDay:
            return DaysSuffice(rule);
        case LessonRuleKind::TeacherRun:
        case LessonRuleKind::Morning:
            break;
        }
        return true;
    }

    bool DoublesFit(const LessonRule& rule)
    {
        const int morningRows = school.morningLessons - school.earlyStudyCount;
        const int afternoonRows = school.afternoonLessons - school.eveningStudyCount;
        // A double needs two regular rows in one half, so this fails only when neither half has
        // two.
        if (morningRows < 2 && afternoonRows < 2)
            return Fail(kRuleColumn, "上午和下午都不到两节课, 排不出连堂");
        for (int g = 0; g < school.gradeCount; ++g)
            for (int c = 0; c < school.ClassCount(g); ++c) {
                const CClassTable* table = school.ClassTable(g, c);
                if (!table || !rule.BindsClass(g, c))
                    continue;
                for (const std::string& course : rule.courses) {
                    const int lessons = table->courses.LessonsPerWeek(course);
                    // Each double takes two lessons: a count of 2 with 3 lessons a week fails.
                    // Classes that do not take the course are skipped.
                    if (lessons > 0 && lessons < 2 * rule.count)
                        return Fail(kCountColumn, table->ClassName() + " 的 " + course + " 每周只有 " +
                                                      std::to_string(lessons) + " 节, 排不出 " +
                                                      std::to_string(rule.count) + " 次连堂");
                }
            }
        return true;
    }

    bool RoomsSuffice(const LessonRule& rule)
    {
        long lessons = 0;
        school.ForEachClass(-1, [&](int g, int c, const CClassTable& table) {
            if (rule.BindsClass(g, c))
                for (const std::string& course : rule.courses)
                    lessons += table.courses.LessonsPerWeek(course);
        });
        // All lessons of the rule's courses in bound classes must fit count times regular rows
        // times days, computed in long. Example: count 2, 8 rows, 5 days gives 80 places, so 81
        // lessons fail.
        const long room = static_cast<long>(rule.count) * RegularRows() * school.daysPerWeek;
        if (lessons <= room)
            return true;
        return Fail(kCountColumn, "这些科目每周共 " + std::to_string(lessons) + " 节, 每个时间最多 " +
                                      std::to_string(rule.count) + " 个班排不下");
    }

    bool DaysSuffice(const LessonRule& rule)
    {
        for (const auto& [teacher, lessons] : sked::rules::RegularLessonsByTeacher(school)) {
            if (!rule.BindsTeacher(teacher))
                continue;
            // Each bound teacher's regular lessons must fit count per day: a limit of 3 over 5
            // days allows 15, so 16 fail.
            if (lessons > rule.count * school.daysPerWeek)
                return Fail(kCountColumn, teacher + " 每周 " + std::to_string(lessons) + " 节, 每天最多 " +
                                              std::to_string(rule.count) + " 节排不下");
        }
        return true;
    }

    const CSchool& school;
    const LessonRuleRow& row;
};

}  // namespace

bool LessonRule::BindsClass(int grade, int classIndex) const
{
    // Grade or class indices out of range give false instead of indexing the array.
    return grade >= 0 && grade < sked::kMaxGrades && classIndex >= 0 && classIndex < sked::kMaxClassesPerGrade &&
           classes[static_cast<size_t>(grade)][static_cast<size_t>(classIndex)];
}

bool LessonRule::BindsClass(const CClassTable& table) const
{
    return BindsClass(table.gradeIndex, table.classIndex);
}

bool LessonRule::NamesCourse(const std::string& subject) const
{
    return std::find(courses.begin(), courses.end(), subject) != courses.end();
}

bool LessonRule::BindsTeacher(const std::string& teacher) const
{
    // An empty teacher and the outside person are never bound, even under everyTeacher.
    if (teacher.empty() || teacher == sked::kOutsidePerson)
        return false;
    return everyTeacher || teachers.contains(teacher);
}

const char* LessonRuleWord(LessonRuleKind kind)
{
    switch (kind) {
    case LessonRuleKind::Double:
        return "连堂";
    case LessonRuleKind::AtOnce:
        return "同时最多";
    case LessonRuleKind::TeacherDay:
        return "教师每天最多";
    case LessonRuleKind::TeacherRun:
        return "教师最多连上";
    case LessonRuleKind::Morning:
        return "上午优先";
    }
    // A kind value outside the enumerators gives an empty word.
    return "";
}

std::string LessonRulePlace(const LessonRule& rule)
{
    return "排课规则第" + std::to_string(rule.sheetRow) + "行";
}

std::string LessonRuleText(const LessonRule& rule)
{
    std::string text = "第" + std::to_string(rule.sheetRow) + "行 " + LessonRuleWord(rule.kind) + " " + rule.scopeText;
    if (!rule.IsTeacherRule()) {
        text += " ";
        // Courses are joined with 、 for class rules only; teacher rules list none.
        for (size_t i = 0; i < rule.courses.size(); ++i)
            text += (i ? "、" : "") + rule.courses[i];
    }
    const std::string count = std::to_string(rule.count);
    switch (rule.kind) {
    case LessonRuleKind::Double:
        text += " 每周" + count + "次";
        break;
    case LessonRuleKind::AtOnce:
        text += " 最多" + count + "个班";
        break;
    case LessonRuleKind::TeacherDay:
        text += " 每天最多" + count + "节";
        break;
    case LessonRuleKind::TeacherRun:
        text += " 最多连上" + count + "节";
        break;
    case LessonRuleKind::Morning:
        break;
    }
    // The requirement word always comes last.
    return text + " " + (rule.required ? kRequiredWord : kPreferredWord);
}

void CLessonRules::Resolve(const CSchool& school, std::vector<LessonRuleRow> readRows)
{
    // Rows are kept even when their rules fail; rules and problems are rebuilt from scratch on
    // each call.
    rows = std::move(readRows);
    rules.clear();
    problems.clear();
    for (const LessonRuleRow& row : rows) {
        // An all-blank row is skipped without a problem.
        if (std::all_of(row.cells.begin(), row.cells.end(), [](const std::string& cell) { return cell.empty(); }))
            continue;
        RuleReader reader(school, row);
        LessonRule rule;
        if (reader.Read(rule))
            rules.push_back(std::move(rule));
        else
            problems.push_back(reader.problem);
        // Notes are appended whether or not the row was read, after its problem, so a dropped row
        // can still report a note from a step it passed.
        problems.insert(problems.end(), reader.notes.begin(), reader.notes.end());
    }
}

void CLessonRules::Clear()
{
    rows.clear();
    rules.clear();
    problems.clear();
}

bool CLessonRules::AnyRequired() const
{
    // True when at least one read rule is required.
    return std::any_of(rules.begin(), rules.end(), [](const LessonRule& rule) { return rule.required; });
}
