/*
 * Lays out cover listings on pages of one size. The constructor turns the page size into text
 * sizes, heights and the table's margins. It then walks the listings group by group, fixing each
 * one's column widths and calling Place. Place moves the shared cursor y down the page, opens
 * pages through NewPage and records Pieces. y only means something during construction;
 * FirstPageOf and the accessors read the finished pages.
 */
#include "CoverPageLayout.h"

#include <algorithm>

#include "DrawKit.h"
#include "PageFrame.h"
#include "PaperScale.h"

CCoverPageLayout::CCoverPageLayout(const std::vector<std::vector<const CoverListing*>>& groups, QSize page)
{
    const QRect between = CPageFrame(page).ContentArea();
    left = page.width() / 12;  // as far in as the frame's texts
    // Kept at least 1 so ColumnWidths always has a width to share out.
    width = std::max(page.width() - 2 * left, 1);
    headingPixels = PointsOnPage(page, 14);
    daysPixels = PointsOnPage(page, 10);
    textPixels = PointsOnPage(page, 10.5);
    smallestPixels = SmallestTextPixels(page);
    headingHeight = headingPixels * 2;
    daysHeight = daysPixels * 2;
    rowHeight = textPixels * 2;
    gap = rowHeight;
    // Both the top and the bottom keep one text height clear inside the frame's content area.
    top = between.top() + textPixels;
    bottom = between.bottom() - textPixels;
    y = top;
    // A first page exists before anything is placed, so Place can always append to pages.back().
    // If nothing is placed, it is dropped below.
    pages.emplace_back();
    for (std::size_t g = 0; g < groups.size(); ++g) {
        widths.emplace_back();
        for (std::size_t l = 0; l < groups[g].size(); ++l) {
            widths[g].push_back(ColumnWidths(*groups[g][l]));
            Place(g, l, groups[g][l]->rows.size());
        }
    }
    if (pages.back().empty())
        pages.pop_back();
}

// Each column as wide as its widest text; then all of them widened or
// narrowed alike to the table's width.
std::vector<int> CCoverPageLayout::ColumnWidths(const CoverListing& listing) const
{
    // A kit without a painter measures with a default QFont at the given pixel height.
    const CDrawKit kit;
    std::vector<double> natural;
    for (std::size_t c = 0; c < listing.columns.size(); ++c) {
        int widest = kit.TextExtent(listing.columns[c], textPixels).width();
        for (const auto& row : listing.rows)
            if (c < row.size())
                widest = std::max(widest, kit.TextExtent(row[c], textPixels).width());
        natural.push_back(widest + 2.0 * Padding());
    }
    double sum = 0;
    for (const double w : natural)
        sum += w;
    std::vector<int> columns;
    int used = 0;
    for (const double w : natural) {
        // Each column gets its share of the width; e.g. natural widths 100 and 300 over a width of
        // 600 give 150 and 450. max(sum, 1) keeps an all-zero sum from dividing by zero.
        columns.push_back(static_cast<int>(w * width / std::max(sum, 1.0)));
        used += columns.back();
    }
    if (!columns.empty())
        columns.back() += width - used;  // what rounding left
    return columns;
}

void CCoverPageLayout::NewPage()
{
    pages.emplace_back();
    y = top;
}

void CCoverPageLayout::Place(std::size_t group, std::size_t listing, std::size_t rows)
{
    const int head = headingHeight + daysHeight + rowHeight;  // heading, days and the columns' names
    // The rows that still fit under y after the heading block, never negative.
    const auto rowsFitting = [&] { return std::max((bottom - y - head) / std::max(rowHeight, 1), 0); };
    // Whole on a fresh page when it fits on one and not on the rest of this one.
    const int whole = head + rowHeight * static_cast<int>(rows);
    if (y != top && y + whole > bottom && top + whole <= bottom)
        NewPage();
    std::size_t first = 0;
    do {
        // A page already written on that cannot hold one more row is left. A fresh page takes at
        // least one row even if it overflows, so first always advances.
        if (rowsFitting() < 1 && rows > first && y != top)
            NewPage();
        // A listing without rows still gets one piece: its heading and column names.
        const std::size_t count = std::min(rows - first, static_cast<std::size_t>(std::max(rowsFitting(), 1)));
        pages.back().push_back({group, listing, first, count, y, first > 0});
        y += head + rowHeight * static_cast<int>(count) + gap;
        first += count;
        if (first < rows)
            NewPage();
    } while (first < rows);
}

int CCoverPageLayout::FirstPageOf(std::size_t group, std::size_t listing) const
{
    for (std::size_t p = 0; p < pages.size(); ++p)
        for (const Piece& piece : pages[p])
            if (piece.group == group && piece.listing == listing)
                return static_cast<int>(p) + 1;
    // Returns 1 for indexes no piece holds.
    return 1;
}
