#include "SkedDoc.h"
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
    gradeNames = contents.gradeNames;
    classCounts.assign(contents.classCounts.begin(), contents.classCounts.end());
    gradeCount = static_cast<int>(gradeNames.size());
    hoursGrid = contents.hoursGrid;
    assignmentGrid = contents.assignmentGrid;
    morningLessons = contents.morningLessons;
    earlyStudyCount = contents.earlyStudyCount;
    afternoonLessons = contents.afternoonLessons;
    eveningStudyCount = contents.eveningStudyCount;
    daysPerWeek = contents.daysPerWeek;
    schoolInfo = contents.info;
    // Groups first: the rules resolve group names as they are added.
    for (const auto& [name, members] : contents.groups)
        timeRules.AddGroup(name, members);
    for (const WorkbookContents::Rule& rule : contents.rules)
        timeRules.AddRule(rule.target, rule.firstDay, rule.lastDay, rule.firstPeriod, rule.lastPeriod,
                          rule.courses);
}
