// The commands about one time of the week: what may go into a cell, where
// its lesson could be exchanged, and what a teacher could still give then.
#include <ostream>

#include "CliCommands.h"
#include "CliSupport.h"
#include "PlacementCheck.h"

namespace cli {

int Candidates(CSkedDoc& doc, const std::string& className, const std::string& day, const std::string& period,
               std::ostream& out, std::ostream& err)
{
    const ClassCell* cell = FindCell(doc, className, day, period, err);
    if (!cell)
        return 1;
    // By hand, so no teaching-progress refusals, which only automatic
    // scheduling applies.
    for (const PlacementCandidate& candidate : ListCandidates(*cell, PlacementMode::ByHand))
        out << CandidateText(candidate) << '\n';
    return 0;
}

int Marks(CSkedDoc& doc, const std::string& className, const std::string& day, const std::string& period,
          std::ostream& out, std::ostream& err)
{
    const ClassCell* chosen = FindCell(doc, className, day, period, err);
    if (!chosen)
        return 1;
    const CClassTable& table = *chosen->table;
    const sked::SwapMarks marks = table.SwapTargets(*chosen);
    out << table.title << '\n';
    PrintGrid(doc, out, [&](int row, int d) {
        const ClassCell& cell = table.Cell(row, d);
        const std::string text = LessonText(cell.Lesson(), cell.Locked());
        const std::string_view mark = marks.TextAt(cell);
        return mark.empty() ? text : text + "[" + std::string(mark) + "]";
    });
    return 0;
}

int Offers(CSkedDoc& doc, const std::string& name, const std::string& day, const std::string& period,
           std::ostream& out, std::ostream& err)
{
    const CTeacherTable* teacher = doc.School().FindTeacherTable(name);
    if (!teacher) {
        err << "没有这个教师: " << name << '\n';
        return 1;
    }
    const std::optional<WeekTime> time = ReadWeekTime(doc, day, period, err);
    if (!time)
        return 1;
    teacher->BuildProgressRecords();
    teacher->UpdatePlacedCounts();
    teacher->BuildOfferList(time->row, time->day);
    for (const CTeacherPaiKeProgressInfo* record : teacher->offeredRecords)
        out << record->text << '\n';
    return 0;
}

}  // namespace cli
