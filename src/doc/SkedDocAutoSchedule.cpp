// Automatic scheduling of one grade: a single greedy pass guided by the
// placement check, after the core subjects' double lessons.
#include <array>
#include <utility>

#include "SkedDoc.h"

namespace {

// The core subjects get a double lesson on a fixed weekday (0 = Monday).
constexpr std::array<std::pair<const char*, int>, 3> kCoreSubjectDays = {{
    {"语文", 1},
    {"数学", 2},
    {"英语", 3},
}};

// An allowed candidate has "√" after its subject ("√(…)" warnings too).
bool IsAllowed(const std::string& text)
{
    return text.find("√", 1) != std::string::npos;
}

}  // namespace

bool CSkedDoc::AutoScheduleGrade(int grade)
{
    if (grade < 0 || grade >= gradeCount || grade >= kMaxGrades)
        return false;
    for (const auto& [subject, day] : kCoreSubjectDays)
        PlaceCoreSubjectPair(grade, subject, day);

    scheduleCursor = {};
    autoPkAtThisTime = true;
    keepWorkingFile = true;  // the stored timetable is copied before the next write replaces it
    NoteUnsavedChange();
    const int periods = PeriodCount();
    const int classes = ClassCount(grade);
    for (int day = 0; day < daysPerWeek; ++day)
        for (int period = 0; period < periods; ++period)
            for (int c = 0; c < classes; ++c) {
                scheduleCursor = {c, period, day};
                if (progress)
                    progress->StepProgress();
                // Self-study rows are never filled automatically.
                if (period >= earlyStudyCount && period < periods - eveningStudyCount)
                    PlaceNextCandidate(grade, c, day, period);
            }
    if (progress)
        progress->SetProgress(0);
    autoPkAtThisTime = false;
    return true;
}

void CSkedDoc::PlaceCoreSubjectPair(int grade, const std::string& subject, int day)
{
    if (morningLessons - earlyStudyCount < 4)
        return;  // no room for a pair in either half of the morning
    for (int c = 0; c < ClassCount(grade); ++c)
        if (CClassTable* table = ClassTable(grade, c))
            table->PlaceDoubleLesson(subject, day);
}

int CSkedDoc::PlaceNextCandidate(int grade, int classIndex, int day, int period)
{
    CClassTable* table = ClassTable(grade, classIndex);
    if (!table || !table->InUse(period, day))
        return 0;
    ClassCell& cell = table->Cell(period, day);
    if (!cell.IsEmpty())
        return 0;
    const int count = table->ListCandidates(cell);
    const auto& texts = table->courses.candidateTexts;
    for (int i = cell.lastTried + 1; i < count; ++i) {
        const std::string& text = texts[static_cast<size_t>(i)];
        if (!IsAllowed(text))
            continue;
        cell.SetLesson(table->courses.CandidateSubject(text));
        UpdateTeacherOfCell(&cell);
        cell.lastTried = i;
        return 1;
    }
    cell.lastTried = -1;
    return -1;
}
