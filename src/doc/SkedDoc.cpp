#include "SkedDoc.h"

#include <algorithm>

#include "LessonRuleSheet.h"
#include "SchoolBuilder.h"
#include "SchoolFolderLock.h"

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
    school.timeRules.document = &school;
    ImportWorkbook();  // a failed import leaves an empty school; start-up goes on
    BuildSchoolAfterImport();
    return true;
}

bool CSkedDoc::OnNewDocument(const CWorkbook& workbook)
{
    school.timeRules.document = &school;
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
    school.ResetSchool();
    history.Clear(true);
    coverFile.Forget();
    SetUnsaved(false);
    workbookPath.clear();
    workbookLoaded = false;
    workbookFailed = false;
    workingFileStatus = DataFileStatus::CannotOpen;
    keepWorkingFile = false;
    unreadableWorkingFile.clear();
    school.scheduleCursor = {};
    autoScheduling = false;
}

void CSkedDoc::BuildSchoolAfterImport()
{
    CSchoolBuilder(school).Build();
    // The rules name the school's classes, courses and teachers, so what
    // they get wrong is known only now.
    const std::vector<ImportWarning> ruleWarnings = LessonRuleWarnings(school.lessonRules.problems);
    importWarnings.insert(importWarnings.end(), ruleWarnings.begin(), ruleWarnings.end());
    // A "pkdata.txt" that does not fit this school stays empty-handed here;
    // the reader remembers to keep a copy before it is first overwritten.
    // Without a school there is nothing to check it against.
    if (!workbookFailed)
        ReadDataFile(DataFilePath());
    school.RebuildTeacherTables();
    // The record names the school's classes and rows: read once they exist.
    if (workbookFailed)
        coverFile.Forget();
    else
        ReadCoverRecord();
    history.Clear(!HasUnsavedChanges());
}

int CSkedDoc::BuildPeriodLabels()
{
    return CSchoolBuilder(school).BuildPeriodLabels();
}

bool CSkedDoc::BuildClassTables()
{
    CSchoolBuilder(school).BuildClassTables();
    return true;
}

bool CSkedDoc::AddClassCourse(const std::string& gradeName, int classIndex, const std::string& subject, int lessons)
{
    return CSchoolBuilder(school).AddClassCourse(gradeName, classIndex, subject, lessons);
}

bool CSkedDoc::BuildTeacherLists()
{
    return CSchoolBuilder(school).BuildTeacherLists();
}

void CSkedDoc::InitTeacherClassInfo()
{
    CSchoolBuilder(school).InitTeacherClassInfo();
}
