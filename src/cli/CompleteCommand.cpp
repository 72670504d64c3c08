// `complete`, `unplaced` and `quality`: the completion of one grade or of all, why the lessons
// still to place are left, and how well the timetable keeps the soft rules.
#include <ostream>
#include <vector>

#include "CliCommands.h"
#include "CliSupport.h"
#include "ProgressBar.h"
#include "TimetableQualityText.h"
#include "SkedDoc.h"
#include "StageLog.h"
#include "TimetableQuality.h"
#include "UnplacedLessons.h"

namespace cli {
namespace {

void PrintQuality(const TimetableQuality& quality, std::ostream& out)
{
    out << "same-day repeats: " << quality.sameDayRepeats << ", split repeats: " << quality.splitRepeats
        << ", noon warnings: " << quality.noonWarnings << ", progress conflicts: " << quality.progressConflicts << '\n';
}

// The classes and the teachers listed one by one at most, each list: enough to see where
// the faults are, while the largest school's 1,950 teachers stay a screenful.
constexpr size_t kListedEntries = 20;

std::string ScopeName(const CSkedDoc& doc, int scope)
{
    return scope < 0 ? std::string("全校") : doc.School().gradeNames[static_cast<size_t>(scope)];
}

// "全校: 剩余 0, 不相邻重复 0, …": the figures of everything measured, on one line.
void PrintQualitySummary(const CSkedDoc& doc, int scope, const TimetableQuality& total, std::ostream& out)
{
    out << ScopeName(doc, scope) << ": " << DescribeQuality(total, QualityOf::Whole) << '\n';
}

void PrintQualityList(const char* heading, const std::vector<QualityReport::Entry>& entries, QualityOf of,
                      std::ostream& out)
{
    out << heading << '\n';
    for (const std::string& line : DescribeQualityList(entries, of, kListedEntries))
        out << "  " << line << '\n';
}

}  // namespace

int Complete(CSkedDoc& doc, const std::string& grade, const CompletionOptions& options, bool showProgress,
             std::ostream& out, std::ostream& err)
{
    const std::vector<int> grades = GradesNamed(doc, grade);
    if (grades.empty()) {
        err << "没有这个年级: " << grade << " (" << GradeChoices(doc) << ")\n";
        return 1;
    }
    const int scope = grade == "all" ? -1 : grades.front();
    const std::string title = "完成排课 " + ScopeName(doc, scope);
    ProgressBar bar(err, title, CCompletionSearch::kProgressRange);
    // Without a terminal the stages still reach a log, one line each.
    StageLog log(err, title);
    doc.progress = showProgress ? static_cast<IProgressSink*>(&bar) : &log;
    const CompletionOutcome outcome = doc.CompleteTimetable(scope, options);
    doc.progress = nullptr;
    if (!doc.WriteDataFile(doc.DataFilePath()))
        return 1;
    PrintPlaced(doc, grades, outcome.milliseconds, out);
    const TimetableQuality quality = MeasureQuality(doc.School(), scope);
    PrintQuality(quality, out);
    if (outcome.timedOut)
        out << "stopped at the time limit (" << options.seconds << " s) with the best timetable found\n";
    if (outcome.unplaced > 0)
        out << "left: " << outcome.unplaced << " (sked-cli unplaced says why)\n";
    PrintQualitySummary(doc, scope, quality, out);
    return 0;
}

int Unplaced(CSkedDoc& doc, std::ostream& out)
{
    int left = 0;
    for (const UnplacedCourse& course : FindUnplacedLessons(doc.School(), -1)) {
        out << DescribeUnplaced(course) << '\n';
        left += course.left;
    }
    out << "left: " << left << '\n';
    return 0;
}

int Quality(const CSkedDoc& doc, const std::string& grade, std::ostream& out, std::ostream& err)
{
    const std::vector<int> grades = GradesNamed(doc, grade);
    if (grades.empty()) {
        err << "没有这个年级: " << grade << " (" << GradeChoices(doc) << ")\n";
        return 1;
    }
    const int scope = grade == "all" ? -1 : grades.front();
    const QualityReport report = ReportQuality(doc.School(), scope);
    PrintQualitySummary(doc, scope, report.total, out);
    // The school's own rules belong to the whole, before the lists.
    if (!report.rules.empty()) {
        out << "排课规则:\n";
        for (const std::string& line : DescribeRuleCounts(report.rules))
            out << "  " << line << '\n';
    }
    PrintQualityList("班级, 最差的在前:", report.classes, QualityOf::Class, out);
    PrintQualityList("教师, 最差的在前:", report.teachers, QualityOf::Teacher, out);
    return 0;
}

}  // namespace cli
