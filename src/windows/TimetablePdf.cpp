/*
 * Writes the job's pages to a PDF through a QSaveFile, so the file at the path is replaced only
 * once every page is drawn and commit succeeds. The page's pixel size is derived from the layout
 * and resolution, and the page count is asked for that size. Each page is then drawn scaled onto
 * Qt's own page pixels. Every failure returns -1 with a message in error.
 */
#include "TimetablePdf.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include "TimetablePages.h"

namespace {

void SetUpWriter(QPdfWriter& writer, const CTimetablePages& pages, const PdfPaper& paper)
{
    writer.setCreator(QStringLiteral("sked"));
    writer.setTitle(QStringLiteral("课程表"));
    writer.setResolution(paper.dotsPerInch);
    // Margins are zero because the pages draw their own frame; landscape, when the pages want it,
    // overrides the paper's orientation.
    writer.setPageLayout(QPageLayout(paper.size, pages.WantsLandscape() ? QPageLayout::Landscape : paper.orientation,
                                     QMarginsF(0, 0, 0, 0)));
}

}  // namespace

QSize PdfPagePixels(const QPageLayout& layout, int dotsPerInch)
{
    // The full page in millimetres times dots per millimetre, truncated, e.g. 210 mm at 600 dpi:
    // 210*600/25.4 = 4960.
    const QSizeF millimetres = layout.fullRect(QPageLayout::Millimeter).size();
    const double dotsPerMillimetre = dotsPerInch / 25.4;
    return {static_cast<int>(millimetres.width() * dotsPerMillimetre),
            static_cast<int>(millimetres.height() * dotsPerMillimetre)};
}

int WriteTimetablePdf(const CTimetablePages& pages, const QString& path, const PdfPaper& paper, QString& error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("无法写入 %1: %2").arg(path, file.errorString());
        return -1;
    }
    QPdfWriter writer(&file);
    SetUpWriter(writer, pages, paper);
    const QSize page = PdfPagePixels(writer.pageLayout(), writer.resolution());
    const int count = pages.PageCount(page);
    // An empty job writes no file: cancelWriting drops the temporary file before the error is
    // reported.
    if (count == 0) {
        file.cancelWriting();
        error = QStringLiteral("没有可打印的课程表");
        return -1;
    }
    QPainter painter;
    if (!painter.begin(&writer)) {
        file.cancelWriting();
        error = QStringLiteral("无法写入 %1").arg(path);
        return -1;
    }
    // Qt's own pixels of the page come from its size in whole points (A4:
    // 4958 x 7017); the pages are drawn in the true ones and scaled onto
    // them, a difference of a few ten-thousandths.
    painter.scale(static_cast<double>(writer.width()) / page.width(),
                  static_cast<double>(writer.height()) / page.height());
    // newPage comes before every page after the first, so the file gets one page per count.
    for (int number = 1; number <= count; ++number) {
        if (number > 1)
            writer.newPage();
        pages.DrawPage(painter, number, page, false);
    }
    painter.end();
    if (!file.commit()) {
        error = QStringLiteral("无法写入 %1: %2").arg(path, file.errorString());
        return -1;
    }
    return count;
}
