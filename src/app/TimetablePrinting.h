#pragma once

#include <functional>
#include <optional>

#include <QPrinter>
#include <QString>

#include "PrintChoice.h"
#include "ViewMode.h"
#include "ViewState.h"

class CSkedDoc;
class CTimetablePages;
class IPrintedPages;
class IProgressSink;
class QPrintPreviewDialog;
class QSettings;
class QWidget;

// "打印", "打印预览", "打印设置" and "导出PDF" of the main window: the pages of
// the view mode shown (CTimetablePages) on the printer, in the preview
// window or in a PDF file. One printer object lives as long as the window,
// its page size and orientation kept in the settings store. The
// whole-school table has a paper of its own, A4 or A3 and always landscape,
// chosen by "打印设置" while that table is shown and kept in the store too:
// a school prints the class pages on A4 and the whole school on A3 without
// setting the printer up between them. The dialogs are run through
// replaceable functions, so tests drive them without a modal loop.
class CTimetablePrinting {
public:
    // Shows the print dialog for pages 1 … pageCount; true to print.
    using PrintDialogRunner = std::function<bool(QPrinter& printer, int pageCount, QWidget* parent)>;
    // Runs the preview window (the default: until the user closes it).
    using PreviewRunner = std::function<void(QPrintPreviewDialog& preview)>;
    // Shows the page set-up dialog; true when its choices are to be kept.
    using SetupRunner = std::function<bool(QPrinter& printer, QWidget* parent)>;
    // Picks the whole-school table's paper, A4 or A3, from the current one;
    // none cancels.
    using SchoolPaperChooser =
        std::function<std::optional<QPageSize::PageSizeId>(QPageSize::PageSizeId current, QWidget* parent)>;
    // Picks the PDF file to write; an empty result cancels.
    using PdfChooser = std::function<QString(QWidget* parent)>;
    // Asks what a job of class or teacher timetables covers ("打印范围");
    // none cancels.
    using ChoiceRunner = std::function<std::optional<PrintChoice>(sked::ViewMode mode, QWidget* parent)>;

    // The settings may be null (tests): the printer then starts on A4 portrait.
    // `view` says what the main window shows: its mode and grade are printed.
    CTimetablePrinting(const CSkedDoc& doc, const ViewState& view, QSettings* settings, QWidget* parent);

    // Each command returns the status-bar notice of what it did, empty when
    // there is nothing to say (cancelled). Failures to write are reported
    // through the document's messages.
    QString Print();
    QString Preview();
    QString Setup();
    QString ExportPdf();
    // The same for pages other than the timetables shown (the notices and
    // the tally of covered lessons, CoverPagesOf): on the printer and paper
    // set up, without the "打印范围" question.
    QString Print(const IPrintedPages& pages);
    QString Preview(const IPrintedPages& pages);
    QString ExportPdf(const IPrintedPages& pages);

    [[nodiscard]] QPrinter& Printer() { return printer; }
    [[nodiscard]] QPageSize::PageSizeId SchoolPaper() const { return schoolPaper; }
    // The whole-school paper once the user chose one in "打印设置" (now or at
    // an earlier start); none before: the Excel "总表" then keeps its A3.
    [[nodiscard]] std::optional<QPageSize::PageSizeId> ChosenSchoolPaper() const
    {
        return schoolPaperChosen ? std::optional(schoolPaper) : std::nullopt;
    }
    // Whether the printer is drawing the preview window's pages rather than
    // paper: the preview's own print button prints through the same slot.
    [[nodiscard]] static bool IsPreviewing(QPrinter& printer);
    void SetPrintDialogRunner(PrintDialogRunner runner) { printDialog = std::move(runner); }
    void SetPreviewRunner(PreviewRunner runner) { previewRunner = std::move(runner); }
    void SetSetupRunner(SetupRunner runner) { setupDialog = std::move(runner); }
    void SetSchoolPaperChooser(SchoolPaperChooser chooser) { schoolPaperChooser = std::move(chooser); }
    void SetPdfChooser(PdfChooser chooser) { pdfChooser = std::move(chooser); }
    void SetChoiceRunner(ChoiceRunner runner) { choiceRunner = std::move(runner); }
    // Where writing a PDF shows its progress; none by default.
    void SetExportProgress(IProgressSink* sink) { exportProgress = sink; }

private:
    [[nodiscard]] CTimetablePages CurrentPages() const;
    // The pages of the mode shown as the user chooses them; none when the
    // choice was cancelled. `notice` says why there is nothing to print.
    [[nodiscard]] std::optional<CTimetablePages> ChosenPages(QString& notice) const;
    void LoadPaper();
    void SavePaper() const;
    void PrintPages(const IPrintedPages& pages, QPrinter& target, bool preview) const;
    QString SetUpSchoolPaper();

    const CSkedDoc& doc;
    const ViewState& view;
    QSettings* settings;
    QWidget* parent;
    IProgressSink* exportProgress = nullptr;
    QPrinter printer{QPrinter::HighResolution};
    PrintDialogRunner printDialog;
    PreviewRunner previewRunner;
    SetupRunner setupDialog;
    SchoolPaperChooser schoolPaperChooser;
    QPageSize::PageSizeId schoolPaper = QPageSize::A4;
    bool schoolPaperChosen = false;
    PdfChooser pdfChooser;
    ChoiceRunner choiceRunner;
};
