#pragma once

#include <string>

class CSkedDoc;
class IProgressSink;

// "导出Excel..." and `sked-cli export`: the school's timetables as one .xlsx
// of three sheets, "班级课表" (every class timetable, the teacher under each
// lesson), "教师课表" (every teacher's timetable, titled
// "NAME 教师任课情况表 [共n节课]") and "总表" (the whole school, one row a
// class). The file appears whole or not at all, replacing an older export;
// the school's own workbook and data file are never written over.
// False, with `error` naming the file and the problem, when it could not be
// written.
// A progress sink, if given, is stepped as the timetables are written and
// reset at the end.
[[nodiscard]] bool ExportTimetablesXlsx(const CSkedDoc& doc, const std::string& path, std::string& error,
                                        IProgressSink* progress = nullptr);
