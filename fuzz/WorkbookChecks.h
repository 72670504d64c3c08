#pragma once

// What the workbook fuzz targets check of any workbook they get: the import
// either refuses it with a message and no grade, or gives a school within
// the model's limits that builds its timetables.
#include <string>

#include "SkedDoc.h"
#include "WorkbookImport.h"

class SilentMessages : public IMessageSink {
public:
    void ShowMessage(const std::string&) override {}
};

inline bool WithinLimits(const WorkbookContents& school)
{
    const auto grades = school.gradeNames.size();
    if (grades > sked::kMaxGrades || school.classCounts.size() != grades)
        return false;
    for (int classes : school.classCounts)
        if (classes < 0 || classes > sked::kMaxClassesPerGrade)
            return false;
    return school.earlyStudyCount >= 0 && school.earlyStudyCount <= school.morningLessons &&
           school.eveningStudyCount >= 0 && school.eveningStudyCount <= school.afternoonLessons &&
           school.morningLessons + school.afternoonLessons <= sked::kMaxPeriodRows && school.daysPerWeek >= 0 &&
           school.daysPerWeek <= sked::kMaxDays;
}

// The document built from the workbook: every class has its table, and the
// rows and labels agree with the import.
inline bool BuildsItsTimetables(const CWorkbook& book, const WorkbookContents& contents)
{
    SilentMessages messages;
    CSkedDoc doc;
    doc.SetMessageSink(&messages);
    // No data file there: the school is built from the workbook alone.
    doc.SetProgramFolder("/nonexistent/sked-fuzz/");
    doc.OnNewDocument(book);
    const CSchool& school = doc.School();
    if (school.gradeCount != static_cast<int>(contents.gradeNames.size()) ||
        school.PeriodCount() != contents.morningLessons + contents.afternoonLessons ||
        static_cast<int>(school.periodLabels.size()) != school.PeriodCount())
        return false;
    for (int grade = 0; grade < school.gradeCount; ++grade)
        for (int classIndex = 0; classIndex < school.ClassCount(grade); ++classIndex)
            if (!school.ClassTable(grade, classIndex))
                return false;
    return true;
}

inline void CheckWorkbookImport(const CWorkbook& book)
{
    WorkbookContents contents;
    std::string error;
    if (!ImportWorkbookContents(book, contents, error)) {
        if (error.empty() || !contents.gradeNames.empty())
            __builtin_trap();
        return;
    }
    if (!WithinLimits(contents) || !BuildsItsTimetables(book, contents))
        __builtin_trap();
}
