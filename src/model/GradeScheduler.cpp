/*
 * Fills one grade's timetable in two stages. First, each core subject gets a double lesson on its
 * fixed weekday in every class. Then each empty regular cell is filled in a sweep by day, then
 * period, then class. The school's scheduleCursor marks the cell being visited, and the progress
 * sink is stepped once per visit. Each cell's lastTried index carries over between runs, so a
 * later run resumes after the candidate taken before.
 */
#include "GradeScheduler.h"

#include <array>
#include <utility>

#include "ClassTable.h"
#include "School.h"

namespace {

// The core subjects get a double lesson on a fixed weekday (0 = Monday).
constexpr std::array<std::pair<const char*, int>, 3> kCoreSubjectDays = {{
    {"语文", 1},
    {"数学", 2},
    {"英语", 3},
}};

}  // namespace

CGradeScheduler::CGradeScheduler(CSchool& schoolToFill, int gradeIndex) : school(schoolToFill), grade(gradeIndex) {}

bool CGradeScheduler::Run()
{
    // Checks the grade against both the school's grade count and the fixed capacity kMaxGrades.
    if (grade < 0 || grade >= school.gradeCount || grade >= CSchool::kMaxGrades)
        return false;
    for (const auto& [subject, day] : kCoreSubjectDays)
        PlaceCoreSubjectPair(subject, day);

    school.scheduleCursor = {};
    const int periods = school.PeriodCount();
    const int classes = school.ClassCount(grade);
    for (int day = 0; day < school.daysPerWeek; ++day)
        for (int period = 0; period < periods; ++period)
            for (int c = 0; c < classes; ++c) {
                school.scheduleCursor = {c, period, day};
                if (progress)
                    progress->StepProgress();
                // Self-study rows are never filled automatically.
                if (period >= school.earlyStudyCount && period < periods - school.eveningStudyCount)
                    PlaceNextCandidate(c, {period, day});
            }
    if (progress)
        progress->SetProgress(0);
    return true;
}

void CGradeScheduler::PlaceCoreSubjectPair(const std::string& subject, int day)
{
    // Needs at least four regular morning rows. Example: 5 morning lessons with 1 early-study row
    // leaves 4, which is enough.
    if (school.morningLessons - school.earlyStudyCount < 4)
        return;  // no room for a pair in either half of the morning
    for (int c = 0; c < school.ClassCount(grade); ++c)
        if (CClassTable* table = school.ClassTable(grade, c))
            table->PlaceDoubleLesson(school, subject, day);
}

int CGradeScheduler::PlaceNextCandidate(int classIndex, sked::CellPos at)
{
    const int day = at.day;
    const int period = at.row;
    CClassTable* table = school.ClassTable(grade, classIndex);
    // A cell the class does not use returns 0, the same as a filled cell.
    if (!table || !table->InUse(period, day))
        return 0;
    ClassCell& cell = table->Cell(period, day);
    if (!cell.IsEmpty())
        return 0;
    ListCandidates(cell, PlacementMode::Automatic, candidates);
    const int count = static_cast<int>(candidates.size());
    // Starting after lastTried makes a repeated run pick the next allowed candidate; the index
    // found is saved for next time.
    for (int i = cell.lastTried + 1; i < count; ++i) {
        const PlacementCandidate& candidate = candidates[static_cast<size_t>(i)];
        if (!IsAllowed(candidate.verdict))
            continue;
        // The cell's locked flag is passed through unchanged.
        school.SetCell(cell, candidate.course->subject, cell.Locked());
        cell.lastTried = i;
        return 1;
    }
    // When no candidate remains, lastTried is reset so that the next call starts again from the
    // first candidate.
    cell.lastTried = -1;
    return -1;
}
