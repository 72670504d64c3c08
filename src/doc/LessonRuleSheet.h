#pragma once

#include "WorkbookImport.h"

namespace sheet_term {
// Found by its name, after the five sheets read by position.
inline constexpr const char* kLessonRules = "排课规则";
}  // namespace sheet_term

// Reads the optional sheet "排课规则" into `out.lessonRuleRows`: found by its
// tab name among the sheets after the five read by position; a workbook
// without it gives no rows and says nothing. Row 1 is a header; each
// further row, columns A-E (规则, 范围, 科目, 数, 要求), is one rule, its
// texts tidied as names (the number as a number). Whether a row makes
// sense is decided once the school is built (CLessonRules::Resolve).
void ReadLessonRuleSheet(const CWorkbook& book, WorkbookContents& out);

// The problems of the rows left out, as warnings of that sheet.
[[nodiscard]] std::vector<ImportWarning> LessonRuleWarnings(const std::vector<LessonRuleProblem>& problems);
