#pragma once

#include <string>

#include <QRect>
#include <QSize>

class CDrawKit;
struct CivilDate;
struct SchoolInfo;

// What the frame of every printed page says besides its page number.
struct PageFrameText {
    std::string heading;    // "第一中学  2026-2027学年第一学期"; "" when the school gave neither
    std::string printedOn;  // "打印日期: 2026-12-13"
    std::string validFrom;  // "自2026-09-01起执行"; "" without a first day
};

[[nodiscard]] PageFrameText FrameTextOf(const SchoolInfo& info, const CivilDate& printedOn);

// The frame around the tables of a printed page: a band at the top with the
// school's name and term, centred, and one at the foot with the date it was
// printed at the left, "第N页 共M页" in the middle and the first day of the
// timetable at the right. Each band is a seventeenth of the page's short
// side (12 mm on A4), inside the margins a class or teacher page leaves;
// the whole-school table is given the area between them.
class CPageFrame {
public:
    explicit CPageFrame(QSize page) : page(page) {}

    [[nodiscard]] int BandHeight() const;
    // The page less its two bands.
    [[nodiscard]] QRect ContentArea() const;
    // `number` counts from 1 to `count`.
    void Draw(const CDrawKit& kit, const PageFrameText& text, int number, int count) const;

private:
    QSize page;
};
