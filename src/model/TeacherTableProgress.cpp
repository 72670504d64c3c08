// A teacher's scheduling progress: for every class and subject the teacher
// is given, how many lessons are placed, and which can still go into a
// free period of the teacher's week.
#include "ClassTable.h"
#include "PlacementCheck.h"
#include "School.h"
#include "TeacherTable.h"
#include "Text.h"

namespace {

// The position of the name in the school's grade list, or -1 when it is absent.
int GradeIndex(const CSchool& school, const std::string& name)
{
    for (size_t g = 0; g < school.gradeNames.size(); ++g)
        if (school.gradeNames[g] == name)
            return static_cast<int>(g);
    return -1;
}

}  // namespace

int CTeacherTable::BuildProgressRecords() const
{
    // Records are built only once: a non-empty list returns at once, so later changes to the
    // assignment grid show only after the list is emptied. Both paths return 0.
    if (!progressRecords.empty() || !document)
        return 0;
    const CDataTable& grid = document->assignmentGrid;
    // Row 0 holds the subject names, and columns 0 and 1 hold the grade name and class number, so
    // the scan starts at row 1, column 2. Each cell equal to this teacher's name is one
    // assignment.
    for (int i = 1; i < grid.RowCount(); ++i)
        for (int j = 2; j < grid.ColumnCount(); ++j) {
            if (grid.GetAt(i, j) != name)
                continue;
            const int grade = GradeIndex(*document, grid.GetAt(i, 0));
            // The sheet's class number is 1-based, so "3班" gives index 2; a text without a number
            // gives -1 and is skipped.
            const int classIndex = sked::ReadLeadingInt(grid.GetAt(i, 1)) - 1;
            if (grade < 0 || classIndex < 0 || classIndex >= document->ClassCount(grade))
                continue;
            const CClassTable* table = document->ClassTable(grade, classIndex);
            if (!table)
                continue;
            const std::string& subject = grid.GetAt(0, j);
            // One record is made per course of that subject in the class; a class without such a
            // course gives none.
            for (const auto& course : table->courses.courses)
                if (course->subject == subject) {
                    auto& record = progressRecords.emplace_back(std::make_unique<CTeacherPaiKeProgressInfo>());
                    record->table = table;
                    record->subject = subject;
                    record->lessonsPerWeek = course->lessonsPerWeek;
                }
        }
    return 0;
}

int CTeacherTable::UpdatePlacedCounts() const
{
    for (auto& record : progressRecords)
        record->placed = record->table ? record->table->CountSubject(record->subject) : 0;
    return 1;
}

int CTeacherTable::BuildOfferList(int row, int day) const
{
    offeredRecords.clear();
    // A row outside the labels gives an empty label, which only subjects that are not self-study
    // fit.
    const std::string label = row >= 0 && document && row < static_cast<int>(document->periodLabels.size())
                                  ? document->periodLabels[static_cast<size_t>(row)]
                                  : std::string();
    for (auto& record : progressRecords) {
        record->text.clear();
        // Fully placed records and subjects of the wrong row kind are left out, and their text
        // stays empty.
        if (!record->table || record->lessonsPerWeek <= record->placed || !sked::FitsRow(record->subject, label))
            continue;
        const CClassTable& table = *record->table;
        // For example, class index 0 with 4 lessons a week and 1 placed reads "七年级(1)班数学(剩3节)".
        record->text = table.GradeName() + "(" + std::to_string(table.classIndex + 1) + ")班" + record->subject +
                       "(剩" + std::to_string(record->lessonsPerWeek - record->placed) + "节)";
        record->refused = false;
        // An occupied cell is marked without checking lesson rules, and refused stays false. A
        // free cell gets the LessonRuleVerdict appended, and any non-empty verdict sets refused. A
        // cell not in use gets neither.
        if (table.InUse(row, day) && !table.Cell(row, day).IsEmpty()) {
            record->text += "×[有课]";
        } else if (table.InUse(row, day)) {
            const std::string verdict = LessonRuleVerdict(table.Cell(row, day), record->subject, name);
            record->refused = !verdict.empty();
            record->text += verdict;
        }
        offeredRecords.push_back(record.get());
    }
    return 1;
}
