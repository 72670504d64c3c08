#pragma once

#include <ctime>
#include <functional>
#include <string>

#include "DataFile.h"
#include "School.h"

class CWorkbook;
struct WorkbookContents;

// How reading a data file ended.
enum class DataFileStatus {
    Read,          // the header matched and the lesson lines were applied
    CannotOpen,    // no such file, or unreadable: nothing happened, no message
    Mismatch,      // the header does not fit this school: message shown, nothing set
    Unreadable,    // not a data file of the expected form: no message, nothing set
};

// The one document of the program: builds the school from the workbook at
// start-up, loads and saves the timetable, and schedules grades.
class CSkedDoc : public CSchool {
public:
    static constexpr const char* kWorkbookName = "排课工作簿.xls";
    static constexpr const char* kDataFileName = "pkdata.txt";
    static constexpr const char* kBackupFolderName = "pkdatabak";

    CSkedDoc() = default;

    // The folder holding the workbook, "pkdata.txt" and "pkdatabak", with a
    // trailing separator.
    void SetProgramFolder(const std::string& folder);
    [[nodiscard]] const std::string& ProgramFolder() const { return programFolder; }
    [[nodiscard]] std::string DataFilePath() const { return programFolder + kDataFileName; }

    // Start-up: workbook, class tables, teachers, "pkdata.txt".
    bool OnNewDocument();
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
    bool WriteDataFile(const std::string& path);
    DataFileStatus ReadDataFile(const std::string& path);
    // "打开": checks the header first, then clears and loads; a file that
    // does not fit the school leaves the timetable as it was.
    DataFileStatus OpenDataFile(const std::string& path);
    bool SaveDataFile();
    bool WriteBackup();
    // The clock that names backups (local time of the save); tests replace it.
    std::function<std::time_t()> clock = [] { return std::time(nullptr); };

    // Automatic scheduling of one grade: the core subjects' double lessons,
    // then one greedy pass over the empty regular cells, day by day, each
    // taking the first allowed candidate after the one it had last time.
    // Nothing placed before is moved. The data file is not written.
    bool AutoScheduleGrade(int grade);
    // A double lesson of the subject on the day in every class of the grade.
    void PlaceCoreSubjectPair(int grade, const std::string& subject, int day);
    // 1 when a lesson was placed in the empty cell, 0 when the cell was not
    // empty, -1 when no further candidate is allowed there.
    int PlaceNextCandidate(int grade, int classIndex, int day, int period);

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

    // True when the workbook was read at start-up.
    [[nodiscard]] bool WorkbookLoaded() const { return workbookLoaded; }

private:
    void SetUnsaved(bool unsaved);
    void BuildSchoolAfterImport();
    void ApplyWorkbook(const WorkbookContents& contents);
    void PlaceClassTables();
    void AddCoursesFromHoursGrid();
    bool KeepMismatchedDataFile();
    DataFileStatus ParseDataFileKeepingRefused(const std::string& path, CDataFile::Contents& contents);

    std::string programFolder = "./";
    bool workbookLoaded = false;
    // Set when the start-up "pkdata.txt" did not fit the workbook: that file
    // is copied into "pkdatabak" before the first write replaces it.
    bool keepOldDataFile = false;
    bool unsavedChanges = false;
};
