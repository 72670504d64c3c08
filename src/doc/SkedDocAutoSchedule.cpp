// Automatic scheduling of one grade: the model's scheduler does the pass;
// the document keeps the stored timetable and says the change is unsaved.
#include "GradeScheduler.h"
#include "SkedDoc.h"

bool CSkedDoc::AutoScheduleGrade(int grade)
{
    if (grade < 0 || grade >= gradeCount || grade >= kMaxGrades)
        return false;
    CGradeScheduler scheduler(*this, grade);
    scheduler.progress = progress;
    autoScheduling = true;
    keepWorkingFile = true;  // the stored timetable is copied before the next write replaces it
    NoteUnsavedChange();
    scheduler.Run();
    autoScheduling = false;
    return true;
}
