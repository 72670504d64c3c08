#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CoverNotices.h"
#include "PageFrame.h"
#include "PrintedPages.h"
#include "SchoolInfo.h"

class CCoverPageLayout;
class CSkedDoc;

// The printed 调代课通知单 and 代课统计: each listing (CoverListing) as a
// table under its heading and the days it covers, one after another down
// A4 portrait pages in the frame of every printed page (school, term, page
// number, date). A listing starts on a new page when the rest of the page
// cannot hold it whole and a fresh page can; a longer one goes on over
// pages, its heading and columns repeated with "(续)". Texts are drawn
// smaller to fit their column, never below 7 pt. Bookmarks: one a listing,
// under "班级" and "教师" for notices.
class CCoverPages : public IPrintedPages {
public:
    // The notices of the classes, then of the teachers.
    CCoverPages(const SchoolInfo& info, const CoverNotices& notices, std::optional<CivilDate> printedOn = std::nullopt);
    // The tally of those days.
    CCoverPages(const SchoolInfo& info, const std::string& days, CoverListing stats,
                std::optional<CivilDate> printedOn = std::nullopt);
    ~CCoverPages() override;

    [[nodiscard]] std::string Title() const override { return title; }
    [[nodiscard]] bool WantsLandscape() const override { return false; }
    [[nodiscard]] int PageCount(QSize page) const override;
    void DrawPage(QPainter& painter, int page, QSize size, bool preview) const override;
    [[nodiscard]] std::vector<PdfOutlineEntry> Outline(QSize page) const override;

    // One group of listings with its bookmark ("班级", "教师"; "" for none).
    struct Group {
        std::string name;
        std::vector<CoverListing> listings;
    };

private:
    [[nodiscard]] const CCoverPageLayout& Layout(QSize page) const;

    std::string title;
    std::string days;
    std::vector<Group> groups;
    PageFrameText frameText;
    mutable std::shared_ptr<const CCoverPageLayout> layout;  // for the last page size asked
    mutable QSize layoutPage;
};

// What of the covered lessons is printed: the notices or the tally.
enum class CoverPrint { Notices, Stats };

// The printed notices or tally of the school's changes dated from..to, for
// the printer, its preview or a PDF (WriteTimetablePdf); null when those
// days hold no change.
[[nodiscard]] std::unique_ptr<CCoverPages> CoverPagesOf(const CSkedDoc& doc, CoverPrint what, TermDay from, TermDay to,
                                                        std::optional<CivilDate> printedOn = std::nullopt);
