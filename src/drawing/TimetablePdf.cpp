#include "TimetablePdf.h"

#include <cstring>
#include <filesystem>
#include <vector>

#include <QFile>
#include <QPainter>
#include <QPdfWriter>

#include "AtomicFile.h"
#include "Messages.h"
#include "OutputGuard.h"
#include "PdfOutline.h"
#include "PrintedPages.h"

namespace {

void SetUpWriter(QPdfWriter& writer, const IPrintedPages& pages, const PdfPaper& paper)
{
    writer.setCreator(QStringLiteral("sked"));
    writer.setTitle(QString::fromStdString(pages.Title()));
    writer.setResolution(paper.dotsPerInch);
    writer.setPageLayout(QPageLayout(paper.size, pages.WantsLandscape() ? QPageLayout::Landscape : paper.orientation,
                                     QMarginsF(0, 0, 0, 0)));
}

QString Failure(const QString& path, const std::string& reason)
{
    return QStringLiteral("无法写入 %1: %2").arg(path, QString::fromStdString(reason));
}

// Draws every page into `out`; the number of pages, or -1 with `error`.
// `outline` receives the pages' bookmarks.
int DrawPages(QIODevice& out, const IPrintedPages& pages, const PdfPaper& paper, const QString& path,
              QString& error, IProgressSink* progress, std::vector<PdfOutlineEntry>& outline)
{
    QPdfWriter writer(&out);
    SetUpWriter(writer, pages, paper);
    const QSize page = PdfPagePixels(writer.pageLayout(), writer.resolution());
    const int count = pages.PageCount(page);
    outline = pages.Outline(page);
    if (count == 0) {
        error = QStringLiteral("没有可打印的课程表");
        return -1;
    }
    QPainter painter;
    if (!painter.begin(&writer)) {
        error = QStringLiteral("无法写入 %1").arg(path);
        return -1;
    }
    // Qt's own pixels of the page come from its size in whole points (A4:
    // 4958 x 7017); the pages are drawn in the true ones and scaled onto
    // them, a difference of a few ten-thousandths.
    painter.scale(static_cast<double>(writer.width()) / page.width(),
                  static_cast<double>(writer.height()) / page.height());
    for (int number = 1; number <= count; ++number) {
        if (number > 1)
            writer.newPage();
        pages.DrawPage(painter, number, page, false);
        // Drawing the pages is the first third of the bar: the rest waits
        // for the writing of the file at its end, the longer part.
        if (progress)
            progress->ShowDone(number, 3 * count);
    }
    painter.end();
    return count;
}

// Gives the file Qt wrote its bookmarks: a copy with the outline becomes
// the file published.
bool AddOutline(const sked::CTemporaryFile& drawn, const std::string& target,
                const std::vector<PdfOutlineEntry>& outline, const QString& path, QString& error)
{
    std::string reason;
    sked::CTemporaryFile marked(target);
    if (!marked.Create(reason) || !CopyPdfWithOutline(drawn.Path(), marked.Path(), outline, reason)) {
        error = Failure(path, reason);
        return false;
    }
    int failure = 0;
    if (!marked.Publish(sked::CTemporaryFile::Existing::Replace, failure)) {
        error = Failure(path, std::strerror(failure));
        return false;
    }
    return true;
}

}  // namespace

QSize PdfPagePixels(const QPageLayout& layout, int dotsPerInch)
{
    const QSizeF millimetres = layout.fullRect(QPageLayout::Millimeter).size();
    const double dotsPerMillimetre = dotsPerInch / 25.4;
    return {static_cast<int>(millimetres.width() * dotsPerMillimetre),
            static_cast<int>(millimetres.height() * dotsPerMillimetre)};
}

int WriteTimetablePdf(const IPrintedPages& pages, const CSkedDoc& school, const QString& path,
                      const PdfPaper& paper, QString& error, IProgressSink* progress)
{
    const std::string file = path.toStdString();
    std::string target;
    std::string reason = sked::OutputRefusal(file, &school);
    if (!reason.empty() || !sked::ResolveWriteTarget(file, target, reason)) {
        error = Failure(path, reason);
        return -1;
    }
    sked::RemoveStaleTemporaryFiles(std::filesystem::path(target).parent_path().string());
    sked::CTemporaryFile temporary(target);
    if (!temporary.Create(reason)) {
        error = Failure(path, reason);
        return -1;
    }
    QFile out;
    if (!out.open(temporary.Descriptor(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
        error = Failure(path, out.errorString().toStdString());
        return -1;
    }
    std::vector<PdfOutlineEntry> outline;
    const int count = DrawPages(out, pages, paper, path, error, progress, outline);
    if (progress)
        progress->SetProgress(0);
    if (count < 0)
        return -1;
    if (!out.flush()) {
        error = Failure(path, out.errorString().toStdString());
        return -1;
    }
    out.close();
    if (!outline.empty())
        return AddOutline(temporary, target, outline, path, error) ? count : -1;
    int failure = 0;
    if (!temporary.Publish(sked::CTemporaryFile::Existing::Replace, failure)) {
        error = Failure(path, std::strerror(failure));
        return -1;
    }
    return count;
}
