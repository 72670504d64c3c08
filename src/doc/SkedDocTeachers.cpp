// The teacher lists, the teacher tables and the teachers' assignments, all
// read from the teaching-assignment sheet once the class tables exist.
#include <algorithm>

#include "SkedDoc.h"
#include "Text.h"

namespace {

bool Holds(const std::vector<std::string>& list, const std::string& name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

// A teacher cell that names one of the school's teachers.
bool IsTeacherName(const std::string& name)
{
    return !name.empty() && name != sked::kOutsidePerson;
}

}  // namespace

bool CSkedDoc::BuildTeacherLists()
{
    // Blocks are runs of consecutive rows with the same grade cell: a grade
    // written in two places of the sheet makes two blocks. Each block has
    // one list of gradeTeachers; a block beyond those lists (the import
    // refuses such a sheet) contributes nothing.
    const int rows = assignmentGrid.RowCount();
    const int columns = assignmentGrid.ColumnCount();
    int blockStart = 1;
    for (int block = 0; blockStart < rows && block < kMaxGrades; ++block) {
        const std::string& grade = assignmentGrid.GetAt(blockStart, 0);
        int blockEnd = blockStart + 1;
        while (blockEnd < rows && assignmentGrid.GetAt(blockEnd, 0) == grade)
            ++blockEnd;
        auto& list = gradeTeachers[static_cast<size_t>(block)];
        for (int k = 2; k < columns; ++k)
            for (int row = blockStart; row < blockEnd; ++row) {
                const std::string& name = assignmentGrid.GetAt(row, k);
                if (IsTeacherName(name) && !Holds(list, name))
                    list.push_back(name);
            }
        blockStart = blockEnd;
    }

    for (const auto& list : gradeTeachers)
        for (const std::string& name : list) {
            if (!Holds(allTeachers, name))
                allTeachers.push_back(name);
            else if (!Holds(crossGradeTeachers, name))
                crossGradeTeachers.push_back(name);
        }

    for (const std::string& name : allTeachers)
        AddTeacherTable(name);  // numbered position + 1
    return true;
}

void CSkedDoc::InitTeacherClassInfo()
{
    for (int i = 1; i < assignmentGrid.RowCount(); ++i) {
        const std::string& grade = assignmentGrid.GetAt(i, 0);
        const int classIndex = sked::ReadLeadingInt(assignmentGrid.GetAt(i, 1)) - 1;
        if (classIndex < 0)
            continue;
        CClassTable* table = FindClassTable(grade, classIndex);
        if (!table)
            continue;
        for (int j = 2; j < assignmentGrid.ColumnCount(); ++j) {
            const std::string& teacher = assignmentGrid.GetAt(i, j);
            if (!IsTeacherName(teacher))
                continue;
            if (CTeacherTable* teacherTable = FindTeacherTable(teacher))
                teacherTable->AddAssignment(grade, assignmentGrid.GetAt(0, j), table);
            else
                Message("CSkedDoc::InitTeacherClassInfo");
        }
    }
}
