#include "ExportPage.h"

#include <algorithm>
#include <cmath>

namespace export_page {
namespace {

constexpr double kPointsPerInch = 72;
constexpr double kSideMargins = 2 * 0.7 * kPointsPerInch;
constexpr double kTopAndBottomMargins = 2 * 0.75 * kPointsPerInch;
// The default font (Calibri 11) is 7 pixels a digit; a column has 5 pixels of padding.
constexpr double kPixelsPerCharacter = 7;
constexpr double kColumnPadding = 5;
constexpr double kPointsPerPixel = 0.75;

}  // namespace

PrintableArea Printable(std::uint8_t paper, bool landscape)
{
    // A4 is 210 x 297 mm, A3 297 x 420 mm.
    const double shortSide = (paper == kPaperA3 ? 297 : 210) / 25.4 * kPointsPerInch;
    const double longSide = (paper == kPaperA3 ? 420 : 297) / 25.4 * kPointsPerInch;
    const double width = landscape ? longSide : shortSide;
    const double height = landscape ? shortSide : longSide;
    return {width - kSideMargins, height - kTopAndBottomMargins};
}

double ColumnPoints(double characters)
{
    return (std::floor(characters * kPixelsPerCharacter + 0.5) + kColumnPadding) * kPointsPerPixel;
}

double FitScale(double sheetWidth, double pageWidth)
{
    if (sheetWidth <= pageWidth)
        return 1;
    // Rounded down to a whole percent, and never below the 10% the page setup allows.
    return std::max(0.1, std::floor(100 * pageWidth / sheetWidth) / 100);
}

}  // namespace export_page
