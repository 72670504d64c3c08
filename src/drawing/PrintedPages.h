#pragma once

#include <string>
#include <vector>

#include <QSize>

#include "PdfOutline.h"

class QPainter;

// Pages a print job puts on paper, the same for the printer, the print
// preview and a PDF file: the timetables (CTimetablePages) and the notices
// and tally of covered lessons (CCoverPages).
class IPrintedPages {
public:
    virtual ~IPrintedPages() = default;

    // What a PDF of these pages is titled.
    [[nodiscard]] virtual std::string Title() const = 0;
    // Printed across the page, whatever the orientation asked for.
    [[nodiscard]] virtual bool WantsLandscape() const = 0;
    // Pages for a printable area of that many device pixels; 0 when there is
    // nothing to print.
    [[nodiscard]] virtual int PageCount(QSize page) const = 0;
    // Draws page `page` (from 1) onto a printable area of `size` pixels at
    // the painter's origin, frame included; lines are thinner in print
    // preview.
    virtual void DrawPage(QPainter& painter, int page, QSize size, bool preview) const = 0;
    // The bookmarks of these pages for a printable area of that size.
    [[nodiscard]] virtual std::vector<PdfOutlineEntry> Outline(QSize page) const = 0;
};
