#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <QRect>
#include <QSize>

#include "CoverNotices.h"

// Where the listings of covered lessons go on pages of one size: the
// sizes of their texts, the widths of their columns and which rows of
// which listing each page holds. Measures its texts once; needs a running
// Qt application for the fonts.
class CCoverPageLayout {
public:
    // A listing, or the part of it one page holds.
    struct Piece {
        std::size_t group = 0;
        std::size_t listing = 0;
        std::size_t firstRow = 0;
        std::size_t rowCount = 0;
        int top = 0;             // of its heading
        bool continued = false;  // its first rows were on an earlier page
    };

    CCoverPageLayout(const std::vector<std::vector<const CoverListing*>>& groups, QSize page);

    [[nodiscard]] int PageCount() const { return static_cast<int>(pages.size()); }
    // The pieces of page `number` (from 1), top to bottom.
    [[nodiscard]] const std::vector<Piece>& Page(int number) const { return pages[static_cast<size_t>(number - 1)]; }
    // The page each listing starts on, group by group.
    [[nodiscard]] int FirstPageOf(std::size_t group, std::size_t listing) const;
    // The column widths of a listing, filling the width of the table.
    [[nodiscard]] const std::vector<int>& Columns(std::size_t group, std::size_t listing) const
    {
        return widths[group][listing];
    }

    [[nodiscard]] int Left() const { return left; }
    [[nodiscard]] int Width() const { return width; }
    [[nodiscard]] int HeadingHeight() const { return headingHeight; }
    [[nodiscard]] int DaysHeight() const { return daysHeight; }
    [[nodiscard]] int RowHeight() const { return rowHeight; }
    [[nodiscard]] int HeadingPixels() const { return headingPixels; }
    [[nodiscard]] int DaysPixels() const { return daysPixels; }
    [[nodiscard]] int TextPixels() const { return textPixels; }
    [[nodiscard]] int SmallestPixels() const { return smallestPixels; }
    [[nodiscard]] int Padding() const { return textPixels / 2; }

private:
    [[nodiscard]] std::vector<int> ColumnWidths(const CoverListing& listing) const;
    void Place(std::size_t group, std::size_t listing, std::size_t rows);
    void NewPage();

    int left = 0, width = 0, top = 0, bottom = 0;
    int headingPixels = 0, daysPixels = 0, textPixels = 0, smallestPixels = 0;
    int headingHeight = 0, daysHeight = 0, rowHeight = 0, gap = 0;
    int y = 0;
    std::vector<std::vector<Piece>> pages;
    std::vector<std::vector<std::vector<int>>> widths;  // by group, listing, column
};
