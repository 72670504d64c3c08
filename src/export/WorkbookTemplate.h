#pragma once

#include <string>

// "新建学校..." and `sked-cli template DIR`: writes "排课工作簿.xlsx" for a
// new school into `folder`, which must be empty or not yet there (it is
// made then). The five sheets are laid out as the import reads them:
// 说明 (what to fill in where), 课时表 and 课务分工 with their header rows
// and one example grade of two classes, the "结束" rows and the school day,
// 不排课时间 and 名称组 with one example each; then by name 学校信息 filled
// for the example school and 排课规则 with one example of each rule. So the
// program opens the folder at once, with two empty class timetables and
// no warning.
//
// An existing file is never replaced. False, with `error` naming the
// folder and the problem, when nothing was written; `written` is the path
// of the new workbook.
[[nodiscard]] bool WriteWorkbookTemplate(const std::string& folder, std::string& written, std::string& error);
