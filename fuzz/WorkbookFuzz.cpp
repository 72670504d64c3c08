// libFuzzer target: any sheets offered as the scheduling workbook must
// neither crash the import nor give a school beyond the model's limits, and
// a school that imports must build its timetables. The input is the
// separator form of WorkbookFuzzInput.h, or the stream a reading child
// sends (so its decoder is fuzzed too). Seeds: fuzz/seeds/workbook.
#include <cstdint>
#include <string>
#include <string_view>

#include "SkedDoc.h"
#include "WorkbookFuzzInput.h"
#include "WorkbookImport.h"
#include "WorkbookStream.h"

namespace {

class SilentMessages : public IMessageSink {
public:
    void ShowMessage(const std::string&) override {}
};

bool WithinLimits(const WorkbookContents& school)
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
bool BuildsItsTimetables(const CWorkbook& book, const WorkbookContents& contents)
{
    SilentMessages messages;
    CSkedDoc doc;
    doc.messages = &messages;
    // No data file there: the school is built from the workbook alone.
    doc.SetProgramFolder("/nonexistent/sked-fuzz/");
    doc.OnNewDocument(book);
    if (doc.gradeCount != static_cast<int>(contents.gradeNames.size()) ||
        doc.PeriodCount() != contents.morningLessons + contents.afternoonLessons ||
        static_cast<int>(doc.periodLabels.size()) != doc.PeriodCount())
        return false;
    for (int grade = 0; grade < doc.gradeCount; ++grade)
        for (int classIndex = 0; classIndex < doc.ClassCount(grade); ++classIndex)
            if (!doc.ClassTable(grade, classIndex))
                return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    WorkbookReadOutcome streamed;
    const CWorkbook book =
        CWorkbookStream::Decode(bytes, streamed) && streamed.read ? streamed.book : fuzzinput::Decode(bytes);
    WorkbookContents contents;
    std::string error;
    if (!ImportWorkbookContents(book, contents, error)) {
        if (error.empty() || !contents.gradeNames.empty())
            __builtin_trap();
        return 0;
    }
    if (!WithinLimits(contents) || !BuildsItsTimetables(book, contents))
        __builtin_trap();
    return 0;
}
