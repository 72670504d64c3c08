#pragma once

#include <vector>

#include <QRect>
#include <QSize>

#include "MasterPageLayout.h"
#include "MasterTableDrawing.h"

class CSchool;
class QPainter;

// The whole-school table as printed: its texts at a size in points that is
// never below kFloorPoints, its columns and rows as wide and as tall as
// those texts need at that size (a lesson wraps inside its cell rather than
// run into the next one), paged into a content area grade by grade
// (CMasterPageLayout). Of the sizes from kLargestPoints down to the floor,
// each with columns widened for lessons of three characters or not, it
// takes the one printing on the fewest pages, and of those the largest: a
// week too wide at the floor goes over more pages, never into smaller
// text. Worked out when made, from the school's texts alone.
class CMasterPrint {
public:
    static constexpr double kFloorPoints = 6.0;
    static constexpr double kLargestPoints = 9.0;

    // `grade` as the grade selector's entry (gradeCount or more: every
    // grade); `content` the part of a page the table may take and
    // `dotsPerInch` the page's resolution, both in device pixels.
    CMasterPrint(const CSchool& school, int grade, QSize content, int dotsPerInch);

    [[nodiscard]] int PageCount() const { return pages.PageCount(); }
    [[nodiscard]] int Resolution() const { return dotsPerInch; }
    [[nodiscard]] const CMasterPageLayout& Pages() const { return pages; }
    [[nodiscard]] const MasterTableSizes& Sizes() const { return sizes; }
    // The texts' height in device pixels, and the grade heading's.
    [[nodiscard]] int FontPixels() const { return fontPixels; }
    [[nodiscard]] int HeadingPixels() const { return headingPixels; }
    [[nodiscard]] int HeadingHeight() const { return headingHeight; }

    // Draws page `number` (from 1) into `content`: the grade's name, the
    // header rows, the page's class rows under them and the line closing
    // the last one. A class row of another page, its texts included, is not
    // drawn at all, so nothing of it reaches this page even clipped.
    void DrawPage(QPainter& painter, int number, const QRect& content, bool preview) const;

private:
    [[nodiscard]] CMasterPageLayout PagesFor(QSize content, const MasterTableSizes& cells, int headingTall,
                                             const std::vector<int>& gradeRows) const;

    const CSchool& school;
    int dotsPerInch;
    int fontPixels = 0;
    int headingPixels = 0;
    int headingHeight = 0;
    MasterTableSizes sizes;
    CMasterPageLayout pages;
};
