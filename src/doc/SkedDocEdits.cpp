// The edits a user makes to the timetable. A read-only document takes none
// of them (its window disables what it can and says why once). Each keeps the cells, the
// teachers' occupancy and tables and the unsaved state right, writes the
// working file at once where the edit is one of those, records itself in
// the edit history, and then tells the observers what changed.

#include "SkedDoc.h"

#include <algorithm>

#include "Text.h"
#include "TimetableProblems.h"

namespace {

CellState StateOf(ClassCell& cell)
{
    return {&cell, cell.Lesson(), cell.Locked()};
}

}  // namespace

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

void CSkedDoc::NotifyEverything(bool replaced)
{
    TimetableChange change;
    change.everything = true;
    change.replaced = replaced;
    Notify(change);
}

// "七年级(1)班 星期一 第1节": where a cell is, as the user reads it.
std::string CSkedDoc::CellPlace(const ClassCell& cell) const
{
    return (cell.table ? cell.table->ClassName() + "班 " : std::string()) + CellTime(cell);
}

// "星期一 第1节", "星期三 早": when a cell is in the week.
std::string CSkedDoc::CellTime(const ClassCell& cell) const
{
    std::string time;
    if (cell.day >= 0 && cell.day < static_cast<int>(sked::kDayNames.size()))
        time += std::string(sked::kDayNames[static_cast<size_t>(cell.day)]);
    if (cell.period >= 0 && cell.period < static_cast<int>(school.periodLabels.size())) {
        const std::string& label = school.periodLabels[static_cast<size_t>(cell.period)];
        const bool numbered = !label.empty() && label.front() >= '0' && label.front() <= '9';
        time += numbered ? " 第" + label + "节" : " " + label;
    }
    return time;
}

// Writes the working file at once (placements by hand) or leaves the
// change to the next write, marking the document unsaved.
bool CSkedDoc::Persist(EditWrite when)
{
    if (when == EditWrite::Now)
        return WriteDataFile(DataFilePath());  // a failure is reported, and leaves the document unsaved
    NoteUnsavedChange();
    return true;
}

EditResult CSkedDoc::RecordEdit(const std::string& description, const std::vector<ClassCell*>& cells, EditWrite when,
                                const std::function<void()>& apply, const TimetableChange& change)
{
    if (IsReadOnly())
        return EditResult::ReadOnly;
    EditStep step;
    step.description = description;
    step.writesFile = when == EditWrite::Now;
    for (ClassCell* cell : cells)
        step.before.push_back(StateOf(*cell));
    apply();
    for (ClassCell* cell : cells)
        step.after.push_back(StateOf(*cell));
    history.Record(std::move(step));
    const bool written = Persist(when);
    Notify(change);
    return written ? EditResult::Done : EditResult::NotWritten;
}

ClassCell& CSkedDoc::Writable(const ClassCell& cell)
{
    return school.ClassTable(cell.table->gradeIndex, cell.table->classIndex)->Cell(cell.period, cell.day);
}

EditResult CSkedDoc::PlaceLesson(const ClassCell& shown, const std::string& subject, EditWrite when)
{
    ClassCell& cell = Writable(shown);
    return RecordEdit(
        "放置 " + CellPlace(cell) + " " + subject, {&cell}, when, [&] { school.SetCell(cell, subject, cell.Locked()); },
        TimetableChange{{cell.table}, false});
}

EditResult CSkedDoc::ClearLesson(const ClassCell& shown, EditWrite when)
{
    ClassCell& cell = Writable(shown);
    return RecordEdit(
        "清除 " + CellPlace(cell) + " " + cell.Lesson(), {&cell}, when,
        [&] { school.SetCell(cell, std::string(), false); }, TimetableChange{{cell.table}, false});
}

EditResult CSkedDoc::SwapLessons(const ClassCell& shownFirst, const ClassCell& shownSecond)
{
    ClassCell& first = Writable(shownFirst);
    ClassCell& second = Writable(shownSecond);
    TimetableChange change{{first.table}, false};
    if (second.table != first.table)
        change.tables.push_back(second.table);
    return RecordEdit(
        "交换 " + CellPlace(first) + " " + first.Lesson() + " 与 " + CellPlace(second) + " " + second.Lesson(),
        {&first, &second}, EditWrite::Later,
        [&] {
            const std::string firstLesson = first.Lesson();
            school.SetCell(first, second.Lesson(), first.Locked());
            school.SetCell(second, firstLesson, second.Locked());
        },
        change);
}

EditResult CSkedDoc::SetLocked(const ClassCell& shown, bool locked)
{
    ClassCell& cell = Writable(shown);
    return RecordEdit((locked ? "锁定 " : "解锁 ") + CellPlace(cell), {&cell}, EditWrite::Later,
                      [&] { school.SetCell(cell, cell.Lesson(), locked); }, TimetableChange{{cell.table}, false});
}

// The cells in use of one grade, or of every grade for -1.
std::vector<ClassCell*> CSkedDoc::CellsInUse(int onlyGrade)
{
    std::vector<ClassCell*> cells;
    for (int g = 0; g < school.gradeCount; ++g) {
        if (onlyGrade >= 0 && g != onlyGrade)
            continue;
        for (int c = 0; c < school.ClassCount(g); ++c)
            if (CClassTable* table = school.ClassTable(g, c))
                for (int row = 0; row < school.PeriodCount() && row < CClassTable::kMaxRows; ++row)
                    for (int day = 0; day < school.daysPerWeek && day < CClassTable::kMaxDays; ++day)
                        cells.push_back(&table->Cell(row, day));
    }
    return cells;
}

EditResult CSkedDoc::LockAllLessons(bool locked)
{
    const std::vector<ClassCell*> cells = CellsInUse(-1);
    TimetableChange change;
    change.everything = true;
    return RecordEdit(
        locked ? "锁定己排课程" : "解锁所有课程", cells, EditWrite::Later,
        [&] {
            // Locking takes the lessons there are; unlocking frees every cell.
            for (ClassCell* cell : cells)
                school.SetCell(*cell, cell->Lesson(), locked && !cell->IsEmpty());
        },
        change);
}

bool CSkedDoc::ScheduleGrade(int grade)
{
    if (grade < 0 || grade >= school.gradeCount)
        return false;
    const std::vector<ClassCell*> cells = CellsInUse(grade);
    TimetableChange change;
    change.everything = true;
    bool scheduled = false;
    // Automatic scheduling marks the document unsaved itself.
    (void)RecordEdit(
        "自动排课 " + school.gradeNames[static_cast<size_t>(grade)], cells, EditWrite::Later,
        [&] { scheduled = AutoScheduleGrade(grade); }, change);
    return scheduled;
}

std::vector<const ClassCell*> CSkedDoc::CellsOfRange(const ClassCell& cell, FixedRange range) const
{
    const CClassTable* own = cell.table;
    if (!own || !own->InUse(cell.period, cell.day))
        return {};
    if (range == FixedRange::Class)
        return {&own->Cell(cell.period, cell.day)};
    std::vector<const ClassCell*> cells;
    for (int g = 0; g < school.gradeCount; ++g) {
        if (range == FixedRange::Grade && g != own->gradeIndex)
            continue;
        for (int c = 0; c < school.ClassCount(g); ++c)
            if (const CClassTable* table = school.ClassTable(g, c); table && table->InUse(cell.period, cell.day))
                cells.push_back(&table->Cell(cell.period, cell.day));
    }
    return cells;
}

std::optional<FixedLessonOutcome> CSkedDoc::PlaceFixedLesson(const ClassCell& cell, const std::string& subject,
                                                             FixedRange range)
{
    std::vector<ClassCell*> cells;
    for (const ClassCell* shown : CellsOfRange(cell, range))
        cells.push_back(&Writable(*shown));
    if (cells.empty() || subject.empty() || subject == "[空白]")
        return std::nullopt;
    std::string where = cell.table->ClassName() + "班";
    if (range == FixedRange::Grade)
        where = cell.table->GradeName();
    else if (range == FixedRange::School)
        where = "全校";
    TimetableChange change{{cell.table}, false};
    if (range != FixedRange::Class) {
        change.tables.clear();
        change.everything = true;
    }
    FixedLessonOutcome outcome;
    outcome.classesChanged = static_cast<int>(
        std::count_if(cells.begin(), cells.end(), [&](const ClassCell* target) { return target->Lesson() != subject; }));
    const std::vector<std::string> clashingBefore = TeachersClashingAt(cell.period, cell.day);
    const bool recorded =
        EditResult::Done == RecordEdit(
                                "排课 " + where + " " + CellTime(cell) + " " + subject, cells, EditWrite::Later,
                                [&] {
                                    for (ClassCell* target : cells)
                                        school.SetCell(*target, subject, target->Locked());
                                },
                                change);
    if (!recorded)
        return std::nullopt;
    for (const std::string& teacher : TeachersClashingAt(cell.period, cell.day))
        if (std::find(clashingBefore.begin(), clashingBefore.end(), teacher) == clashingBefore.end())
            ++outcome.clashesCaused;
    return outcome;
}

std::vector<std::string> CSkedDoc::TeachersClashingAt(int row, int day) const
{
    std::vector<std::string> teachers;
    for (const TeacherClash& clash : TeacherClashesAt(school, row, day))
        teachers.push_back(clash.teacher);
    return teachers;
}

// ---- undo and redo ----

void CSkedDoc::ApplyStates(const std::vector<CellState>& states)
{
    for (const CellState& state : states) {
        school.SetCell(*state.cell, state.lesson, state.locked);
    }
}

void CSkedDoc::AfterHistoryMove(const EditStep& step)
{
    if (!step.cover.Empty()) {
        (void)WriteCoverRecord();  // a failure is said; the record on screen is the one undone
        Notify(TimetableChange{{}, false, false, true});
        return;
    }
    if (step.writesFile)
        (void)WriteDataFile(DataFilePath());  // the file matches the screen again
    else
        SetUnsaved(!history.AtSavedPoint());
    TimetableChange change;
    for (const CellState& state : step.before)
        if (std::find(change.tables.begin(), change.tables.end(), state.cell->table) == change.tables.end())
            change.tables.push_back(state.cell->table);
    // A step over many tables (lock all, a grade scheduled) is a change of everything.
    change.everything = change.tables.size() > 2;
    if (change.everything)
        change.tables.clear();
    Notify(change);
}

bool CSkedDoc::Undo()
{
    return MoveInHistory(true);
}

bool CSkedDoc::Redo()
{
    return MoveInHistory(false);
}

// One step back (the cells as they were before it) or forward (as after it).
bool CSkedDoc::MoveInHistory(bool back)
{
    if (back ? !history.CanUndo() : !history.CanRedo())
        return false;
    const EditStep& step = back ? history.NextUndo() : history.NextRedo();
    const bool saved = history.AtSavedPoint();
    if (back)
        history.StepBack();
    else
        history.StepForward();
    if (!step.cover.Empty() && saved)
        history.MarkSaved();  // the record is no part of "pkdata.txt"
    ApplyStates(back ? step.before : step.after);
    ApplyCoverStep(step.cover, back);
    AfterHistoryMove(step);
    return true;
}

std::string CSkedDoc::UndoDescription() const
{
    return history.CanUndo() ? history.NextUndo().description : std::string();
}

std::string CSkedDoc::RedoDescription() const
{
    return history.CanRedo() ? history.NextRedo().description : std::string();
}
