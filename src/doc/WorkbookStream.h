#pragma once

#include "Workbook.h"

#include <cstddef>
#include <string>
#include <string_view>

// What reading a workbook gave: the workbook, or the message saying why not.
struct WorkbookReadOutcome {
    bool read = false;   // true: `book` holds the workbook; false: `error` says why not
    CWorkbook book;
    std::string error;   // not empty when `read` is false
};

// The bytes in which the child process that reads an .xls hands its outcome
// to the program. All numbers are unsigned 32-bit little-endian:
//
//   "SKWB" 'W' sheetCount { rowCount columnCount { cellCount { length text } }
//                           nameLength name firstRow firstColumn }
//   "SKWB" 'E' length text
//
// A row lists its cells up to its last non-empty one; columnCount restores
// the sheet's width. Decode accepts exactly one stream within the bounds
// below and nothing after it, since the bytes come from a process that may
// have been damaged by the file it read.
class CWorkbookStream {
public:
    // The grid of an Excel 97-2003 sheet; a cell holds at most 32767
    // characters, 3 bytes each in UTF-8 at most (4 for a pair of surrogates).
    static constexpr std::size_t kMaxSheets = 65535;
    static constexpr std::size_t kMaxRows = 65536;
    static constexpr std::size_t kMaxColumns = 256;
    static constexpr std::size_t kMaxCellBytes = 32767 * 3;
    static constexpr std::size_t kMaxNameBytes = 1024;  // a tab's name: 31 characters in Excel
    static constexpr std::size_t kMaxErrorBytes = 16384;  // a message naming a path of PATH_MAX bytes
    static constexpr std::size_t kMaxBytes = 64u << 20;

    [[nodiscard]] static std::string Encode(const WorkbookReadOutcome& outcome);
    // False, with `outcome` reset, when the bytes are not one well-formed stream.
    [[nodiscard]] static bool Decode(std::string_view bytes, WorkbookReadOutcome& outcome);
};
