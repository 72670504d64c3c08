// The day-by-day record beside the weekly timetable: absences and covered
// lessons, kept in "调代课.txt" and undone like every other edit.

#include "SkedDoc.h"

#include "CoverTexts.h"

// Built afresh on each call from the school's information and days per week, so day names follow
// the current settings.
CTermCalendar CSkedDoc::Calendar() const
{
    return CTermCalendar(school.schoolInfo, school.daysPerWeek);
}

void CSkedDoc::ReadCoverRecord()
{
    for (const std::string& message : coverFile.Read(programFolder, school, Calendar()))
        Message(message);
}

bool CSkedDoc::WriteCoverRecord()
{
    std::string problem;
    if (coverFile.Write(school, Calendar(), clock(), problem))
        return true;
    Message(problem);
    return false;
}

// The read-only check comes before the step is applied, so a refused edit changes neither the
// record nor the history.
EditResult CSkedDoc::RecordCoverEdit(const std::string& description, CoverStep step)
{
    if (IsReadOnly())
        return EditResult::ReadOnly;
    ApplyCoverStep(step, false);
    // The record is no part of "pkdata.txt": its edits leave the saved point where it was.
    const bool saved = history.AtSavedPoint();
    EditStep edit;
    edit.description = description;
    edit.cover = std::move(step);
    history.Record(std::move(edit));
    if (saved)
        history.MarkSaved();
    // The edit stays in the history even when the file write fails: the caller gets NotWritten and
    // the message has been shown.
    const bool written = WriteCoverRecord();
    Notify(TimetableChange{{}, false, false, true});
    return written ? EditResult::Done : EditResult::NotWritten;
}

// Removals run before additions, and going back swaps the in and out lists. For a step that
// displaced change X with Y, forward removes X and sets Y; back removes Y and sets X again.
void CSkedDoc::ApplyCoverStep(const CoverStep& step, bool back)
{
    CCoverRecord& record = coverFile.record;
    for (const CoverChange& change : back ? step.changesIn : step.changesOut)
        record.RemoveChange(change);
    for (const Absence& absence : back ? step.absencesIn : step.absencesOut)
        record.RemoveAbsence(absence);
    for (const Absence& absence : back ? step.absencesOut : step.absencesIn)
        record.AddAbsence(absence);
    for (const CoverChange& change : back ? step.changesOut : step.changesIn)
        (void)record.SetChange(change);
}

// No read-only check here: RecordCoverEdit refuses the edit after the description is built.
EditResult CSkedDoc::AddAbsence(const Absence& absence)
{
    const CTermCalendar calendar = Calendar();
    CoverStep step;
    step.absencesIn.push_back(absence);
    return RecordCoverEdit("请假 " + absence.teacher + " " + calendar.DayName(absence.from) + " 至 " +
                               calendar.DayName(absence.to),
                           std::move(step));
}

EditResult CSkedDoc::RemoveAbsence(const Absence& absence)
{
    CoverStep step;
    step.absencesOut.push_back(absence);
    return RecordCoverEdit("取消请假 " + absence.teacher, std::move(step));
}

// Checked before Displaced is asked, so a read-only document does not look up the changes that
// would be replaced.
EditResult CSkedDoc::SetCoverChange(const CoverChange& change)
{
    if (IsReadOnly())
        return EditResult::ReadOnly;
    CoverStep step;
    step.changesOut = coverFile.record.Displaced(change);  // the step says what it replaces
    step.changesIn.push_back(change);
    return RecordCoverEdit(std::string(CoverKindWord(change.kind)) + " " +
                               sked::cover_texts::SlotText(school, Calendar(), change.lesson) + " " + change.subject,
                           std::move(step));
}

EditResult CSkedDoc::RemoveCoverChange(const CoverChange& change)
{
    CoverStep step;
    step.changesOut.push_back(change);
    return RecordCoverEdit("取消" + std::string(CoverKindWord(change.kind)) + " " +
                               sked::cover_texts::SlotText(school, Calendar(), change.lesson) + " " + change.subject,
                           std::move(step));
}
