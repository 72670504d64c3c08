// libFuzzer target: any bytes offered as a data file must neither crash the
// reader nor set a cell outside the school.
#include <cstdint>
#include <string_view>

#include "DataFile.h"
#include "SkedDoc.h"

namespace {

CSkedDoc& School()
{
    static CSkedDoc* doc = [] {
        auto* school = new CSkedDoc;
        school->gradeNames = {"一年级", "十一年级"};
        school->classCounts = {2, 12};
        school->gradeCount = 2;
        school->morningLessons = 5;
        school->earlyStudyCount = 2;
        school->afternoonLessons = 5;
        school->eveningStudyCount = 1;
        school->daysPerWeek = 6;
        school->BuildClassTables();
        return school;
    }();
    return *doc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const CDataFile::Contents contents = CDataFile::ParseBytes(bytes, School());
    for (const DataFileLesson& lesson : contents.lessons)
        if (!School().ClassTable(lesson.grade, lesson.classIndex) || lesson.row < 0 ||
            lesson.row >= School().PeriodCount() || lesson.day < 0 || lesson.day >= School().daysPerWeek)
            __builtin_trap();
    return 0;
}
