/*
 * Reads the workbook file found in the program folder, converts its contents and hands them to the
 * school builder. A failed read or import clears the import warnings and sets workbookFailed; a
 * successful import stores the warnings, marks the workbook loaded and clears workbookFailed.
 */
#include "SkedDoc.h"
#include "SchoolBuilder.h"
#include "Workbook.h"
#include "WorkbookFile.h"
#include "WorkbookImport.h"

bool CSkedDoc::ImportWorkbook()
{
    workbookPath = WorkbookFileIn(programFolder);
    importWarnings.clear();
    CWorkbook workbook;
    std::string error;
    if (!ReadWorkbookFile(workbookPath, workbook, error)) {
        Message(error);
        workbookFailed = true;
        return false;
    }
    return ImportWorkbook(workbook);
}

// Called directly with a workbook, workbookPath may be empty, so the message falls back to the
// folder and the default workbook name.
bool CSkedDoc::ImportWorkbook(const CWorkbook& workbook)
{
    importWarnings.clear();
    WorkbookContents contents;
    std::string error;
    if (!ImportWorkbookContents(workbook, contents, error)) {
        // A workbook the school cannot hold leaves the school empty.
        Message("无法导入排课工作簿 " + (workbookPath.empty() ? programFolder + kWorkbookName : workbookPath) + ": " +
                error);
        workbookFailed = true;
        return false;
    }
    ApplyWorkbook(contents);
    importWarnings = contents.warnings;
    workbookLoaded = true;
    workbookFailed = false;
    return true;
}

void CSkedDoc::ApplyWorkbook(const WorkbookContents& contents)
{
    CSchoolBuilder(school).SetContents(contents);
}
