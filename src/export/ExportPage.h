#pragma once

#include <cstdint>

// The printed page of an exported sheet as a spreadsheet program lays it
// out: the paper, the area inside the library's default margins, and the
// scale at which "fit to one page wide" prints a sheet, so that the export
// can place its page breaks where every table stays whole.
namespace export_page {

// The paper codes of the page setup.
inline constexpr std::uint8_t kPaperA3 = 8;
inline constexpr std::uint8_t kPaperA4 = 9;

// In points (1/72 inch).
struct PrintableArea {
    double width;
    double height;
};

// Inside the margins (0.7 inch at the sides, 0.75 inch at top and bottom).
[[nodiscard]] PrintableArea Printable(std::uint8_t paper, bool landscape);

// The printed width of a column of that width (in characters of the
// default font, as a column width is given), in points.
[[nodiscard]] double ColumnPoints(double characters);

// The scale, at most 1, at which a sheet `sheetWidth` points wide fits
// `pageWidth`, in the whole percents a spreadsheet program uses.
[[nodiscard]] double FitScale(double sheetWidth, double pageWidth);

}  // namespace export_page
