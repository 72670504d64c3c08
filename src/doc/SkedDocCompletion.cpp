// "完成排课": the completion search run on the grade or the whole school, its result written
// into the cells as one edit.
#include "SkedDoc.h"

CompletionOutcome CSkedDoc::CompleteTimetable(int grade, const CompletionOptions& options,
                                              const std::function<bool()>& cancelled)
{
    const std::unique_ptr<CCompletionProblem> problem = PrepareCompletion(grade);
    if (!problem)
        return {};
    CCompletionSearch search(*problem, options);
    search.progress = progress;
    search.cancelled = cancelled;
    const CompletionOutcome outcome = search.Run();
    FinishCompletion(grade, *problem, outcome);
    return outcome;
}

std::unique_ptr<CCompletionProblem> CSkedDoc::PrepareCompletion(int grade) const
{
    if (grade >= school.gradeCount || (grade < 0 && grade != -1) || IsReadOnly())
        return nullptr;
    return std::make_unique<CCompletionProblem>(school, grade);
}

void CSkedDoc::FinishCompletion(int grade, const CCompletionProblem& problem, const CompletionOutcome& outcome)
{
    if (outcome.lessonSlots == problem.initialSlots || IsReadOnly())
        return;  // nothing moved: no edit to undo
    const std::string scope = grade < 0 ? std::string("全校") : school.gradeNames[static_cast<size_t>(grade)];
    TimetableChange change;
    change.everything = true;
    keepWorkingFile = true;  // the stored timetable is copied before the next write replaces it
    (void)RecordEdit(
        "完成排课 " + scope, CellsInUse(grade), EditWrite::Later, [&] { ApplyCompletion(problem, outcome); }, change);
}

// The lessons leave the cells they held, then take the cells the search found.
void CSkedDoc::ApplyCompletion(const CCompletionProblem& problem, const CompletionOutcome& outcome)
{
    const auto cellOf = [&](int lesson, int slot) -> ClassCell& {
        const CompletionCourse& course =
            problem.courses[static_cast<size_t>(problem.lessonCourse[static_cast<size_t>(lesson)])];
        const CompletionClass& owner = problem.classes[static_cast<size_t>(course.classIndex)];
        return school.ClassTable(owner.grade, owner.index)->Cell(RowOf(slot), DayOf(slot));
    };
    for (int lesson = 0; lesson < problem.LessonCount(); ++lesson)
        if (const int slot = problem.initialSlots[static_cast<size_t>(lesson)]; slot >= 0) {
            school.SetCell(cellOf(lesson, slot), std::string(), false);
        }
    for (int lesson = 0; lesson < problem.LessonCount(); ++lesson)
        if (const int slot = outcome.lessonSlots[static_cast<size_t>(lesson)]; slot >= 0) {
            const CompletionCourse& course =
                problem.courses[static_cast<size_t>(problem.lessonCourse[static_cast<size_t>(lesson)])];
            school.SetCell(cellOf(lesson, slot), course.subject, false);
        }
}
