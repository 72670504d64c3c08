#pragma once

#include "WorkbookImport.h"

namespace sheet_term {
// Found by its name, after the five sheets read by position.
inline constexpr const char* kSchoolInfo = "学校信息";
}  // namespace sheet_term

// Reads the optional sheet "学校信息" into `out.info`: found by its tab name
// among the sheets after the five read by position; a workbook without it
// leaves the info empty and says nothing. Rows of key (column 1) and values
// (columns 2 and 3) of the used range:
//   学校名称 | name          学年学期 | term
//   执行日期 | first day     结束日期 | last day
//   作息     | period label as shown ("早", "1", "晚2") | "07:20-07:50"
//   班主任   | class name as shown ("七年级(1)")         | teacher
// Period labels and classes are those of `out`'s school day and grades, so
// the rest of the workbook is read first. What cannot be read is a warning
// naming the row, appended to `out.warnings`; the row is left out and the
// import goes on. A value left empty is not given, and no mistake.
void ReadSchoolInfoSheet(const CWorkbook& book, WorkbookContents& out);
