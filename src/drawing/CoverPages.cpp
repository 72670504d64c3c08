/*
 * Builds the printed cover notices or tally. The constructors keep the listings in named groups.
 * Layout builds a CCoverPageLayout from pointers to them and keeps it for the last page size
 * asked. PageCount, DrawPage and Outline all read pieces and page numbers back from that layout.
 * Each piece is drawn as a bold heading, the days line, a grey header row of column names, its
 * rows, and a grid over them.
 */
#include "CoverPages.h"

#include <QPainter>

#include "CoverPageLayout.h"
#include "DrawKit.h"
#include "PrintLayout.h"
#include "SkedDoc.h"

namespace {

const QColor kInk(0, 0, 0);
const QColor kHeaderFill(230, 230, 230);

// Numbers are centred in their column, words start at its left.
bool IsNumberColumn(const CoverListing& listing, std::size_t column)
{
    // Every row's cell must hold only digits. An empty cell, or a row too short to reach the
    // column, does not count against it, so a column with no rows counts as numbers.
    for (const auto& row : listing.rows)
        if (column < row.size() && row[column].find_first_not_of("0123456789") != std::string::npos)
            return false;
    return true;
}

// Addresses into groups, in the group and listing order that Piece indexes use.
std::vector<std::vector<const CoverListing*>> Pointers(const std::vector<CCoverPages::Group>& groups)
{
    std::vector<std::vector<const CoverListing*>> pointers;
    for (const CCoverPages::Group& group : groups) {
        pointers.emplace_back();
        for (const CoverListing& listing : group.listings)
            pointers.back().push_back(&listing);
    }
    return pointers;
}

void DrawRow(const CDrawKit& kit, const CCoverPageLayout& layout, const std::vector<int>& columns,
             const std::vector<std::string>& cells, int y, const std::vector<bool>& centred)
{
    int x = layout.Left();
    const int pad = layout.Padding();
    for (std::size_t c = 0; c < columns.size(); ++c) {
        // A row shorter than the columns is drawn blank in the rest.
        const std::string text = c < cells.size() ? cells[c] : std::string();
        const int room = columns[c] - 2 * pad;
        // Shrinks the text to the column's room between paddings, down to the layout's smallest
        // size.
        const int pixels = kit.FittedHeight(text, room, layout.TextPixels(), layout.SmallestPixels());
        const unsigned align = centred[c] ? CDrawKit::AlignHCenter : CDrawKit::AlignLeft;
        kit.Text({x + pad, y, x + columns[c] - pad, y + layout.RowHeight()}, text, kInk,
                 align | CDrawKit::AlignVCenter | CDrawKit::SingleLine, pixels);
        x += columns[c];
    }
}

void DrawGrid(const CDrawKit& kit, const CCoverPageLayout& layout, const std::vector<int>& columns, int top, int rows)
{
    const int right = layout.Left() + layout.Width();
    const int bottom = top + layout.RowHeight() * rows;
    // rows+1 horizontal lines, then a vertical line at the left and after each column.
    for (int r = 0; r <= rows; ++r)
        kit.Line(layout.Left(), top + r * layout.RowHeight(), right, top + r * layout.RowHeight(), kInk);
    int x = layout.Left();
    kit.Line(x, top, x, bottom, kInk);
    for (const int w : columns) {
        x += w;
        kit.Line(x, top, x, bottom, kInk);
    }
}

}  // namespace

// The class notices form the first group and the teacher notices the second; the frame is dated
// printedOn, or today without one.
CCoverPages::CCoverPages(const SchoolInfo& info, const CoverNotices& notices, std::optional<CivilDate> printedOn)
    : title("调代课通知单"), days(notices.days), groups{{"班级", notices.classes}, {"教师", notices.teachers}},
      frameText(FrameTextOf(info, printedOn.value_or(Today())))
{}

// The tally alone in one unnamed group, titled with its heading.
CCoverPages::CCoverPages(const SchoolInfo& info, const std::string& days, CoverListing stats,
                         std::optional<CivilDate> printedOn)
    : title(stats.heading), days(days), groups{{"", {std::move(stats)}}},
      frameText(FrameTextOf(info, printedOn.value_or(Today())))
{}

CCoverPages::~CCoverPages() = default;

const CCoverPageLayout& CCoverPages::Layout(QSize page) const
{
    // Rebuilt only when there is none yet or the page size differs from the last.
    if (!layout || layoutPage != page) {
        layout = std::make_shared<const CCoverPageLayout>(Pointers(groups), page);
        layoutPage = page;
    }
    return *layout;
}

int CCoverPages::PageCount(QSize page) const
{
    return Layout(page).PageCount();
}

void CCoverPages::DrawPage(QPainter& painter, int page, QSize size, bool preview) const
{
    const CCoverPageLayout& pages = Layout(size);
    // Pages out of range draw nothing.
    if (page < 1 || page > pages.PageCount())
        return;
    CDrawKit kit(&painter);
    CPageFrame(size).Draw(kit, frameText, page, pages.PageCount());
    // Set after the frame, so the wider pen applies to the listings' grids.
    kit.SetLineWidth(CPrintLayout::PenWidth(preview));
    for (const CCoverPageLayout::Piece& piece : pages.Page(page)) {
        const CoverListing& listing = groups[piece.group].listings[piece.listing];
        const std::vector<int>& columns = pages.Columns(piece.group, piece.listing);
        const int right = pages.Left() + pages.Width();
        int y = piece.top;
        // Saved and restored around the bold font so the days line and rows use the painter's own
        // font.
        painter.save();
        QFont bold = painter.font();
        bold.setBold(true);
        painter.setFont(bold);
        kit.Text({pages.Left(), y, right, y + pages.HeadingHeight()},
                 listing.heading + (piece.continued ? " (续)" : ""), kInk, CDrawKit::kCentred, pages.HeadingPixels());
        painter.restore();
        y += pages.HeadingHeight();
        kit.Text({pages.Left(), y, right, y + pages.DaysHeight()}, days, kInk,
                 CDrawKit::AlignHCenter | CDrawKit::AlignVCenter | CDrawKit::SingleLine, pages.DaysPixels());
        y += pages.DaysHeight();
        kit.Fill({pages.Left(), y, right, y + pages.RowHeight()}, kHeaderFill);
        // Column names are all centred; the body rows then switch to centring only the number
        // columns.
        std::vector<bool> centred(columns.size(), true);
        DrawRow(kit, pages, columns, listing.columns, y, centred);
        for (std::size_t c = 0; c < columns.size(); ++c)
            centred[c] = IsNumberColumn(listing, c);
        for (std::size_t r = 0; r < piece.rowCount; ++r)
            DrawRow(kit, pages, columns, listing.rows[piece.firstRow + r],
                    y + pages.RowHeight() * static_cast<int>(r + 1), centred);
        // rowCount+1 rows: the header row plus the piece's rows.
        DrawGrid(kit, pages, columns, y, static_cast<int>(piece.rowCount) + 1);
    }
}

std::vector<PdfOutlineEntry> CCoverPages::Outline(QSize page) const
{
    const CCoverPageLayout& pages = Layout(page);
    std::vector<PdfOutlineEntry> outline;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const Group& group = groups[g];
        if (group.listings.empty())
            continue;
        // Listings go under their group's entry at level 1; the tally's unnamed group puts them at
        // the top level.
        const int level = group.name.empty() ? 0 : 1;
        if (!group.name.empty())
            outline.push_back({group.name, pages.FirstPageOf(g, 0), 0});
        for (std::size_t l = 0; l < group.listings.size(); ++l)
            outline.push_back({group.listings[l].heading, pages.FirstPageOf(g, l), level});
    }
    return outline;
}

std::unique_ptr<CCoverPages> CoverPagesOf(const CSkedDoc& doc, CoverPrint what, TermDay from, TermDay to,
                                          std::optional<CivilDate> printedOn)
{
    const CoverNotices notices = CoverNoticesOf(doc.School(), doc.Covers(), doc.Calendar(), from, to);
    // The tally is also null when there are no notices, since both use this test.
    if (notices.Empty())
        return nullptr;
    const SchoolInfo& info = doc.School().schoolInfo;
    if (what == CoverPrint::Notices)
        return std::make_unique<CCoverPages>(info, notices, printedOn);
    return std::make_unique<CCoverPages>(info, notices.days, CoverStatsOf(doc.School(), doc.Covers(), from, to),
                                         printedOn);
}
