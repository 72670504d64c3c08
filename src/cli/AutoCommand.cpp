// `auto`: automatic scheduling of one grade or of all, then the data file
// and how much of each class's week is now placed.
#include <chrono>
#include <ostream>
#include <vector>

#include "CliCommands.h"
#include "CliSupport.h"
#include "PlacedLessons.h"
#include "ProgressBar.h"
#include "SkedDoc.h"

namespace cli {
namespace {

// Schedules the grades in order; the milliseconds it took.
long long ScheduleGrades(CSkedDoc& doc, const std::vector<int>& grades, bool showProgress, std::ostream& err)
{
    const CSchool& school = doc.School();
    const auto start = std::chrono::steady_clock::now();
    for (int grade : grades) {
        const int steps = school.daysPerWeek * school.PeriodCount() * school.ClassCount(grade);
        ProgressBar bar(err, "自动排课 " + school.gradeNames[static_cast<size_t>(grade)], steps);
        doc.progress = showProgress ? &bar : nullptr;
        doc.ScheduleGrade(grade);
        doc.progress = nullptr;
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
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
