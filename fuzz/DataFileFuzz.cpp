// libFuzzer target: any bytes offered as a data file must neither crash the
// reader nor set a cell outside the school. Seeds: fuzz/seeds/datafile.
#include <cstdint>
#include <string_view>

#include "DataFile.h"
#include "FuzzSchool.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CSchool& school = DataFileSchool();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const CDataFile::Contents contents = CDataFile::ParseBytes(bytes, school);
    for (const DataFileLesson& lesson : contents.lessons)
        if (!school.ClassTable(lesson.grade, lesson.classIndex) || lesson.row < 0 ||
            lesson.row >= school.PeriodCount() || lesson.day < 0 || lesson.day >= school.daysPerWeek)
            __builtin_trap();
    return 0;
}
