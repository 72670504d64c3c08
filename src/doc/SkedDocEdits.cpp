// The edits a user makes to the timetable. Each keeps the cells, the
// teachers' occupancy and tables and the unsaved state right, writes the
// working file at once where the edit is one of those, and then tells the
// observers what changed.

#include "SkedDoc.h"

#include <algorithm>

bool TimetableChange::Touches(const CClassTable* table) const
{
    return everything || std::find(tables.begin(), tables.end(), table) != tables.end();
}

void CSkedDoc::AddObserver(ITimetableObserver* observer)
{
    if (observer && std::find(observers.begin(), observers.end(), observer) == observers.end())
        observers.push_back(observer);
}

void CSkedDoc::RemoveObserver(ITimetableObserver* observer)
{
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
}

void CSkedDoc::Notify(const TimetableChange& change)
{
    // A copy: an observer may go away while it is told.
    const std::vector<ITimetableObserver*> told = observers;
    for (ITimetableObserver* observer : told)
        observer->TimetableChanged(change);
}

void CSkedDoc::NotifyEverything()
{
    TimetableChange change;
    change.everything = true;
    Notify(change);
}

// Writes the working file at once (placements by hand) or leaves the
// change to the next write, marking the document unsaved.
void CSkedDoc::Persist(EditWrite when)
{
    if (when == EditWrite::Now)
        (void)WriteDataFile(DataFilePath());  // a failure is reported, and leaves the document unsaved
    else
        NoteUnsavedChange();
}

void CSkedDoc::PlaceLesson(ClassCell& cell, const std::string& subject, EditWrite when)
{
    cell.SetLesson(subject);
    UpdateTeacherOfCell(&cell);
    Persist(when);
    Notify(TimetableChange{{cell.table}, false});
}

void CSkedDoc::ClearLesson(ClassCell& cell, EditWrite when)
{
    cell.Clear();
    UpdateTeacherOfCell(&cell);
    Persist(when);
    Notify(TimetableChange{{cell.table}, false});
}

void CSkedDoc::SwapLessons(ClassCell& first, ClassCell& second)
{
    const std::string firstLesson = first.Lesson();
    first.SetLesson(second.Lesson());
    second.SetLesson(firstLesson);
    UpdateTeacherOfCell(&first);
    UpdateTeacherOfCell(&second);
    Persist(EditWrite::Later);
    TimetableChange change{{first.table}, false};
    if (second.table != first.table)
        change.tables.push_back(second.table);
    Notify(change);
}

void CSkedDoc::SetLocked(ClassCell& cell, bool locked)
{
    cell.locked = locked ? 1 : 0;
    Persist(EditWrite::Later);
    Notify(TimetableChange{{cell.table}, false});
}

void CSkedDoc::LockAllLessons(bool locked)
{
    for (int g = 0; g < gradeCount; ++g)
        for (int c = 0; c < ClassCount(g); ++c)
            if (CClassTable* table = ClassTable(g, c))
                for (int row = 0; row < PeriodCount() && row < CClassTable::kMaxRows; ++row)
                    for (int day = 0; day < daysPerWeek && day < CClassTable::kMaxDays; ++day) {
                        ClassCell& cell = table->Cell(row, day);
                        // Locking takes the lessons there are; unlocking frees every cell.
                        cell.locked = locked && !cell.IsEmpty() ? 1 : 0;
                    }
    Persist(EditWrite::Later);
    NotifyEverything();
}

bool CSkedDoc::ScheduleGrade(int grade)
{
    const bool scheduled = AutoScheduleGrade(grade);
    if (scheduled)
        NotifyEverything();
    return scheduled;
}
