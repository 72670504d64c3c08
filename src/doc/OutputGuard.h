#pragma once

#include <string>

class CSkedDoc;

// What every output (a PDF, an Excel export, a new school's workbook,
// published pages) asks before it writes: it may go anywhere but over the
// files that hold a school. Those are a school's workbook ("排课工作簿.xls"
// or ".xlsx"), its "pkdata.txt" and everything in its "pkdatabak", under
// whatever name they are reached: through symbolic links, "." and "..".
namespace sked {

// Why an output may not be written at `path`, or "" when it may. Refused:
// - with `school` (the open school, or null): its workbook and data file,
//   the workbook names in its folder (a file there of that name would be
//   read as the school the next time), and anything in its "pkdatabak";
// - always: a file named "pkdata.txt", an existing file with a workbook's
//   name, anything in a folder named "pkdatabak".
[[nodiscard]] std::string OutputRefusal(const std::string& path, const CSkedDoc* school);

// Why "另存为" may not write a timetable at `path`, or "" when it may. A
// timetable may go anywhere a data file belongs, another school's
// "pkdata.txt" and "pkdatabak" included, but never over a workbook: the
// school's own, or any existing file with a workbook's name.
[[nodiscard]] std::string DataFileRefusal(const std::string& path, const CSkedDoc& school);

}  // namespace sked
