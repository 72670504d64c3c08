// `auto`: automatic scheduling of one grade or of all, then the data file
// and how much of each class's week is now placed.
#include <chrono>
#include <ostream>
#include <vector>

#include "CliCommands.h"
#include "PlacedLessons.h"
#include "ProgressBar.h"
#include "SkedDoc.h"

namespace cli {
namespace {

// The 0-based grades the argument names: "all", a grade name or its 1-based number.
std::vector<int> GradesNamed(const CSkedDoc& doc, const std::string& text)
{
    std::vector<int> grades;
    for (int g = 0; g < doc.gradeCount; ++g)
        if (text == "all" || text == doc.gradeNames[static_cast<size_t>(g)] || text == std::to_string(g + 1))
            grades.push_back(g);
    return grades;
}

std::string GradeChoices(const CSkedDoc& doc)
{
    std::string names;
    for (const std::string& name : doc.gradeNames)
        names += name + " ";
    return "年级: " + names + "或 1-" + std::to_string(doc.gradeCount) + " 或 all";
}

// Schedules the grades in order; the milliseconds it took.
long long ScheduleGrades(CSkedDoc& doc, const std::vector<int>& grades, bool showProgress, std::ostream& err)
{
    const auto start = std::chrono::steady_clock::now();
    for (int grade : grades) {
        const int steps = doc.daysPerWeek * doc.PeriodCount() * doc.ClassCount(grade);
        ProgressBar bar(err, "自动排课 " + doc.gradeNames[static_cast<size_t>(grade)], steps);
        doc.progress = showProgress ? &bar : nullptr;
        doc.ScheduleGrade(grade);
        doc.progress = nullptr;
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
}

void PrintPlaced(const CSkedDoc& doc, const std::vector<int>& grades, long long milliseconds, std::ostream& out)
{
    PlacedLessons total;
    for (int grade : grades)
        for (int c = 0; c < doc.ClassCount(grade); ++c)
            if (const CClassTable* table = doc.ClassTable(grade, c)) {
                const PlacedLessons sum = CountPlacedLessons(*table);
                out << table->ClassName() << ' ' << sum.placed << '/' << sum.required << '\n';
                total += sum;
            }
    out << "total: " << total.placed << '/' << total.required << " (" << milliseconds << " ms)\n";
}

}  // namespace

int AutoSchedule(CSkedDoc& doc, const std::string& grade, bool showProgress, std::ostream& out, std::ostream& err)
{
    const std::vector<int> grades = GradesNamed(doc, grade);
    if (grades.empty()) {
        err << "没有这个年级: " << grade << " (" << GradeChoices(doc) << ")\n";
        return 1;
    }
    const long long milliseconds = ScheduleGrades(doc, grades, showProgress, err);
    if (!doc.WriteDataFile(doc.DataFilePath()))
        return 1;
    PrintPlaced(doc, grades, milliseconds, out);
    return 0;
}

}  // namespace cli
