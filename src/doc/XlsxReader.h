#pragma once

#include "Workbook.h"

#include <string>

// Reads an Excel 2007+ workbook (.xlsx) into `out`: every sheet in workbook
// order (chart sheets as empty ones, since sheets are taken by position),
// each as the displayed texts of its used range (see CXlsxSheetXml). Same
// contract as ReadXlsWorkbook: on failure false, `out` empty, and `error`
// naming the file and the problem; never a crash.
//
// It runs in this process, unlike the .xls reader: libzip and pugixml are
// well-kept libraries under continuous fuzzing, every part is read within a
// size bound before it is parsed, the sheet's used range is bounded before
// a grid is made, and the reader is fuzzed itself (fuzz/XlsxFuzz.cpp).
[[nodiscard]] bool ReadXlsxWorkbook(const std::string& path, CWorkbook& out, std::string& error);

// The same from the bytes of a file; `path` only names it in messages.
[[nodiscard]] bool ReadXlsxWorkbookBytes(const std::string& bytes, const std::string& path, CWorkbook& out,
                                         std::string& error);
