// The printed notices of covered lessons: listings one after another,
// a long one over several pages with its heading repeated, every row once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CoverPageLayout.h"
#include "CoverPages.h"
#include "PdfFile.h"
#include "PdfOutlineReader.h"
#include "ScratchFolder.h"
#include "SkedDoc.h"
#include "TimetablePdf.h"

namespace {

// "行007" and so on: a row each, its number in its first cell.
CoverListing Listing(const std::string& heading, int rows)
{
    CoverListing listing{heading, {"日期", "节次", "班级", "科目", "事项", "备注"}, {}};
    for (int r = 1; r <= rows; ++r) {
        const std::string number = std::to_string(1000 + r).substr(1);
        listing.rows.push_back(
            {"行" + number, "第3节", "七年级(1)", "语文", "由 2026-09-07 星期一 第2节 改到此时", ""});
    }
    return listing;
}

SchoolInfo Info()
{
    SchoolInfo info;
    info.schoolName = "第一中学";
    info.term = "2026-2027学年第一学期";
    return info;
}

TEST(CoverPages, ListingsFlowDownThePagesEachRowOnce)
{
    struct Case {
        std::vector<int> classRows;  // a listing of each length
        QSize page;                  // A4 and A3 at 600 dpi
        int pages;
    };
    const QSize a4(4960, 7015), a3(7015, 9921);
    const Case cases[] = {
        {{3}, a4, 1},          {{3, 5, 4}, a4, 1},  // three short ones share a page
        {{3, 80}, a4, 3},                           // the long one under the short one, on over two more
        {{3, 80}, a3, 3},                           // larger paper, larger text: as many rows
        {{30, 30, 30}, a4, 3},                      // a listing that does not fit the rest of a page starts a new one
    };
    for (const Case& c : cases) {
        CoverNotices notices;
        notices.days = "2026-09-07 星期一";
        for (size_t i = 0; i < c.classRows.size(); ++i)
            notices.classes.push_back(Listing("班" + std::to_string(i), c.classRows[i]));
        std::vector<std::vector<const CoverListing*>> groups(1);
        for (const CoverListing& listing : notices.classes)
            groups[0].push_back(&listing);
        const CCoverPageLayout layout(groups, c.page);
        SCOPED_TRACE(testing::Message() << c.classRows.size() << " listings, page " << c.page.width());
        EXPECT_EQ(layout.PageCount(), c.pages);
        EXPECT_EQ(CCoverPages(Info(), notices).PageCount(c.page), c.pages);
        std::vector<size_t> next(c.classRows.size(), 0);  // the row each listing goes on with
        for (int p = 1; p <= layout.PageCount(); ++p) {
            EXPECT_FALSE(layout.Page(p).empty());
            for (const CCoverPageLayout::Piece& piece : layout.Page(p)) {
                EXPECT_EQ(piece.firstRow, next[piece.listing]);
                EXPECT_EQ(piece.continued, piece.firstRow > 0);
                next[piece.listing] += piece.rowCount;
                const int foot = piece.top + layout.HeadingHeight() + layout.DaysHeight() +
                                 layout.RowHeight() * static_cast<int>(piece.rowCount + 1);
                EXPECT_LE(foot, c.page.height() - c.page.width() / 17) << "into the frame's foot";
                const auto& columns = layout.Columns(piece.group, piece.listing);
                int width = 0;
                for (const int w : columns)
                    width += w;
                EXPECT_EQ(width, layout.Width());
            }
        }
        for (size_t i = 0; i < c.classRows.size(); ++i)
            EXPECT_EQ(next[i], static_cast<size_t>(c.classRows[i]));
    }
}

TEST(CoverPages, TheirPdfHasEveryRowTheFrameAndBookmarks)
{
    const ScratchFolder scratch("cover-pages");
    CoverNotices notices;
    notices.days = "2026-09-07 星期一";
    notices.classes = {Listing("七年级(1) 调代课通知单", 3), Listing("七年级(2) 调代课通知单", 80)};
    notices.teachers = {Listing("王建国 调代课通知单", 2)};
    const CCoverPages pages(Info(), notices, CivilDate{2026, 9, 7});
    CSkedDoc school;
    QString error;
    const std::filesystem::path out = scratch.path / "notices.pdf";
    const int count = WriteTimetablePdf(pages, school, QString::fromStdString(out.string()), PdfPaper(), error);
    ASSERT_EQ(count, 3) << error.toStdString();
    const std::vector<std::string> texts = PdfPageTexts(out);
    ASSERT_EQ(texts.size(), 3u);
    std::string all;
    for (size_t p = 0; p < texts.size(); ++p) {
        EXPECT_NE(texts[p].find("第一中学"), std::string::npos);
        EXPECT_NE(texts[p].find("第" + std::to_string(p + 1) + "页 共3页"), std::string::npos) << texts[p];
        EXPECT_NE(texts[p].find("打印日期: 2026-09-07"), std::string::npos);
        all += texts[p];
    }
    EXPECT_NE(texts[2].find("七年级(2) 调代课通知单 (续)"), std::string::npos) << texts[2];
    for (int r = 1; r <= 80; ++r) {
        const std::string row = "行" + std::to_string(1000 + r).substr(1);
        const size_t first = all.find(row);
        EXPECT_NE(first, std::string::npos) << row;
        // Rows 001-003 are in two listings; no row of the long one twice.
        EXPECT_EQ(all.find(row, first + 1) == std::string::npos, r > 3) << row;
    }
    EXPECT_EQ(PdfOutlineOf(out),
              (std::vector<std::string>{"班级@1", "  七年级(1) 调代课通知单@1", "  七年级(2) 调代课通知单@1", "教师@3",
                                        "  王建国 调代课通知单@3"}));
}

}  // namespace
