/*
 * Tests the print, preview, page set-up and PDF export commands through CTimetablePrinting,
 * swapping each dialog for a runner lambda so that no real dialog opens. The fixture keeps a
 * pointer to the main window's printing object, and the tests install runners on it before they
 * trigger a command or press Ctrl+P. PrintToFile's runner records the page count, orientation and
 * paper that the dialog was given, then sends the job to a PDF in the test folder. PdfPageCount,
 * PdfText and PdfPageSize read that file back. Settings are checked by building two
 * CTimetablePrinting objects on one QSettings file, one after the other.
 */
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QSettings>
#include <QStatusBar>

#include "CoverPages.h"
#include "FileBytes.h"
#include "GuiFixture.h"
#include "PdfFile.h"
#include "TimetablePrinting.h"

namespace {

// Command ids handed to frame->Action to fetch the print, preview, set-up and export actions; the
// mode numbers further down are used the same way.
constexpr int kPrint = 57607;
constexpr int kPreview = 57609;
constexpr int kSetup = 57606;
constexpr int kExportPdf = 32830;

// The small school: three classes and four teachers, two pages each.
class PrintCommandsTest : public GuiFixture {
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        // The object belongs to the frame and lives as long as it does; runners set here are the
        // ones the frame's menu commands and shortcuts reach.
        printing = &frame->Printing();
    }

    // A print dialog that prints to a PDF file and remembers what it saw.
    void PrintToFile()
    {
        // Returning true accepts the dialog; switching to PdfFormat with a file name makes the job
        // write Output() instead of a real printer, so its pages can be counted.
        printing->SetPrintDialogRunner([this](QPrinter& printer, int pageCount, QWidget*) {
            dialogPages = pageCount;
            dialogOrientation = printer.pageLayout().orientation();
            dialogPaper = printer.pageLayout().pageSize().id();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(Output().string()));
            return true;
        });
    }
    [[nodiscard]] std::filesystem::path Output() const { return folder.path / "printed.pdf"; }
    void EnterMode(int command) const { frame->Action(command)->trigger(); }

    CTimetablePrinting* printing = nullptr;
    // Stays -1 until the runner runs, so a print that never reached the dialog fails the
    // page-count check.
    int dialogPages = -1;
    QPageLayout::Orientation dialogOrientation = QPageLayout::Portrait;
    // Starts as Custom so that finding A3 here later proves the runner saw the whole-school paper.
    QPageSize::PageSizeId dialogPaper = QPageSize::Custom;
};

TEST_F(PrintCommandsTest, PrintCommandsAreEnabled)
{
    // Streaming the id names the failing action.
    for (const int command : {kPrint, kPreview, kSetup, kExportPdf})
        EXPECT_TRUE(frame->Action(command)->isEnabled()) << command;
}

TEST_F(PrintCommandsTest, PrintingPrintsEveryPageOfTheModeShown)
{
    PrintToFile();
    struct Case {
        const char* name;
        int modeCommand;
        int pages;
        const char* title;
        QPageLayout::Orientation orientation;
    };
    // The whole-school table is the only case with one page and landscape; the other two keep the
    // printer's portrait.
    const Case cases[] = {
        {"class timetables", 32778, 2, "八年级(1)班课程表", QPageLayout::Portrait},
        {"teacher timetables", 32782, 2, "陈静 教师任课情况表", QPageLayout::Portrait},
        {"whole-school table", 32780, 1, "星期一", QPageLayout::Landscape},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterMode(c.modeCommand);
        // Removing the previous case's file makes the page count and text checks read only this
        // case's output.
        std::filesystem::remove(Output());
        // Ctrl+P on the view reaches the print command through its shortcut, not through the
        // action.
        QTest::keyClick(view, Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(dialogPages, c.pages);
        EXPECT_EQ(dialogOrientation, c.orientation);
        EXPECT_EQ(PdfPageCount(Output()), c.pages);
        // Each case is found by a title that only its own mode prints.
        EXPECT_NE(PdfText(Output()).find(c.title), std::string::npos);
        // The whole-school table's landscape was for its job only.
        EXPECT_EQ(printing->Printer().pageLayout().orientation(), QPageLayout::Portrait);
    }
}

TEST_F(PrintCommandsTest, CancellingThePrintDialogPrintsNothing)
{
    // A runner returning false cancels: no PDF is written and no message is shown.
    printing->SetPrintDialogRunner([](QPrinter&, int, QWidget*) { return false; });
    frame->Action(kPrint)->trigger();
    EXPECT_FALSE(std::filesystem::exists(Output()));
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(PrintCommandsTest, PreviewShowsThePagesDrawnForTheScreen)
{
    int shown = -1;
    std::vector<bool> previewing;
    // The runner gets the dialog before it would show; the paintRequested hook records
    // IsPreviewing for each render, and updatePreview forces one so that pageCount is known.
    printing->SetPreviewRunner([&](QPrintPreviewDialog& preview) {
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                         [&](QPrinter* printer) { previewing.push_back(CTimetablePrinting::IsPreviewing(*printer)); });
        auto* pages = preview.findChild<QPrintPreviewWidget*>();
        ASSERT_NE(pages, nullptr);
        pages->updatePreview();
        shown = pages->pageCount();
        EXPECT_EQ(preview.windowTitle().toStdString(), "打印预览");
    });
    frame->Action(kPreview)->trigger();
    EXPECT_EQ(shown, 2);
    ASSERT_FALSE(previewing.empty());
    // The last render must be flagged as previewing.
    EXPECT_TRUE(previewing.back());
    // On paper the same printer is not previewing.
    QPrinter paper(QPrinter::HighResolution);
    paper.setOutputFormat(QPrinter::PdfFormat);
    paper.setOutputFileName(QString::fromStdString(Output().string()));
    // Opening a painter starts a real PDF job on this printer, and IsPreviewing has to be false
    // for it.
    QPainter painter(&paper);
    EXPECT_FALSE(CTimetablePrinting::IsPreviewing(paper));
}

TEST_F(PrintCommandsTest, SetupKeepsPageSizeAndOrientationInTheSettings)
{
    // An INI file in the test folder, so the second object below reads what the first one wrote.
    QSettings settings(QString::fromStdString((folder.path / "sked.ini").string()), QSettings::IniFormat);
    {
        // The scope ends the first object before the second is built. A cancelled set-up returns
        // an empty string and stores no page size, while an accepted one returns the status text.
        CTimetablePrinting first(*doc, view->State(), &settings, nullptr);
        first.SetSetupRunner([](QPrinter&, QWidget*) { return false; });
        EXPECT_TRUE(first.Setup().isEmpty());
        EXPECT_FALSE(settings.contains(QStringLiteral("Print/PageSize")));
        first.SetSetupRunner([](QPrinter& printer, QWidget*) {
            printer.setPageSize(QPageSize(QPageSize::A5));
            printer.setPageOrientation(QPageLayout::Landscape);
            return true;
        });
        EXPECT_EQ(first.Setup().toStdString(), "打印设置: A5 横向");
    }
    // Built from the same settings, it starts on A5 landscape.
    CTimetablePrinting second(*doc, view->State(), &settings, nullptr);
    EXPECT_EQ(second.Printer().pageLayout().pageSize().id(), QPageSize::A5);
    EXPECT_EQ(second.Printer().pageLayout().orientation(), QPageLayout::Landscape);
    // Through the menu the choice shows in the status bar.
    printing->SetSetupRunner([](QPrinter&, QWidget*) { return true; });
    frame->Action(kSetup)->trigger();
    EXPECT_EQ(frame->statusBar()->currentMessage().toStdString(), "打印设置: A4 纵向");
}

TEST_F(PrintCommandsTest, ExportPdfWritesTheModeShownWhereTheUserChooses)
{
    const auto file = folder.path / "课程表.pdf";
    // The chooser stands in for the file dialog and fixes the export path.
    printing->SetPdfChooser([&](QWidget*) { return QString::fromStdString(file.string()); });
    frame->Action(kExportPdf)->trigger();
    EXPECT_EQ(PdfPageCount(file), 2);
    const std::string text = PdfText(file);
    // All three class titles appear somewhere in the two pages.
    for (const char* title : {"七年级(1)班课程表", "七年级(2)班课程表", "八年级(1)班课程表"})
        EXPECT_NE(text.find(title), std::string::npos) << title;
    EXPECT_NE(frame->statusBar()->currentMessage().toStdString().find("已导出 2 页"), std::string::npos);
    // A second export to the same path overwrites it: one page of 842 x 595 pts, which is A4
    // landscape.
    EnterMode(32780);
    frame->Action(kExportPdf)->trigger();
    EXPECT_EQ(PdfPageCount(file), 1);
    EXPECT_NE(PdfPageSize(file).find("842 x 595 pts"), std::string::npos) << PdfPageSize(file);
}

TEST_F(PrintCommandsTest, ExportPdfCancelledOrUnwritable)
{
    // An empty path from the chooser counts as cancelled, so nothing is reported.
    printing->SetPdfChooser([](QWidget*) { return QString(); });
    frame->Action(kExportPdf)->trigger();
    EXPECT_TRUE(messages.texts.empty());
    // Its folder does not exist, so the export fails with a 无法写入 message and creates no file.
    const auto nowhere = folder.path / "no-such-folder" / "out.pdf";
    printing->SetPdfChooser([&](QWidget*) { return QString::fromStdString(nowhere.string()); });
    frame->Action(kExportPdf)->trigger();
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_NE(messages.texts[0].find("无法写入"), std::string::npos) << messages.texts[0];
    EXPECT_FALSE(std::filesystem::exists(nowhere));
}

// "导出PDF..." onto the school's timetable, its workbook's name or its
// backups, as named or through a link, and printing to such a file: a
// message, and the files as they were.
TEST_F(PrintCommandsTest, ExportPdfNeverWritesOverTheSchoolsFiles)
{
    namespace fs = std::filesystem;
    // Sets up a backup folder, a stored data file and a link to it. Each chosen path must be
    // refused with a message that starts with 无法写入, the path and 这是学校的 (find returning 0 means a
    // prefix).
    fs::create_directory(folder.path / "pkdatabak");
    WriteBytes(folder.path / "pkdata.txt", "the stored timetable");
    fs::create_symlink("pkdata.txt", folder.path / "link.pdf");
    for (const char* name : {"pkdata.txt", "link.pdf", "排课工作簿.xls", "pkdatabak/课表.pdf"}) {
        SCOPED_TRACE(name);
        messages.texts.clear();
        const fs::path chosen = folder.path / name;
        printing->SetPdfChooser([&](QWidget*) { return QString::fromStdString(chosen.string()); });
        frame->Action(kExportPdf)->trigger();
        ASSERT_EQ(messages.texts.size(), 1u);
        EXPECT_EQ(messages.texts[0].find("无法写入 " + chosen.string() + ": 这是学校的"), 0u) << messages.texts[0];
    }
    // "Print to file" in the print dialog is refused the same way.
    printing->SetPrintDialogRunner([&](QPrinter& printer, int, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString((folder.path / "link.pdf").string()));
        return true;
    });
    messages.texts.clear();
    QTest::keyClick(view, Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_NE(messages.texts[0].find("这是学校的"), std::string::npos) << messages.texts[0];

    // Afterwards the data is unchanged, the link is still a link, the workbook was never created
    // and the backup folder is empty.
    EXPECT_EQ(ReadBytes(folder.path / "pkdata.txt"), "the stored timetable");
    EXPECT_TRUE(fs::is_symlink(folder.path / "link.pdf"));
    EXPECT_FALSE(fs::exists(folder.path / "排课工作簿.xls"));
    EXPECT_TRUE(fs::is_empty(folder.path / "pkdatabak"));
}

// The notices of covered lessons go through the same printer, print
// dialog and PDF export as the timetables, and are refused the school's files alike.
TEST_F(PrintCommandsTest, CoverNoticesArePrintedAndExportedLikeTheTimetables)
{
    // One notice table with one row; Print and ExportPdf take these pages directly instead of the
    // mode shown.
    CoverNotices notices;
    notices.days = "第2周 星期一";
    notices.classes = {{"七年级(1) 调代课通知单", {"日期", "节次", "原课", "改为", "类别", "备注"},
                        {{"第2周 星期一", "第3节", "语文 王建国", "语文 张伟", "代课", ""}}}};
    const CCoverPages pages(SchoolInfo{}, notices);
    PrintToFile();
    // The dialog runner is still PrintToFile's, so it reports one page and writes Output().
    EXPECT_NE(printing->Print(pages).toStdString().find("已打印"), std::string::npos);
    EXPECT_EQ(dialogPages, 1);
    EXPECT_EQ(PdfPageCount(Output()), 1);
    EXPECT_NE(PdfText(Output()).find("语文 张伟"), std::string::npos) << PdfText(Output());

    const auto file = folder.path / "通知单.pdf";
    printing->SetPdfChooser([&](QWidget*) { return QString::fromStdString(file.string()); });
    // The message gives the page count and the path exactly.
    EXPECT_EQ(printing->ExportPdf(pages).toStdString(), "已导出 1 页到 " + file.string());
    EXPECT_NE(PdfText(file).find("七年级(1) 调代课通知单"), std::string::npos);

    WriteBytes(folder.path / "pkdata.txt", "the stored timetable");
    const auto data = folder.path / "pkdata.txt";
    printing->SetPdfChooser([&](QWidget*) { return QString::fromStdString(data.string()); });
    // A refused export returns an empty string and leaves exactly one message.
    EXPECT_TRUE(printing->ExportPdf(pages).isEmpty());
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_NE(messages.texts[0].find("这是学校的"), std::string::npos) << messages.texts[0];
    EXPECT_EQ(ReadBytes(data), "the stored timetable");
}

TEST(PrintEmptySchoolTest, NothingToPrintSaysSoWithoutADialog)
{
    // An empty document, with no settings and no parent. `return asked = true` both records the
    // call and accepts, yet in both modes Print and Preview return the nothing-to-print text and
    // neither runner is called.
    CSkedDoc empty;
    ViewState shown;
    CTimetablePrinting printing(empty, shown, nullptr, nullptr);
    bool asked = false;
    printing.SetPrintDialogRunner([&](QPrinter&, int, QWidget*) { return asked = true; });
    printing.SetPreviewRunner([&](QPrintPreviewDialog&) { asked = true; });
    for (const sked::ViewMode mode : {sked::ViewMode::Class, sked::ViewMode::TeacherPersonal}) {
        shown.mode = mode;
        EXPECT_EQ(printing.Print().toStdString(), "没有可打印的课程表");
        EXPECT_EQ(printing.Preview().toStdString(), "没有可打印的课程表");
    }
    EXPECT_FALSE(asked);
}

}  // namespace

namespace {

// The same command id as the whole-school case above.
constexpr int kWholeSchoolMode = 32780;

// While the whole-school table is shown, 打印设置 chooses its paper, A4 or
// A3, which its print jobs and PDF files take, landscape, leaving the
// printer's own paper for the class and teacher pages; the choice is kept.
TEST_F(PrintCommandsTest, WholeSchoolPaperIsChosenInSetupAndKept)
{
    // In this mode, set-up asks the school paper chooser with the current paper (A4 at first)
    // instead of the printer's set-up runner, and the printer itself stays A4.
    EnterMode(kWholeSchoolMode);
    QPageSize::PageSizeId offered = QPageSize::Custom;
    printing->SetSchoolPaperChooser([&](QPageSize::PageSizeId current, QWidget*) {
        offered = current;
        return std::optional<QPageSize::PageSizeId>(QPageSize::A3);
    });
    printing->SetSetupRunner([](QPrinter&, QWidget*) {
        ADD_FAILURE() << "the printer's set-up is not for the whole-school table";
        return false;
    });
    frame->Action(kSetup)->trigger();
    EXPECT_EQ(offered, QPageSize::A4);
    EXPECT_EQ(frame->statusBar()->currentMessage().toStdString(), "打印设置: 全校总表 A3 横向");
    EXPECT_EQ(printing->Printer().pageLayout().pageSize().id(), QPageSize::A4);

    const auto file = folder.path / "总表.pdf";
    printing->SetPdfChooser([&](QWidget*) { return QString::fromStdString(file.string()); });
    frame->Action(kExportPdf)->trigger();
    // 1191 x 842 pts is A3 landscape.
    EXPECT_NE(PdfPageSize(file).find("1191 x 842 pts"), std::string::npos) << PdfPageSize(file);

    PrintToFile();
    QTest::keyClick(view, Qt::Key_P, Qt::ControlModifier);
    // The print dialog is given A3 landscape, yet after the job the printer is back to A4
    // portrait.
    EXPECT_EQ(dialogPaper, QPageSize::A3);
    EXPECT_EQ(dialogOrientation, QPageLayout::Landscape);
    EXPECT_NE(PdfPageSize(Output()).find("1191 x 842 pts"), std::string::npos) << PdfPageSize(Output());
    EXPECT_EQ(printing->Printer().pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(printing->Printer().pageLayout().orientation(), QPageLayout::Portrait);

    // Cancelled, the choice stays.
    printing->SetSchoolPaperChooser([](QPageSize::PageSizeId, QWidget*) { return std::nullopt; });
    frame->Action(kSetup)->trigger();
    EXPECT_EQ(printing->SchoolPaper(), QPageSize::A3);
}

TEST_F(PrintCommandsTest, WholeSchoolPaperComesBackFromTheSettings)
{
    QSettings settings(QString::fromStdString((folder.path / "sked.ini").string()), QSettings::IniFormat);
    // A ViewState in whole-school mode makes Setup go through the school paper chooser. The value
    // is stored as "A3" and read back even by an object built with the frame's own view state.
    ViewState shown;
    shown.mode = sked::ViewMode::WholeSchool;
    {
        CTimetablePrinting first(*doc, shown, &settings, nullptr);
        EXPECT_EQ(first.SchoolPaper(), QPageSize::A4);
        first.SetSchoolPaperChooser([](QPageSize::PageSizeId, QWidget*) { return QPageSize::A3; });
        EXPECT_FALSE(first.Setup().isEmpty());
    }
    EXPECT_EQ(settings.value(QStringLiteral("Print/SchoolPaper")).toString().toStdString(), "A3");
    const CTimetablePrinting second(*doc, view->State(), &settings, nullptr);
    EXPECT_EQ(second.SchoolPaper(), QPageSize::A3);
}

}  // namespace
