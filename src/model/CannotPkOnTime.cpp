/*
 * Keeps the time-exclusion rules and the name groups, and finds the first rule that forbids a
 * course in a class cell. AddRule resolves the target text and the course text through the groups,
 * one level deep. It turns the workbook's 1-based day and period numbers into 0-based ones and
 * splits both texts into whole names once, so lookups never parse text again. FindRule and
 * FindRuleTaughtBy scan the rules in the order they were added, skipping any whose time window or
 * course list does not fit the cell. Binds then decides whether the teacher, grade, class or whole
 * school is named.
 */
#include "CannotPkOnTime.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "ClassTable.h"
#include "School.h"
#include "Text.h"

namespace {

constexpr std::string_view kAllCourses = "全部";
constexpr std::string_view kWholeSchool = "全校";
// Checked in this order; "/" is tested on its own in SeparatorAt. In UTF-8 a multi-byte separator
// can only match at a character's lead byte, so stepping byte by byte never splits inside a name.
constexpr std::array<std::string_view, 8> kSeparators = {" ", "\t", "\xE3\x80\x80" /* U+3000 */, "、", "，", "；", ",", ";"};

// Length of the separator that starts text at `at`, 0 when none does.
size_t SeparatorAt(const std::string& text, size_t at)
{
    // The caller keeps at below text.size(). compare clamps a length that runs past the end, so a
    // tail shorter than a separator just fails to match.
    if (text[at] == '/')
        return 1;
    for (std::string_view separator : kSeparators)
        if (text.compare(at, separator.size(), separator) == 0)
            return separator.size();
    return 0;
}

// Whole-string equality, so a rule for 李明华 never matches 李明.
bool HasName(const std::vector<std::string>& names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// grade(first-last): true when the name has that form for this grade and
// the range covers the class.
bool CCannotPkOnTime::RangeCovers(const std::string& name, const std::string& gradeName, int classIndex)
{
    // Example: name "七年级(2-4)", grade "七年级", classIndex 2. The text before '(' must be exactly the
    // grade name, and the 1-based range 2..4 becomes 1..3, so index 2 is covered. An empty grade
    // name never matches, because open == 0 is rejected.
    const size_t open = name.find('(');
    if (open == std::string::npos || open == 0)
        return false;
    const size_t dash = name.find('-', open);
    if (dash == std::string::npos)
        return false;
    const size_t close = name.find(')', dash);
    if (close == std::string::npos || name.compare(0, open, gradeName) != 0 || open != gradeName.size())
        return false;
    const int first = sked::ReadLeadingInt(std::string_view(name).substr(open + 1, dash - open - 1));
    const int last = sked::ReadLeadingInt(std::string_view(name).substr(dash + 1, close - dash - 1));
    return first - 1 <= classIndex && classIndex <= last - 1;
}

// Example: "张三、 李四" has "、" and " " back to back; the empty name between them is dropped, giving
// {"张三", "李四"}.
std::vector<std::string> CCannotPkOnTime::SplitNames(const std::string& text)
{
    std::vector<std::string> names;
    std::string current;
    for (size_t at = 0; at < text.size();) {
        if (const size_t length = SeparatorAt(text, at)) {
            if (!current.empty())
                names.push_back(std::move(current));
            // A moved-from string is valid but unspecified, so it is cleared before it collects
            // the next name.
            current.clear();
            at += length;
        } else {
            current += text[at++];
        }
    }
    if (!current.empty())
        names.push_back(std::move(current));
    return names;
}

// The two vectors stay index-aligned. A repeated name is kept, but ResolveName only ever finds the
// first one.
void CCannotPkOnTime::AddGroup(const std::string& name, const std::string& members)
{
    groupNames.push_back(name);
    groupMembers.push_back(members);
}

// The member text comes back unsplit and is not resolved again. A group name inside another
// group's members therefore stays a literal name.
std::string CCannotPkOnTime::ResolveName(const std::string& name) const
{
    for (size_t i = 0; i < groupNames.size(); ++i)
        if (groupNames[i] == name)
            return groupMembers[i];
    return name;
}

// Example: days 1..5 become dayFrom 0, dayTo 4. A first number above the last leaves a window that
// no cell falls in, because FindRuleTaughtBy skips every time outside from..to.
int CCannotPkOnTime::AddRule(const std::string& target, int firstDay, int lastDay, int firstPeriod, int lastPeriod,
                             const std::string& courseText)
{
    auto rule = std::make_unique<CCannotPkOnTimeItem>();
    // The whole target text is looked up as one group name before splitting, so a group only
    // resolves when it is the entire text.
    rule->target = ResolveName(target);
    rule->courses = ResolveName(courseText);
    rule->dayFrom = firstDay - 1;
    rule->dayTo = lastDay - 1;
    rule->periodFrom = firstPeriod - 1;
    rule->periodTo = lastPeriod - 1;
    rule->targetNames = SplitNames(rule->target);
    rule->courseNames = SplitNames(rule->courses);
    rules.push_back(std::move(rule));
    return 1;
}

// A name binds when it equals the non-empty teacher, "全校", the grade name (also with a literal "?"
// after it), the exact class name, or a grade range covering the class.
bool CCannotPkOnTime::Binds(const CCannotPkOnTimeItem& rule, const std::string& teacher, const std::string& gradeName,
                            const std::string& className, int classIndex) const
{
    for (const std::string& name : rule.targetNames) {
        if ((!teacher.empty() && name == teacher) || name == kWholeSchool)
            return true;
        if (!gradeName.empty() && (name == gradeName || name == gradeName + "?"))
            return true;
        if (name == className || RangeCovers(name, gradeName, classIndex))
            return true;
    }
    return false;
}

// The teacher is the class's own teacher for the course; an empty or unknown course gives "",
// which Binds never compares with a teacher name.
int CCannotPkOnTime::FindRule(const std::string& course, const ClassCell& cell) const
{
    if (!cell.table || rules.empty())
        return -1;
    return FindRuleTaughtBy(course, cell.table->courses.TeacherOf(course), cell);
}

int CCannotPkOnTime::FindRuleTaughtBy(const std::string& course, const std::string& teacher,
                                      const ClassCell& cell) const
{
    const CClassTable* table = cell.table;
    if (!table || rules.empty())
        return -1;
    const std::string& gradeName = table->GradeName();
    std::string className;  // made only once a rule's time and course fit: the check runs per hover
    for (size_t i = 0; i < rules.size(); ++i) {
        const CCannotPkOnTimeItem& rule = *rules[i];
        // The integer time window is checked first, so most rules are dropped before any string
        // comparison.
        if (cell.period < rule.periodFrom || cell.period > rule.periodTo || cell.day < rule.dayFrom ||
            cell.day > rule.dayTo)
            continue;
        // The course must be named whole in the rule, or the rule must list "全部".
        if (!HasName(rule.courseNames, course) && !HasName(rule.courseNames, kAllCourses))
            continue;
        if (className.empty())
            className = table->ClassName();
        // The first binding rule wins, so rule order decides which index is reported.
        if (Binds(rule, teacher, gradeName, className, table->classIndex))
            return static_cast<int>(i);
    }
    return -1;
}

// The document pointer is left as it is.
void CCannotPkOnTime::Clear()
{
    rules.clear();
    groupNames.clear();
    groupMembers.clear();
}
