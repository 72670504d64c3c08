#pragma once

#include "Workbook.h"

#include <string>

// Reads an Excel 97-2003 workbook (.xls) into `out`: every sheet in workbook
// order, each as the displayed texts of its used range. On failure returns
// false, leaves `out` empty and sets `error` to a message that names the file
// and the problem. A damaged file is reported, never a crash.
// Runs FreeXL in this process, which a damaged file can crash: the program
// reads through ReadXlsWorkbookIsolated; tests and the fuzz targets call
// this directly.
[[nodiscard]] bool ReadXlsWorkbook(const std::string& path, CWorkbook& out, std::string& error);

// The message for a workbook that could not be read: names the file and the problem.
[[nodiscard]] std::string WorkbookReadFailure(const std::string& path, const std::string& problem);

// Why the path cannot be read as a file ("文件不存在", "不是文件", the
// system's reason); "" when it is a regular file.
[[nodiscard]] std::string WorkbookPathProblem(const std::string& path);

// The text the spreadsheet shows for a number in a general format: whole
// numbers without decimals ("5" for 5 and for 5.0 shown as "5.0", whose
// leading number the import reads as 5 either way), others with up to 15
// significant digits.
[[nodiscard]] std::string FormatCellNumber(double value);
