#pragma once

#include <memory>
#include <string>
#include <vector>

class CSchool;
class ClassCell;

// One time-exclusion rule, with 0-based inclusive day and period ranges.
class CCannotPkOnTimeItem {
public:
    ~CCannotPkOnTimeItem() = default;

    std::string target;   // whom it binds, after group resolution
    int dayFrom = 0;
    int dayTo = 0;
    int periodFrom = 0;
    int periodTo = 0;
    std::string courses;  // course names after group resolution, or "全部"

    // target and courses split into whole names, made once when the rule is added
    std::vector<std::string> targetNames;
    std::vector<std::string> courseNames;
};

// The time-exclusion rules of the workbook and its name groups, so that one
// rule can name several teachers, classes or courses by a group name.
class CCannotPkOnTime {
public:
    CCannotPkOnTime() = default;
    ~CCannotPkOnTime() = default;
    CCannotPkOnTime(const CCannotPkOnTime&) = delete;
    CCannotPkOnTime& operator=(const CCannotPkOnTime&) = delete;

    void AddGroup(const std::string& name, const std::string& members);
    // The member text of the first group with this name, else the name itself;
    // one level deep.
    [[nodiscard]] std::string ResolveName(const std::string& name) const;
    // Numbers as typed in the workbook (1-based); stored 0-based. Returns 1.
    int AddRule(const std::string& target, int firstDay, int lastDay, int firstPeriod, int lastPeriod,
                const std::string& courseText);
    // Index of the first rule that forbids the course in the cell, or -1.
    // Names are compared whole, never as substrings, so a rule for 李明华
    // does not bind 李明 and a course without a teacher is not bound by
    // every teacher's rule.
    [[nodiscard]] int FindRule(const std::string& course, const ClassCell& cell) const;
    // The same, with the course given by this teacher instead of the class's
    // own (a substitute's lesson).
    [[nodiscard]] int FindRuleTaughtBy(const std::string& course, const std::string& teacher,
                                       const ClassCell& cell) const;
    void Clear();

    // Splits a rule's text into names at blanks, the ideographic space and
    // the separators 、，,；;/ ; empty names are dropped.
    [[nodiscard]] static std::vector<std::string> SplitNames(const std::string& text);

    // grade(first-last): true when the name has that form for this grade and
    // the range covers the class (0-based index).
    [[nodiscard]] static bool RangeCovers(const std::string& name, const std::string& gradeName, int classIndex);

    std::vector<std::unique_ptr<CCannotPkOnTimeItem>> rules;
    std::vector<std::string> groupNames;
    std::vector<std::string> groupMembers;
    CSchool* document = nullptr;

private:
    [[nodiscard]] bool Binds(const CCannotPkOnTimeItem& rule, const std::string& teacher,
                             const std::string& gradeName, const std::string& className, int classIndex) const;
};
