#pragma once

#include "ImportWarning.h"
#include "SchoolContents.h"
#include "SchoolLimits.h"
#include "Workbook.h"

#include <string>
#include <utility>
#include <vector>

// What the scheduling workbook says about the school, read from its sheets by
// position: 2 lesson hours, 3 teaching assignment, 4 time-exclusion rules,
// 5 name groups (sheet 1 is the author's notes and is not read).
struct WorkbookContents : SchoolContents {
    // What the workbook got wrong and how it was read, in sheet order; empty
    // for a workbook without mistakes.
    std::vector<ImportWarning> warnings;
};

// Reads sheets 2, 3, 5 and 4, in that order (groups must be known before the
// rules that name them), then the optional sheet "学校信息" found by its name
// (SchoolInfoSheet.h). Returns false, with `out` left empty and a message
// naming the problem, when the workbook has fewer than 5 sheets or describes
// a school beyond the limits above or with a negative count, or a grade name
// the data file cannot hold (one with "="; the message names its cell); the
// message does not name the file, the caller knows it. Names and numbers
// typed with stray spaces, line breaks or full-width digits are read as
// meant, and what was read past is said in `out.warnings`.
[[nodiscard]] bool ImportWorkbookContents(const CWorkbook& book, WorkbookContents& out,
                                          std::string& error);

// Reads the workbook file at `path` (ReadWorkbookFile) and imports it as
// above. Every failure message names the file, whether reading or importing
// failed.
[[nodiscard]] bool ImportWorkbookFile(const std::string& path, WorkbookContents& out,
                                      std::string& error);
