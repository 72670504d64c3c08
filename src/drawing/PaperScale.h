#pragma once

#include <algorithm>

#include <QSize>

// Text sizes of a printed page are given in points of the paper; a page is
// drawn in device pixels. The page's short side is taken as the short side
// of A4 (210 mm), so a size holds on A4 and grows with larger paper.
[[nodiscard]] inline int PointsOnPage(QSize page, double points)
{
    const double shortSide = std::min(page.width(), page.height());
    const double millimetres = points * 25.4 / 72.0;
    return static_cast<int>(millimetres * shortSide / 210.0 + 0.999);
}

// The smallest text a printed timetable gives a lesson or a name: 7 pt.
[[nodiscard]] inline int SmallestTextPixels(QSize page) { return PointsOnPage(page, 7.0); }
