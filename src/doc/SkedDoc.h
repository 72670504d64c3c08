#pragma once

#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "CompletionSearch.h"
#include "DataFile.h"
#include "CoverRecordFile.h"
#include "EditHistory.h"
#include "ImportWarning.h"
#include "School.h"
#include "TimetableObserver.h"

class CSchoolFolderLock;

class CWorkbook;
struct WorkbookContents;

// How reading a data file ended.
enum class DataFileStatus {
    Read,          // the header matched and the lesson lines were applied
    CannotOpen,    // no such file, or unreadable: nothing happened
    Mismatch,      // the header does not fit this school: message shown, nothing set
    Unreadable,    // not a data file of the expected form: nothing set
    NotText,       // bytes that are no GBK or UTF-8 text: message shown, nothing set
};

// How an edit of the timetable ended.
enum class EditResult {
    Done,        // changed (and written, where the edit writes at once)
    ReadOnly,    // refused: the document is read-only (WorkingFileRefusal() says why); nothing changed
    NotWritten,  // changed, but "pkdata.txt" could not be written (the message said why); left unsaved
};

// Which classes a fixed lesson is placed in: the class of the cell ("本班"),
// every class of its grade ("本年级") or every class of the school ("全校").
enum class FixedRange { Class, Grade, School };

// What a fixed placement did: the classes whose cell now holds the subject
// and did not before, and the teachers who are in two classes at that time
// now and were not before.
struct FixedLessonOutcome {
    int classesChanged = 0;
    int clashesCaused = 0;
};

// The one document of the program: builds the school from the workbook at
// start-up, loads and saves the timetable, and schedules grades. It owns the
// school; everyone else reads it (School()) and changes the timetable only
// through the edit operations below.
class CSkedDoc {
public:
    static constexpr const char* kWorkbookName = "排课工作簿.xls";
    // Read when the folder has no kWorkbookName.
    static constexpr const char* kXlsxWorkbookName = "排课工作簿.xlsx";
    static constexpr const char* kDataFileName = "pkdata.txt";
    static constexpr const char* kBackupFolderName = "pkdatabak";

    CSkedDoc();
    ~CSkedDoc();
    CSkedDoc(const CSkedDoc&) = delete;
    CSkedDoc& operator=(const CSkedDoc&) = delete;

    [[nodiscard]] const CSchool& School() const { return school; }
    // Where messages go (the front end's message box or terminal); not owned.
    void SetMessageSink(IMessageSink* sink) { school.messages = sink; }
    // Reports a message-box text through the sink, if any.
    void Message(const std::string& text) const { school.Message(text); }

    // The folder holding the workbook, "pkdata.txt" and "pkdatabak", with a
    // trailing separator.
    void SetProgramFolder(const std::string& folder);
    [[nodiscard]] const std::string& ProgramFolder() const { return programFolder; }
    [[nodiscard]] std::string DataFilePath() const { return programFolder + kDataFileName; }

    // Start-up: workbook, class tables, teachers, "pkdata.txt".
    bool OnNewDocument();
    // The school of `folder` in place of the one shown, as at start-up: the
    // school, its edit history and its unsaved changes are forgotten (the
    // caller asked about them first), the old folder's lock is released,
    // the new folder's is taken (false, with the reason in `lockProblem`,
    // when another program holds it: the document is then read-only) and
    // the school is built. Whoever held a pointer into the old school must
    // have let it go before.
    bool OpenSchoolFolder(const std::string& folder, std::string& lockProblem);
    // The same steps with an already-read workbook (tests, tools).
    bool OnNewDocument(const CWorkbook& workbook);

    bool ImportWorkbook();
    bool ImportWorkbook(const CWorkbook& workbook);
    bool BuildClassTables();
    bool AddClassCourse(const std::string& gradeName, int classIndex, const std::string& subject, int lessons);
    int BuildPeriodLabels();
    bool BuildTeacherLists();
    void InitTeacherClassInfo();

    // The data file. Writes are atomic (a temporary file renamed over the
    // old one); false, after a message, when the file could not be written.
    // A write of the working "pkdata.txt" is refused, with a message, while
    // WorkingFileRefusal() gives a reason.
    bool WriteDataFile(const std::string& path);
    // Reads a data file into the cells. A file that exists but cannot be
    // opened, or whose bytes are no text, is reported; a missing file is not.
    DataFileStatus ReadDataFile(const std::string& path);
    // "打开": checks the header first, then clears and loads; a file that
    // does not fit the school leaves the timetable as it was. Every failure
    // is reported, a missing file included.
    DataFileStatus OpenDataFile(const std::string& path);
    bool SaveDataFile();
    // "另存为": writes the timetable to the path; the working "pkdata.txt"
    // is not touched.
    bool SaveDataFileAs(const std::string& path);
    bool WriteBackup();
    // "新建": empties every cell, locked ones included.
    void NewTimetable();

    // ---- the edits a user makes; each tells the observers what changed ----
    // A placement or removal by hand is written to "pkdata.txt" at once;
    // swaps and locks only mark the document unsaved. A read-only document
    // refuses every one of them: nothing changes and nothing is said (the
    // window says once why it is read-only). The cells are those read
    // through School().
    enum class EditWrite { Now, Later };
    EditResult PlaceLesson(const ClassCell& cell, const std::string& subject, EditWrite when);
    EditResult ClearLesson(const ClassCell& cell, EditWrite when);
    EditResult SwapLessons(const ClassCell& first, const ClassCell& second);
    EditResult SetLocked(const ClassCell& cell, bool locked);
    // "锁定己排课程" (true: every lesson locked, empty cells not) and
    // "解锁所有课程" (false: every cell unlocked).
    EditResult LockAllLessons(bool locked);
    // Automatic scheduling of the grade, as AutoScheduleGrade, told to the observers.
    bool ScheduleGrade(int grade);
    // "排课设定": the subject at the cell's day and period in every class of
    // the range, whatever the placement check says of it there. Each cell's
    // lesson is replaced, a locked one too (the lock stays); a class without
    // the subject among its courses gets it with no teacher. One undo step;
    // not written at once. None, and nothing done, for no subject (empty
    // or "[空白]", which would empty the cells), a cell outside the week or
    // a read-only document.
    std::optional<FixedLessonOutcome> PlaceFixedLesson(const ClassCell& cell, const std::string& subject,
                                                      FixedRange range);
    // The cells a fixed lesson at the cell goes into: the cell at that day
    // and period in every class of the range, grade by grade.
    [[nodiscard]] std::vector<const ClassCell*> CellsOfRange(const ClassCell& cell, FixedRange range) const;

    // "完成排课": places every lesson of the grade (-1: of every grade) that can be placed
    // without breaking a hard rule, moving unlocked lessons to make room; one edit. Steps
    // `progress`; `cancelled` (may be empty) is asked now and then and stops the search with
    // the best timetable found. The data file is not written.
    CompletionOutcome CompleteTimetable(int grade, const CompletionOptions& options,
                                        const std::function<bool()>& cancelled = {});
    // The same in two halves, for a search that runs away from the document (on another
    // thread): the grade's problem, a copy the search reads alone, or null when the timetable
    // may not change; later the search's outcome written as that one edit. Nothing may
    // change the timetable in between.
    [[nodiscard]] std::unique_ptr<CCompletionProblem> PrepareCompletion(int grade) const;
    void FinishCompletion(int grade, const CCompletionProblem& problem, const CompletionOutcome& outcome);

    // Undo and redo of the edits above, one edit a step. A step that wrote
    // "pkdata.txt" at once writes it again when undone or redone; the
    // others leave the document unsaved unless they return to the point the
    // file holds. "新建" and "打开" start a new history.
    bool Undo();
    bool Redo();
    [[nodiscard]] bool CanUndo() const { return history.CanUndo(); }
    [[nodiscard]] bool CanRedo() const { return history.CanRedo(); }
    // What the next undo or redo changes, e.g. "放置 七年级(1)班 星期一 第1节 英语"; "" when none.
    [[nodiscard]] std::string UndoDescription() const;
    [[nodiscard]] std::string RedoDescription() const;

    // ---- 调代课: the record of absences and covered lessons, "调代课.txt" ----
    // It never changes the weekly timetable. Each edit is one undo step and
    // is written at once (a failure is said); a read-only document refuses
    // them.
    [[nodiscard]] const CCoverRecord& Covers() const { return coverFile.record; }
    [[nodiscard]] CTermCalendar Calendar() const;
    [[nodiscard]] std::string CoverRecordPath() const { return programFolder + coverfile::kFileName; }
    // Reads the folder's record, saying what could not be read (start-up
    // does it once the school is built).
    void ReadCoverRecord();
    EditResult AddAbsence(const Absence& absence);
    EditResult RemoveAbsence(const Absence& absence);
    // Replaces whatever change took one of its slots of the class.
    EditResult SetCoverChange(const CoverChange& change);
    EditResult RemoveCoverChange(const CoverChange& change);

    // Observers are not owned; one must be removed before it goes away.
    void AddObserver(ITimetableObserver* observer);
    void RemoveObserver(ITimetableObserver* observer);

    // Why the working "pkdata.txt" must not be written now, or "" when it
    // may: the workbook was not read, another process is the folder's
    // writer or its writer lock could not be had, or the file exists but
    // could not be read (until it can be read again or the timetable was
    // saved elsewhere).
    [[nodiscard]] std::string WorkingFileRefusal() const;
    // Takes the school folder's writer lock (waiting up to `wait`) and then
    // clears the temporary files of interrupted writes. When another process
    // holds the lock, or no lock can be had at all (a read-only folder
    // without the lock file, a lock file we may neither write nor read), the
    // document is read-only: false, with the reason in `problem`.
    bool LockSchoolFolder(std::chrono::milliseconds wait, std::string& problem);
    [[nodiscard]] bool IsReadOnly() const { return !readOnlyReason.empty(); }
    // The clock that names backups (local time of the save); tests replace it.
    std::function<std::time_t()> clock = [] { return std::time(nullptr); };

    // Automatic scheduling of one grade (CGradeScheduler): nothing placed
    // before is moved. The data file is not written.
    bool AutoScheduleGrade(int grade);
    // True while AutoScheduleGrade runs (the "T" button tells it).
    [[nodiscard]] bool AutoSchedulingRuns() const { return autoScheduling; }

    // Steps once per cell automatic scheduling visits; not owned.
    IProgressSink* progress = nullptr;

    // Changes of the timetable that the working "pkdata.txt" does not hold
    // yet: swaps, lock changes, automatic scheduling, a file opened, "新建".
    // Writing the working file forgets them; closing the program asks.
    void NoteUnsavedChange() { SetUnsaved(true); }
    [[nodiscard]] bool HasUnsavedChanges() const { return unsavedChanges; }
    // Called after HasUnsavedChanges() turned true or false (the window's
    // modified mark follows it); may be empty.
    std::function<void(bool unsaved)> unsavedStateChanged;

    // The workbook file read (or tried) at start-up; "" when the school was
    // built from a workbook in memory.
    [[nodiscard]] const std::string& WorkbookPath() const { return workbookPath; }
    // True when the workbook was read at start-up.
    [[nodiscard]] bool WorkbookLoaded() const { return workbookLoaded; }
    // What the last import of the workbook read past (ImportWarning); empty
    // for a workbook without mistakes or one that was refused. Each import
    // starts a new list; the front ends show it once after opening.
    [[nodiscard]] const std::vector<ImportWarning>& ImportWarnings() const { return importWarnings; }
    // How the last reading of "pkdata.txt" ended (CannotOpen also when it
    // was not read because the workbook failed).
    [[nodiscard]] DataFileStatus WorkingFileStatus() const { return workingFileStatus; }
    // True when the last reading of "pkdata.txt" refused a file that is
    // there: it could not be opened, or its bytes are no text. A missing
    // file is no refusal.
    [[nodiscard]] bool WorkingFileRefused() const;

private:
    // The school's own cell at the place of a cell read through School().
    [[nodiscard]] ClassCell& Writable(const ClassCell& cell);
    void SetUnsaved(bool unsaved);
    [[nodiscard]] bool Persist(EditWrite when);
    void Notify(const TimetableChange& change);
    void NotifyEverything(bool replaced = false);
    [[nodiscard]] std::string CellPlace(const ClassCell& cell) const;
    [[nodiscard]] std::string CellTime(const ClassCell& cell) const;
    [[nodiscard]] std::vector<std::string> TeachersClashingAt(int row, int day) const;
    [[nodiscard]] std::vector<ClassCell*> CellsInUse(int onlyGrade);
    EditResult RecordEdit(const std::string& description, const std::vector<ClassCell*>& cells, EditWrite when,
                          const std::function<void()>& apply, const TimetableChange& change);
    bool MoveInHistory(bool back);
    EditResult RecordCoverEdit(const std::string& description, CoverStep step);
    void ApplyCoverStep(const CoverStep& step, bool back);
    [[nodiscard]] bool WriteCoverRecord();
    void ApplyStates(const std::vector<CellState>& states);
    void AfterHistoryMove(const EditStep& step);
    void ApplyCompletion(const CCompletionProblem& problem, const CompletionOutcome& outcome);
    void BuildSchoolAfterImport();
    void ForgetSchool();
    void ApplyWorkbook(const WorkbookContents& contents);
    bool KeepWorkingFileCopy();
    bool PrepareWorkingFileWrite();
    DataFileStatus ReadAndReport(const std::string& path, CDataFile::Contents& contents, bool reportMissing);
    void NoteWorkingFileRead(DataFileStatus status, int error);

    // Test schools and tools fill a school by hand (src/testing).
    friend struct SchoolSetUp;

    CSchool school;
    std::string programFolder = "./";
    std::string workbookPath;
    bool workbookLoaded = false;
    bool workbookFailed = false;  // the import was tried and refused
    std::vector<ImportWarning> importWarnings;
    DataFileStatus workingFileStatus = DataFileStatus::CannotOpen;
    // Set when the working "pkdata.txt" holds a timetable that the next write
    // would lose: it did not fit the workbook when read, or "新建", "打开" or
    // automatic scheduling replaced the timetable in memory. The file is
    // copied into "pkdatabak" before the first write replaces it.
    bool keepWorkingFile = false;
    // The system's reason when the working file exists but could not be read.
    std::string unreadableWorkingFile;
    // Set when another process is the school folder's writer, or when the
    // folder's writer lock could not be had.
    std::string readOnlyReason;
    std::unique_ptr<CSchoolFolderLock> folderLock;
    std::vector<ITimetableObserver*> observers;
    CEditHistory history;
    CCoverRecordFile coverFile;
    bool unsavedChanges = false;
    bool autoScheduling = false;
};
