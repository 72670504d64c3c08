/*
 * Builds the teacher window's tree from the teaching-assignment sheet. BuildTeacherTree picks the
 * grades the filter allows. For each grade, SubjectsOfGrade walks the sheet's subject columns and
 * collects the teachers of that grade's rows. A teacher who also teaches another grade gets a
 * trailing star, which TeacherNameOfTreeItem strips again to recover the name.
 */
#include "TeacherTree.h"

#include <algorithm>
#include <unordered_set>

#include "GradeLabel.h"
#include "School.h"
#include "Text.h"

namespace {

// A column of the sheet the tree lists: no self-study and no class meeting.
bool IsListedSubject(const std::string& header)
{
    return !sked::Contains(header, "早") && !sked::Contains(header, "晚") && header != "班会";
}

// Row 0 holds the headers, column 0 the grade name, and subject columns start at 2. Rows of other
// grades, blank cells, the outside person and repeats within one column are skipped, so a teacher
// with three classes of a subject is listed once under it. A subject left with no teacher is
// dropped.
std::vector<TeacherTreeSubject> SubjectsOfGrade(const CSchool& school, const std::string& gradeName,
                                                const std::unordered_set<std::string>& crossGrade)
{
    const CDataTable& sheet = school.assignmentGrid;
    std::vector<TeacherTreeSubject> subjects;
    for (int column = 2; column < sheet.ColumnCount(); ++column) {
        const std::string& header = sheet.GetAt(0, column);
        if (!IsListedSubject(header))
            continue;
        TeacherTreeSubject subject{header, {}};
        std::unordered_set<std::string> seen;
        for (int row = 1; row < sheet.RowCount(); ++row) {
            const std::string& name = sheet.GetAt(row, column);
            if (sheet.GetAt(row, 0) != gradeName || name.empty() || name == sked::kOutsidePerson ||
                !seen.insert(name).second)
                continue;
            subject.teachers.push_back(crossGrade.contains(name) ? name + "*" : name);
        }
        if (!subject.teachers.empty())
            subjects.push_back(std::move(subject));
    }
    return subjects;
}

}  // namespace

std::vector<TeacherTreeGrade> BuildTeacherTree(const CSchool& school, int gradeFilter)
{
    // Copied into a hash set so each cell's cross-grade check is a lookup, not a scan of the list.
    const std::unordered_set<std::string> crossGrade(school.crossGradeTeachers.begin(),
                                                     school.crossGradeTeachers.end());
    // Capped by gradeNames so indexing never passes its end. Example with 3 grades: filter 1 gives
    // only grade 1, while filter 3 or -1 gives grades 0 to 2.
    const int grades = std::min<int>(school.gradeCount, static_cast<int>(school.gradeNames.size()));
    const bool oneGrade = gradeFilter >= 0 && gradeFilter < grades;
    std::vector<TeacherTreeGrade> tree;
    for (int g = oneGrade ? gradeFilter : 0; g < (oneGrade ? gradeFilter + 1 : grades); ++g) {
        const std::string& name = school.gradeNames[static_cast<size_t>(g)];
        tree.push_back({SelectorGradeLabel(name), SubjectsOfGrade(school, name, crossGrade)});
    }
    return tree;
}

std::string TeacherNameOfTreeItem(const std::string& text)
{
    // A text of 0 or 1 characters comes back unchanged, so a lone "*" stays.
    if (text.size() < 2)
        return text;
    // Only stars after the first character are removed, e.g. "*ab*" gives "*ab".
    std::string name = text.substr(0, 1);
    for (char c : text.substr(1))
        if (c != '*')
            name += c;
    return name;
}
