#pragma once

#include <optional>
#include <string>

#include "SchoolInfo.h"

class CSkedDoc;
class IProgressSink;

// The paper "总表" is laid out for (landscape).
enum class ExportPaper { A4, A3 };

struct ExportOptions {
    ExportPaper wholeSchoolPaper = ExportPaper::A3;
    std::optional<CivilDate> date;  // the export's date in the title blocks; today when not given
};

// "导出Excel..." and `sked-cli export`: the school's timetables as one .xlsx.
// Its sheets: "目录" (a link to every timetable), the class timetables
// (the teacher under each lesson), the teacher timetables (titled
// "NAME 教师任课情况表 [共n节课]") and "总表" (the whole school, one row a
// class). Every sheet starts with the school's title block and numbers its
// printed pages. The class and the teacher timetables each fill one sheet
// ("班级课表", "教师课表") when they fit under Excel's limit of page breaks,
// otherwise a sheet per grade (a teacher under the first grade teaching
// them). The file appears whole or not at all, replacing an older export;
// the school's own workbook and data file are never written over.
// False, with `error` naming the file and the problem, when it could not be
// written.
// A progress sink, if given, is stepped as the timetables are written and
// reset at the end.
[[nodiscard]] bool ExportTimetablesXlsx(const CSkedDoc& doc, const std::string& path, std::string& error,
                                        IProgressSink* progress = nullptr, const ExportOptions& options = {});

// "A4" or "A3"; none for another word.
[[nodiscard]] std::optional<ExportPaper> ReadExportPaper(const std::string& word);
