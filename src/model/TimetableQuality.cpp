#include "TimetableQuality.h"

#include "CompletionProblem.h"
#include "CompletionState.h"

// Counted by the completion's own rules over the lessons as the cells hold them, so the
// figures cannot count otherwise than the search costs.
TimetableQuality MeasureQuality(const CSchool& school, int grade)
{
    const CCompletionProblem problem(school, grade);
    return CCompletionState(problem, CCompletionState::Start::AsInCells).Reported();
}
