// Automatic scheduling of one grade: the model's scheduler does the pass;
// the document keeps the stored timetable and says the change is unsaved.
#include "GradeScheduler.h"
#include "SkedDoc.h"

bool CSkedDoc::AutoScheduleGrade(int grade)
{
    if (grade < 0 || grade >= school.gradeCount || grade >= school.kMaxGrades)
        return false;
    CGradeScheduler scheduler(school, grade);
    scheduler.progress = progress;
    autoScheduling = true;
    keepWorkingFile = true;  // the stored timetable is copied before the next write replaces it
    NoteUnsavedChange();
    scheduler.Run();
    autoScheduling = false;
    return true;
}
