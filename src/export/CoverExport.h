#pragma once

#include <optional>
#include <string>

#include "SchoolInfo.h"
#include "TermCalendar.h"

class CSkedDoc;

// "导出调代课" and `sked-cli export-covers`: the covered lessons of the days
// from..to as one .xlsx with three sheets, each under the school's title
// block and numbering its printed pages: "班级通知单" (the 调代课通知单 of
// each class with a change), "教师通知单" (of each teacher concerned) and
// "代课统计" (each teacher's substitute lessons, exchanges, supervised
// self-study and lessons given away, then the totals). Refused, writing
// nothing, when those days have no change. The file appears whole or not at
// all, replacing an older one; the school's own files are never written
// over. False, with `error` naming the file and the problem, when it could
// not be written. `date` is the export's date in the title blocks, today
// when not given.
[[nodiscard]] bool ExportCoversXlsx(const CSkedDoc& doc, TermDay from, TermDay to, const std::string& path,
                                    std::string& error, std::optional<CivilDate> date = std::nullopt);

// "2026-09-03 星期四 没有调代课": the message when a stretch of days holds no
// change to print or export.
[[nodiscard]] std::string NoCoversText(const CSkedDoc& doc, TermDay from, TermDay to);
