/*
 * Drives printing, print preview, page setup and PDF export of the timetables for the view's
 * current mode and grade. Each command first builds its pages: the whole-school table as shown,
 * class and teacher timetables after a choice dialog, and nothing, with a notice, when no page
 * results. The printer object holds the user's paper and orientation, persisted through QSettings,
 * while the whole-school table swaps in its own landscape paper for each job. Every dialog runs
 * through a replaceable function member, and each command returns a status text, empty when
 * cancelled or failed.
 */
#include "TimetablePrinting.h"

#include <algorithm>

#include <QFileDialog>
#include <QInputDialog>
#include <QPageSetupDialog>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QSettings>

#include "OutputGuard.h"
#include "PrintChoiceDialog.h"
#include "SkedDoc.h"
#include "TimetablePages.h"
#include "TimetablePdf.h"

namespace {

// The settings keys under which the printer's paper size (a QPageSize id), its orientation
// ("landscape" or "portrait") and the whole-school paper ("A3" or "A4") persist.
const char* const kPageSizeKey = "Print/PageSize";
const char* const kOrientationKey = "Print/Orientation";
const char* const kSchoolPaperKey = "Print/SchoolPaper";
const char* const kNothingToPrint = "没有可打印的课程表";
// The resolution PDF export lays out and writes pages at, independent of the printer's.
constexpr int kPdfDotsPerInch = 600;

// The printer's paintable area in device pixels, the size every page count and page drawing is
// fitted to.
QSize PrintableArea(const QPrinter& printer)
{
    return {printer.width(), printer.height()};
}

// The whole-school table goes across its own paper for the one job, and
// the paper and orientation the user set up come back after it.
class PaperForJob {
public:
    // Only pages that want landscape change the paper; for others the printer is untouched, and
    // the destructor sets back the same values.
    PaperForJob(QPrinter& printer, const IPrintedPages& pages, QPageSize::PageSizeId schoolPaper)
        : printer(printer), kept(printer.pageLayout())
    {
        if (!pages.WantsLandscape())
            return;
        printer.setPageSize(QPageSize(schoolPaper));
        printer.setPageOrientation(QPageLayout::Landscape);
    }
    // Runs when the job's scope ends, whether the dialog was accepted or cancelled or printing
    // failed, so a whole-school job never leaves its paper as the user's setting.
    ~PaperForJob()
    {
        printer.setPageSize(kept.pageSize());
        printer.setPageOrientation(kept.orientation());
    }
    PaperForJob(const PaperForJob&) = delete;
    PaperForJob& operator=(const PaperForJob&) = delete;

private:
    QPrinter& printer;
    QPageLayout kept;
};

// Only A3 names itself; every other id reads as "A4".
QString PaperName(QPageSize::PageSizeId paper)
{
    return paper == QPageSize::A3 ? QStringLiteral("A3") : QStringLiteral("A4");
}

// Offers A4 and A3 with the current one preselected; nullopt when the user cancels.
std::optional<QPageSize::PageSizeId> RunSchoolPaperDialog(QPageSize::PageSizeId current, QWidget* parent)
{
    bool ok = false;
    const QString chosen =
        QInputDialog::getItem(parent, QStringLiteral("打印设置"), QStringLiteral("全校总表的纸张(横向):"),
                              {QStringLiteral("A4"), QStringLiteral("A3")}, current == QPageSize::A3 ? 1 : 0, false, &ok);
    if (!ok)
        return std::nullopt;
    return chosen == QStringLiteral("A3") ? QPageSize::A3 : QPageSize::A4;
}

// Limits the dialog's page range to 1..pageCount.
bool RunPrintDialog(QPrinter& printer, int pageCount, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, pageCount);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<PrintChoice> RunChoiceDialog(const CSkedDoc& doc, sked::ViewMode mode, int grade, QWidget* parent)
{
    CPrintChoiceDialog dialog(doc, mode, grade, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Choice();
}

bool RunSetupDialog(QPrinter& printer, QWidget* parent)
{
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

// Every dialog member starts as the real dialog. choiceRunner reads view.currentGrade when it
// runs, so it asks about the grade chosen at print time, not at construction.
CTimetablePrinting::CTimetablePrinting(const CSkedDoc& document, const ViewState& viewState, QSettings* store,
                                       QWidget* owner)
    : doc(document), view(viewState), settings(store), parent(owner), printDialog(RunPrintDialog),
      previewRunner([](QPrintPreviewDialog& preview) { preview.exec(); }), setupDialog(RunSetupDialog),
      schoolPaperChooser(RunSchoolPaperDialog),
      choiceRunner([this](sked::ViewMode mode, QWidget* owner) { return RunChoiceDialog(doc, mode, view.currentGrade, owner); })
{
    // A4 portrait unless the saved settings say otherwise.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    LoadPaper();
}

// While the preview window draws its pages the printer paints into a
// recording of them, not on paper.
bool CTimetablePrinting::IsPreviewing(QPrinter& printer)
{
    const QPaintEngine* engine = printer.paintEngine();
    return engine && engine->type() == QPaintEngine::Picture;
}

// Every timetable of the mode and grade, laid out at the printer's resolution.
CTimetablePages CTimetablePrinting::CurrentPages() const
{
    CTimetablePages pages(doc.School(), view.mode, view.currentGrade);
    pages.SetResolution(printer.resolution());
    return pages;
}

// The whole-school table prints the grade shown; class and teacher
// timetables ask first, unless there is none to print at all.
std::optional<CTimetablePages> CTimetablePrinting::ChosenPages(QString& notice) const
{
    CTimetablePages everything = CurrentPages();
    // Checked before the choice dialog, so the user is never asked to choose among timetables when
    // there is none.
    if (everything.PageCount(PrintableArea(printer)) == 0) {
        notice = QString::fromUtf8(kNothingToPrint);
        return std::nullopt;
    }
    if (view.mode == sked::ViewMode::WholeSchool)
        return everything;
    const std::optional<PrintChoice> choice = choiceRunner(view.mode, parent);
    if (!choice)
        return std::nullopt;
    CTimetablePages chosen(doc.School(), view.mode, *choice);
    chosen.SetResolution(printer.resolution());
    // A choice can still come to no page; it gets the same notice.
    if (chosen.PageCount(PrintableArea(printer)) == 0) {
        notice = QString::fromUtf8(kNothingToPrint);
        return std::nullopt;
    }
    return chosen;
}

void CTimetablePrinting::LoadPaper()
{
    // Without a settings store the printer keeps A4 portrait.
    if (!settings)
        return;
    const QVariant size = settings->value(QString::fromUtf8(kPageSizeKey));
    if (size.isValid()) {
        // The stored value is a page size id; one that gives no valid page size is ignored.
        const QPageSize pageSize(static_cast<QPageSize::PageSizeId>(size.toInt()));
        if (pageSize.isValid())
            printer.setPageSize(pageSize);
    }
    const QString orientation = settings->value(QString::fromUtf8(kOrientationKey)).toString();
    // Any other value, a missing one included, leaves portrait.
    if (orientation == QStringLiteral("landscape"))
        printer.setPageOrientation(QPageLayout::Landscape);
    const QString school = settings->value(QString::fromUtf8(kSchoolPaperKey)).toString();
    // Only a stored "A3" or "A4" counts as a choice made. Only A3 changes schoolPaper, so "A4" or
    // anything else keeps its initial value.
    schoolPaperChosen = school == QStringLiteral("A3") || school == QStringLiteral("A4");
    if (school == QStringLiteral("A3"))
        schoolPaper = QPageSize::A3;
}

void CTimetablePrinting::SavePaper() const
{
    if (!settings)
        return;
    const QPageLayout layout = printer.pageLayout();
    settings->setValue(QString::fromUtf8(kPageSizeKey), static_cast<int>(layout.pageSize().id()));
    settings->setValue(QString::fromUtf8(kOrientationKey), layout.orientation() == QPageLayout::Landscape
                                                               ? QStringLiteral("landscape")
                                                               : QStringLiteral("portrait"));
    // The school paper is written only once chosen, so a key never set stays absent.
    if (schoolPaperChosen)
        settings->setValue(QString::fromUtf8(kSchoolPaperKey), PaperName(schoolPaper));
}

// Pages from the range the print dialog chose, all when it chose none.
void CTimetablePrinting::PrintPages(const IPrintedPages& pages, QPrinter& target, bool preview) const
{
    const int count = pages.PageCount(PrintableArea(target));
    // Zero means the dialog chose no range. Example: a range of 2 to 9 over 5 pages prints pages 2
    // to 5, and no range prints 1 to 5.
    const int first = target.fromPage() > 0 ? std::max(target.fromPage(), 1) : 1;
    const int last = target.toPage() > 0 ? std::min(target.toPage(), count) : count;
    QPainter painter;
    // Nothing is drawn when there is no page or the painter cannot open the target.
    if (count == 0 || !painter.begin(&target))
        return;
    for (int page = first; page <= last; ++page) {
        // Beginning the painter opens the first page; each later page needs newPage first.
        if (page > first)
            target.newPage();
        pages.DrawPage(painter, page, PrintableArea(target), preview);
    }
    painter.end();
}

QString CTimetablePrinting::Print()
{
    QString notice;
    const std::optional<CTimetablePages> chosen = ChosenPages(notice);
    if (!chosen)
        return notice;
    return Print(*chosen);
}

QString CTimetablePrinting::Print(const IPrintedPages& pages)
{
    // Set before counting, so the count and the dialog's page range match the paper the pages will
    // print on.
    const PaperForJob paper(printer, pages, schoolPaper);
    const int count = pages.PageCount(PrintableArea(printer));
    // Clears the range the last job left, so the dialog opens on all pages and PrintPages prints
    // them all unless the user picks a range.
    printer.setFromTo(0, 0);
    if (!printDialog(printer, count, parent))
        return {};
    // "Print to file" in the dialog is an output like "导出PDF...".
    const QString file = printer.outputFileName();
    // An empty output name means a real printer, which needs no check.
    const std::string refusal = file.isEmpty() ? "" : sked::OutputRefusal(file.toStdString(), &doc);
    if (!refusal.empty()) {
        doc.Message("无法打印到 " + file.toStdString() + ": " + refusal);
        return {};
    }
    PrintPages(pages, printer, false);
    // PrintPages reports nothing itself; the printer's state after the job tells whether it
    // failed.
    if (printer.printerState() == QPrinter::Error) {
        doc.Message("打印失败");
        return {};
    }
    // Names the file when printed to one, else the printer.
    return QStringLiteral("已打印 %1")
        .arg(printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName());
}

QString CTimetablePrinting::Preview()
{
    QString notice;
    const std::optional<CTimetablePages> chosen = ChosenPages(notice);
    if (!chosen)
        return notice;
    return Preview(*chosen);
}

QString CTimetablePrinting::Preview(const IPrintedPages& pages)
{
    const PaperForJob paper(printer, pages, schoolPaper);
    // Clears any range left from an earlier job, so the preview draws every page.
    printer.setFromTo(0, 0);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(QStringLiteral("打印预览"));
    // Four fifths of the owner window's size; without an owner the dialog keeps Qt's default size.
    if (parent)
        preview.resize(parent->size() * 4 / 5);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&](QPrinter* target) { PrintPages(pages, *target, IsPreviewing(*target)); });
    previewRunner(preview);
    // A preview gives no status text.
    return {};
}

QString CTimetablePrinting::SetUpSchoolPaper()
{
    const std::optional<QPageSize::PageSizeId> chosen = schoolPaperChooser(schoolPaper, parent);
    if (!chosen)
        return {};
    // Any id other than A3 that the chooser returns is treated as A4.
    schoolPaper = *chosen == QPageSize::A3 ? QPageSize::A3 : QPageSize::A4;
    schoolPaperChosen = true;
    SavePaper();
    return QStringLiteral("打印设置: 全校总表 %1 横向").arg(PaperName(schoolPaper));
}

QString CTimetablePrinting::Setup()
{
    // In the whole-school mode setup only sets the school's paper and leaves the printer's own
    // page setup alone.
    if (view.mode == sked::ViewMode::WholeSchool)
        return SetUpSchoolPaper();
    if (!setupDialog(printer, parent))
        return {};
    // Saved only when the dialog was accepted.
    SavePaper();
    const QPageLayout layout = printer.pageLayout();
    return QStringLiteral("打印设置: %1 %2")
        .arg(layout.pageSize().name(),
             layout.orientation() == QPageLayout::Landscape ? QStringLiteral("横向") : QStringLiteral("纵向"));
}

QString CTimetablePrinting::ExportPdf()
{
    QString notice;
    std::optional<CTimetablePages> chosen = ChosenPages(notice);
    if (!chosen)
        return notice;
    // Lays the chosen pages out at the PDF's resolution rather than the printer's, matching the
    // PdfPaper built below.
    chosen->SetResolution(kPdfDotsPerInch);
    return ExportPdf(*chosen);
}

QString CTimetablePrinting::ExportPdf(const IPrintedPages& pages)
{
    const QString path = pdfChooser ? pdfChooser(parent)
                                    : QFileDialog::getSaveFileName(parent, QStringLiteral("导出PDF"),
                                                                   QString::fromStdString(doc.ProgramFolder()),
                                                                   QStringLiteral("PDF 文件 (*.pdf)"));
    if (path.isEmpty())
        return {};
    const QPageLayout layout = printer.pageLayout();
    // Pages that want landscape get the school's paper size, others the printer's; the orientation
    // is always the printer's.
    const PdfPaper paper{pages.WantsLandscape() ? QPageSize(schoolPaper) : layout.pageSize(), layout.orientation(),
                         kPdfDotsPerInch};
    QString problem;
    const int count = WriteTimetablePdf(pages, doc, path, paper, problem, exportProgress);
    // A negative count means the writer failed; problem says why, and the document reports it.
    if (count < 0) {
        doc.Message(problem.toStdString());
        return {};
    }
    return QStringLiteral("已导出 %1 页到 %2").arg(count).arg(path);
}
