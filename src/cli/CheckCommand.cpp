// `check`: what is still to place in every class, and every teacher who
// is in two classes at once.
#include <algorithm>
#include <ostream>
#include <vector>

#include "CliCommands.h"
#include "SkedDoc.h"
#include "Text.h"

namespace cli {
namespace {

template <typename Visit>
void ForEachClass(const CSkedDoc& doc, Visit visit)
{
    for (int g = 0; g < doc.gradeCount; ++g)
        for (int c = 0; c < doc.ClassCount(g); ++c)
            if (const CClassTable* table = doc.ClassTable(g, c))
                visit(*table);
}

void PrintLeft(const CClassTable& table, std::ostream& out)
{
    std::string line;
    for (const auto& course : table.courses.courses)
        if (const int left = course->lessonsPerWeek - table.CountSubject(course->subject); left > 0)
            line += (line.empty() ? "" : ", ") + course->subject + " 剩" + std::to_string(left);
    if (!line.empty())
        out << table.ClassName() << ": " << line << '\n';
}

struct TeacherCells {
    std::string teacher;
    std::vector<const ClassCell*> cells;
};

// The cells of each real teacher at one time, teachers in order of their
// first class.
std::vector<TeacherCells> TeachersAt(const CSkedDoc& doc, int row, int day)
{
    std::vector<TeacherCells> teachers;
    ForEachClass(doc, [&](const CClassTable& table) {
        const ClassCell& cell = table.Cell(row, day);
        const std::string& name = cell.Teacher();
        if (cell.IsEmpty() || name.empty() || name == sked::kOutsidePerson)
            return;
        auto it = std::find_if(teachers.begin(), teachers.end(), [&](const auto& t) { return t.teacher == name; });
        if (it == teachers.end())
            it = teachers.insert(teachers.end(), TeacherCells{name, {}});
        it->cells.push_back(&cell);
    });
    return teachers;
}

// A teacher clashes when in two classes at once, unless every one of them
// is self-study in its own row: one lesson elsewhere is enough to clash,
// as the placement check sees it.
bool Clashes(const TeacherCells& at, const std::string& label)
{
    if (at.cells.size() < 2)
        return false;
    return std::any_of(at.cells.begin(), at.cells.end(),
                       [&](const ClassCell* cell) { return !sked::IsSupervisedStudy(cell->Lesson(), label); });
}

void PrintClash(const TeacherCells& at, int day, const std::string& label, std::ostream& out)
{
    out << "重课: " << at.teacher << ' ' << sked::kDayNames[static_cast<size_t>(day)] << ' ' << label << ':';
    for (size_t i = 0; i < at.cells.size(); ++i)
        out << (i ? ", " : " ") << at.cells[i]->table->ClassName() << ' ' << at.cells[i]->Lesson();
    out << '\n';
}

int PrintClashes(const CSkedDoc& doc, std::ostream& out)
{
    int clashes = 0;
    const int rows = std::min(doc.PeriodCount(), static_cast<int>(doc.periodLabels.size()));
    for (int day = 0; day < doc.daysPerWeek && day < CClassTable::kMaxDays; ++day)
        for (int row = 0; row < rows && row < CClassTable::kMaxRows; ++row) {
            const std::string& label = doc.periodLabels[static_cast<size_t>(row)];
            for (const TeacherCells& at : TeachersAt(doc, row, day))
                if (Clashes(at, label)) {
                    PrintClash(at, day, label, out);
                    ++clashes;
                }
        }
    return clashes;
}

}  // namespace

int Check(const CSkedDoc& doc, std::ostream& out)
{
    ForEachClass(doc, [&](const CClassTable& table) { PrintLeft(table, out); });
    const int clashes = PrintClashes(doc, out);
    out << "clashes: " << clashes << '\n';
    return clashes > 0 ? 1 : 0;
}

}  // namespace cli
