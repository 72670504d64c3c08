#pragma once

#include "Workbook.h"

#include <string>

// Where a school's workbook is and how it is read, whichever its format.

// "排课工作簿.xls" in the folder (given with a trailing separator); when
// there is none, "排课工作簿.xlsx" if that is there; otherwise the .xls path,
// so that a message says the specified file is missing.
[[nodiscard]] std::string WorkbookFileIn(const std::string& folder);

// Reads the workbook at `path` by what the file holds, not by its name: an
// Excel 97-2003 file in a child process (ReadXlsWorkbookIsolated), a zip
// (an .xlsx) in this process (ReadXlsxWorkbook). A file that is neither is
// refused by the reader its name suggests. Same contract as both.
[[nodiscard]] bool ReadWorkbookFile(const std::string& path, CWorkbook& out, std::string& error);
