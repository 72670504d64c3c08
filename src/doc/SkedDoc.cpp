#include "SkedDoc.h"

#include <algorithm>

#include "ClassName.h"
#include "PeriodLabels.h"
#include "SchoolFolderLock.h"
#include "Text.h"

namespace {
constexpr int kTableGap = 40;
constexpr int kTableTop = 30;
// Sizes of a default class table, used when the school has no grade at all.
constexpr int kDefaultTableWidth = 403;
}  // namespace

void CSkedDoc::SetProgramFolder(const std::string& folder)
{
    programFolder = folder;
    if (programFolder.empty())
        programFolder = "./";
    else if (programFolder.back() != '/')
        programFolder += '/';
}

bool CSkedDoc::OnNewDocument()
{
    timeRules.document = this;
    ImportWorkbook();  // a failed import leaves an empty school; start-up goes on
    BuildSchoolAfterImport();
    return true;
}

bool CSkedDoc::OnNewDocument(const CWorkbook& workbook)
{
    timeRules.document = this;
    ImportWorkbook(workbook);
    BuildSchoolAfterImport();
    return true;
}

bool CSkedDoc::OpenSchoolFolder(const std::string& folder, std::string& lockProblem)
{
    ForgetSchool();
    SetProgramFolder(folder);
    const bool writer = LockSchoolFolder(std::chrono::milliseconds(0), lockProblem);
    OnNewDocument();
    NotifyEverything();
    return writer;
}

// Everything the last school left behind, the folder's lock included.
void CSkedDoc::ForgetSchool()
{
    folderLock.reset();
    readOnlyReason.clear();
    ResetSchool();
    history.Clear(true);
    SetUnsaved(false);
    workbookPath.clear();
    workbookLoaded = false;
    workbookFailed = false;
    workingFileStatus = DataFileStatus::CannotOpen;
    keepWorkingFile = false;
    unreadableWorkingFile.clear();
    scheduleCursor = {};
    autoPkAtThisTime = false;
}

void CSkedDoc::BuildSchoolAfterImport()
{
    BuildClassTables();
    BuildTeacherLists();
    InitTeacherClassInfo();
    // A "pkdata.txt" that does not fit this school stays empty-handed here;
    // the reader remembers to keep a copy before it is first overwritten.
    // Without a school there is nothing to check it against.
    if (!workbookFailed)
        ReadDataFile(DataFilePath());
    RebuildTeacherTables();
    history.Clear(!HasUnsavedChanges());
    currentGrade = 0;
}

int CSkedDoc::BuildPeriodLabels()
{
    periodLabels = sked::PeriodLabels(morningLessons, earlyStudyCount, afternoonLessons, eveningStudyCount);
    return static_cast<int>(periodLabels.size());
}

bool CSkedDoc::BuildClassTables()
{
    BuildPeriodLabels();
    for (int g = 0; g < gradeCount && g < kMaxGrades; ++g)
        for (int c = 0; c < ClassCount(g) && c < kMaxClasses; ++c) {
            auto table = std::make_unique<CClassTable>(ClassTableTitle(gradeNames[static_cast<size_t>(g)], c + 1));
            CClassTable* adopted = AdoptClassTable(g, c, std::move(table));
            adopted->SetDays(daysPerWeek);
            adopted->SetPeriods(morningLessons, earlyStudyCount, afternoonLessons, eveningStudyCount);
        }
    PlaceClassTables();
    AddCoursesFromHoursGrid();
    return true;
}

// Sizes of the master table and the canvas, and the position of every class
// table: a grade's classes stand side by side.
void CSkedDoc::PlaceClassTables()
{
    int totalClasses = 0;
    for (int g = 0; g < gradeCount; ++g)
        totalClasses += ClassCount(g);
    masterTableHeight = (totalClasses + 1) * masterRowHeight;
    masterTableWidth = masterColumnWidth * daysPerWeek * PeriodCount();
    canvasHeight = masterTableHeight + 180;

    const CClassTable* first = ClassTable(0, 0);
    const int tableWidth = first ? first->width : kDefaultTableWidth;
    widestGradeRow = 0;
    for (int g = 0; g < gradeCount && g < kMaxGrades; ++g) {
        widestGradeRow = std::max(widestGradeRow, (tableWidth + kTableGap) * ClassCount(g) + kTableGap);
        for (int c = 0; c < ClassCount(g) && c < kMaxClasses; ++c)
            if (CClassTable* table = ClassTable(g, c))
                table->SetOrigin((tableWidth + kTableGap) * c + kTableGap, kTableTop);
    }
}

void CSkedDoc::AddCoursesFromHoursGrid()
{
    std::string gradeName;
    for (int r = 1; r < hoursGrid.RowCount(); ++r) {
        if (!hoursGrid.GetAt(r, 0).empty())
            gradeName = hoursGrid.GetAt(r, 0);
        const int first = sked::ReadLeadingInt(hoursGrid.GetAt(r, 2));
        const int last = sked::ReadLeadingInt(hoursGrid.GetAt(r, 3));
        if (first <= 0 || last < first)
            continue;
        for (int k = 4; k < hoursGrid.ColumnCount(); ++k) {
            const int lessons = sked::ReadLeadingInt(hoursGrid.GetAt(r, k));
            if (lessons <= 0)
                continue;
            // Classes beyond the grade are refused by AddClassCourse; stop
            // there rather than walking an absurd range.
            for (int c = first - 1; c <= last - 1 && c < kMaxClasses; ++c)
                AddClassCourse(gradeName, c, hoursGrid.GetAt(0, k), lessons);
        }
    }
}

bool CSkedDoc::AddClassCourse(const std::string& gradeName, int classIndex, const std::string& subject, int lessons)
{
    int g = -1;
    for (int i = 0; i < gradeCount && i < static_cast<int>(gradeNames.size()); ++i)
        if (gradeNames[static_cast<size_t>(i)] == gradeName)
            g = i;  // the last grade of that name
    if (g < 0 || classIndex < 0 || classIndex >= ClassCount(g))
        return false;
    CClassTable* table = ClassTable(g, classIndex);
    if (!table)
        return false;

    std::string teacher;
    for (int row = 1; row < assignmentGrid.RowCount(); ++row) {
        if (assignmentGrid.GetAt(row, 0) != gradeName ||
            sked::ReadLeadingInt(assignmentGrid.GetAt(row, 1)) != classIndex + 1)
            continue;
        for (int j = 2; j < assignmentGrid.ColumnCount(); ++j)
            if (assignmentGrid.GetAt(0, j) == subject) {
                teacher = assignmentGrid.GetAt(row, j);
                break;
            }
        break;  // only the first row of the class counts
    }
    table->courses.AddCourse(subject, lessons, teacher);
    return true;
}
