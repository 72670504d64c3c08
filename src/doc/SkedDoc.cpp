#include "SkedDoc.h"

#include <algorithm>

#include "SchoolBuilder.h"
#include "SchoolFolderLock.h"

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
    autoScheduling = false;
}

void CSkedDoc::BuildSchoolAfterImport()
{
    CSchoolBuilder(*this).Build();
    PlaceClassTables();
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
    return CSchoolBuilder(*this).BuildPeriodLabels();
}

bool CSkedDoc::BuildClassTables()
{
    CSchoolBuilder(*this).BuildClassTables();
    PlaceClassTables();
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

bool CSkedDoc::AddClassCourse(const std::string& gradeName, int classIndex, const std::string& subject, int lessons)
{
    return CSchoolBuilder(*this).AddClassCourse(gradeName, classIndex, subject, lessons);
}

bool CSkedDoc::BuildTeacherLists()
{
    return CSchoolBuilder(*this).BuildTeacherLists();
}

void CSkedDoc::InitTeacherClassInfo()
{
    CSchoolBuilder(*this).InitTeacherClassInfo();
}
