/*
 * Works out a printed page's frame: a band at the top with the school's name and term, a band at
 * the bottom with the print date, the page number and the date the timetable is valid from, and
 * the content area between the two. Both bands are one seventeenth of the page's shorter side, and
 * FrameTextOf prepares the texts once for Draw to place on each page.
 */
#include "PageFrame.h"

#include <algorithm>

#include "DrawKit.h"
#include "PaperScale.h"
#include "SchoolInfo.h"

namespace {

const QColor kInk(0, 0, 0);

std::string Heading(const SchoolInfo& info)
{
    // When either part is empty, the two are joined without the separator, so no spaces are left
    // hanging.
    if (info.schoolName.empty() || info.term.empty())
        return info.schoolName + info.term;
    return info.schoolName + "  " + info.term;
}

}  // namespace

PageFrameText FrameTextOf(const SchoolInfo& info, const CivilDate& printedOn)
{
    PageFrameText text;
    text.heading = Heading(info);
    text.printedOn = "打印日期: " + DateText(printedOn);
    // Without a first day, validFrom stays empty and the right of the foot shows nothing.
    if (info.firstDay)
        text.validFrom = "自" + DateText(*info.firstDay) + "起执行";
    return text;
}

int CPageFrame::BandHeight() const
{
    // A page 1700 pixels on its shorter side gives bands 100 high.
    return std::min(page.width(), page.height()) / 17;
}

QRect CPageFrame::ContentArea() const
{
    const int band = BandHeight();
    // The height is kept at zero or more for pages too short for both bands.
    return {0, band, page.width(), std::max(page.height() - 2 * band, 0)};
}

void CPageFrame::Draw(const CDrawKit& kit, const PageFrameText& text, int number, int count) const
{
    const int band = BandHeight();
    const int side = page.width() / 12;  // as far in as a printed timetable's margin
    const int right = page.width() - side;
    const unsigned middle = CDrawKit::AlignVCenter | CDrawKit::SingleLine;
    // The heading a little below the band's middle, near what it heads.
    const CellRect top{side, band / 3, right, band};
    kit.Text(top, text.heading, kInk, middle | CDrawKit::AlignHCenter,
             std::min(PointsOnPage(page, 12), band * 2 / 3));
    const int footHeight = std::min(PointsOnPage(page, 9), band / 2);
    // The foot mirrors the heading's rectangle, and its three texts share it, aligned left, centre
    // and right.
    const CellRect foot{side, page.height() - band, right, page.height() - band / 3};
    kit.Text(foot, text.printedOn, kInk, middle | CDrawKit::AlignLeft, footHeight);
    kit.Text(foot, "第" + std::to_string(number) + "页 共" + std::to_string(count) + "页", kInk,
             middle | CDrawKit::AlignHCenter, footHeight);
    kit.Text(foot, text.validFrom, kInk, middle | CDrawKit::AlignRight, footHeight);
}
