#pragma once

#include "Workbook.h"

#include <cstddef>
#include <string>
#include <vector>

// Reads a worksheet part of an .xlsx into the used range of its displayed
// texts, by the rule of the .xls reader: a number shows as an integer when
// whole ("5" for 5 and 5.0); a shared string, an inline string, a formula's
// text or error result as stored; a boolean as 1 or 0, as the .xls reader
// and LibreOffice's .xlsx give it, so that both formats read alike. A formula
// cell shows the value the spreadsheet stored with it (none: empty). Dates
// are numbers in an .xlsx and read as their serial numbers.
//
// False with a problem text (not naming the part) for XML that is not a
// worksheet, a cell position that is not one, a shared-string index outside
// `sharedStrings`, or a used range or texts beyond the bounds below.
class CXlsxSheetXml {
public:
    // The grid of an .xlsx sheet.
    static constexpr unsigned kMaxRows = 1048576;
    static constexpr unsigned kMaxColumns = 16384;
    // Texts the used range may hold (each row up to its last cell): some
    // hundred times what the largest school's assignment sheet needs.
    static constexpr std::size_t kMaxUsedCells = std::size_t{4} << 20;
    // What the sheets of one workbook may hold in memory together: the
    // cells' texts and the slots of their used ranges. A shared string is
    // stored once in the file but copied into every cell that shows it, and
    // several sheets may name one part, so a file of some kilobytes could
    // otherwise ask for gigabytes. The largest school's sheets hold a few
    // megabytes.
    static constexpr std::size_t kMaxHeldBytes = std::size_t{256} << 20;

    [[nodiscard]] static bool Parse(const std::string& xml, const std::vector<std::string>& sharedStrings,
                                    CWorkbookSheet& sheet, std::string& problem);
    // The same for one sheet of a workbook: `held` counts the bytes the
    // sheets read before hold, and this sheet's are added to it.
    [[nodiscard]] static bool Parse(const std::string& xml, const std::vector<std::string>& sharedStrings,
                                    CWorkbookSheet& sheet, std::string& problem, std::size_t& held);
    // "B3" -> row 2, column 1 (0-based); false for anything else, a
    // position beyond the grid included.
    [[nodiscard]] static bool ReadCellPosition(std::string_view text, unsigned& row, unsigned& column);
};
