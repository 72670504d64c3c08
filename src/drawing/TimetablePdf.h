#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QSize>
#include <QString>

class CSkedDoc;
class IPrintedPages;
class IProgressSink;

// The paper a PDF of timetables is laid out on. The whole-school table is
// always landscape, whatever the orientation asked for.
struct PdfPaper {
    QPageSize size{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int dotsPerInch = 600;
};

// The pixels of the whole page at that resolution, from its size in
// millimetres, truncated: A4 portrait at 600 dpi is 4960 x 7015. Pages of
// a PDF are laid out in these.
[[nodiscard]] QSize PdfPagePixels(const QPageLayout& layout, int dotsPerInch);

// Writes every page (timetables, or any other printed pages) to a PDF file, texts as text with their fonts embedded,
// with the pages' bookmarks as its outline.
// The file appears whole or not at all (it is made under a temporary name
// beside its target and renamed), and never over the files of `school` or
// of any school (OutputRefusal). Returns the number of pages, or -1 with
// `error` saying why (nothing to print, a place that is refused, a file
// that cannot be written); an existing file is then left as it was.
// A progress sink, if given, is stepped page by page and reset at the end.
int WriteTimetablePdf(const IPrintedPages& pages, const CSkedDoc& school, const QString& path,
                      const PdfPaper& paper, QString& error, IProgressSink* progress = nullptr);
