// Renders the main window on a school folder to PNG files, one per view
// mode, the help dialog, the fixed-lesson dialog and "排课质量" after
// "完成排课", off screen: what the README shows, and what a reviewer looks at.
// "--largest" in place of the folder takes the synthetic school of the
// largest size (12 grades of 50 classes, 10 periods on 7 days).
//
//   sked-screenshots SCHOOL_FOLDER|--largest OUTPUT_FOLDER [WIDTH HEIGHT]

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QScrollBar>

#include "ClassTableTiaoKe.h"
#include "CommandId.h"
#include "FullPaiKe.h"
#include "MainFrame.h"
#include "OptionHelp.h"
#include "QualityWindow.h"
#include "SchoolSetUp.h"
#include "SkedDoc.h"
#include "SkedView.h"
#include "SyntheticSchool.h"
#include "TeacherClassTable.h"
#include "TimetablePrinting.h"

namespace {

void Save(QWidget& window, const QString& file)
{
    QApplication::processEvents();
    if (!window.grab().save(file))
        std::cerr << "cannot write " << file.toStdString() << '\n';
    else
        std::cout << file.toStdString() << '\n';
}

// The print preview of the class timetables, its first page in view.
void SavePreview(QPrintPreviewDialog& preview, const QString& file)
{
    preview.resize(1200, 860);
    preview.show();
    if (auto* pages = preview.findChild<QPrintPreviewWidget*>()) {
        pages->setViewMode(QPrintPreviewWidget::SinglePageView);
        pages->fitInView();
    }
    QApplication::processEvents();
    if (!preview.grab().save(file))
        std::cerr << "cannot write " << file.toStdString() << '\n';
    else
        std::cout << file.toStdString() << '\n';
    preview.close();
}

// The first free regular cell of the first class, or none.
const ClassCell* FirstFreeCell(CSkedDoc& doc)
{
    const CClassTable* table = SchoolOf(doc).ClassTable(0, 0);
    if (!table)
        return nullptr;
    for (int row = table->early; row < table->PeriodCount(); ++row)
        for (int day = 0; day < table->days; ++day)
            if (table->Cell(row, day).IsEmpty())
                return &table->Cell(row, day);
    return nullptr;
}

QPoint CentreOf(const CClassTableTiaoKe& window, const ClassCell& cell)
{
    const CellRect r = window.CellBox(cell);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Points at a free cell of the first class, so the picture shows the
// candidate tip.
void HoverFreeCell(CSkedDoc& doc, CClassTableTiaoKe& window)
{
    if (const ClassCell* cell = FirstFreeCell(doc)) {
        const QPoint point = CentreOf(window, *cell);
        QMouseEvent move(QEvent::MouseMove, point, window.mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&window, &move);
    }
}

void SendMouse(QWidget& window, QEvent::Type type, const QPoint& point, Qt::MouseButton button)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, point, window.mapToGlobal(point), button, held, Qt::NoModifier);
    QApplication::sendEvent(&window, &event);
}

// The dialog as it opens over the frame: off screen there is no window
// manager, so its title bar is drawn here, a plain band with the title.
void DrawDialogOver(QImage& picture, QDialog& dialog)
{
    const QPixmap body = dialog.grab();
    const int band = QFontMetrics(dialog.font()).height() + 12;
    const QPoint at((picture.width() - body.width()) / 2, (picture.height() - body.height()) / 2);
    QPainter painter(&picture);
    const QRect title(at.x(), at.y() - band, body.width(), band);
    painter.fillRect(title.adjusted(-1, -1, 1, body.height() + 1), QColor(60, 60, 60));
    painter.setPen(Qt::white);
    painter.setFont(dialog.font());
    painter.drawText(title.adjusted(10, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, dialog.windowTitle());
    painter.drawPixmap(at, body);
}

// "排课" chosen in the right-click menu of a free cell of the first class:
// the dialog with the first candidate and the whole school chosen, over
// the class window. It is cancelled, so nothing changes.
void SaveFixedLessonDialog(CMainFrame& frame, CSkedDoc& doc, const QString& file)
{
    CClassTableTiaoKe& window = *frame.View()->ClassWindow();
    const ClassCell* cell = FirstFreeCell(doc);
    if (!cell)
        return;
    window.SetMenuRunner([](QMenu& menu, const QPoint&) { return menu.actions().value(0); });
    window.SetDialogRunner([&](CFullPaiKe& dialog) {
        dialog.SubjectList()->setCurrentIndex(0);
        dialog.RangeList()->setCurrentIndex(0);
        dialog.show();
        QApplication::processEvents();
        QImage picture = frame.grab().toImage();
        DrawDialogOver(picture, dialog);
        if (!picture.save(file))
            std::cerr << "cannot write " << file.toStdString() << '\n';
        else
            std::cout << file.toStdString() << '\n';
        return false;
    });
    const QPoint point = CentreOf(window, *cell);
    QMouseEvent press(QEvent::MouseButtonPress, point, window.mapToGlobal(point), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&window, &press);
    window.SetMenuRunner(nullptr);
    window.SetDialogRunner(nullptr);
}

// The first grade scheduled, the adjusting operation chosen, a lesson of the
// first class picked and the pointer on a cell marked for a good swap.
void ShowAdjusting(CMainFrame& frame, CSkedDoc& doc)
{
    CClassTableTiaoKe& window = *frame.View()->ClassWindow();
    for (int y = 0; y < window.height(); y += 2)
        if (window.Canvas().ModeOptionAt({260, y}) == 1) {
            SendMouse(window, QEvent::MouseButtonPress, {260, y}, Qt::LeftButton);
            break;
        }
    CClassTable* table = SchoolOf(doc).ClassTable(0, 0);
    if (!table)
        return;
    const ClassCell& chosen = table->Cell(table->early, 0);
    SendMouse(window, QEvent::MouseButtonPress, CentreOf(window, chosen), Qt::LeftButton);
    SendMouse(window, QEvent::MouseButtonRelease, CentreOf(window, chosen), Qt::LeftButton);
    const sked::SwapMarks& marks = frame.View()->State().swapMarks;
    for (int row = 0; row < table->PeriodCount(); ++row)
        for (int day = 0; day < table->days; ++day)
            if (marks.At(table->Cell(row, day)) == sked::SwapMark::Good && !table->Cell(row, day).IsEmpty()) {
                SendMouse(window, QEvent::MouseMove, CentreOf(window, table->Cell(row, day)), Qt::NoButton);
                return;
            }
}

// The centre of the period (row, day) in the window's drawn teacher table.
QPoint PeriodCentre(const CTeacherClassTable& window, int row, int day)
{
    const CTeacherTableLayout& table = window.Layout().table;
    const int cw = table.columnWidth;
    const int rh = table.rowHeight;
    return {table.originX + cw * 3 / 5 + cw * day + cw / 2, table.originY + (row + 2) * rh + rh / 2};
}

// A lesson of the shown teacher chosen and the pointer on a period marked
// "√" whose lesson another teacher gives, so the picture shows the marks,
// the class drawn small and that teacher's week.
void ShowTeacherChoosing(CMainFrame& frame)
{
    CTeacherClassTable& window = *frame.View()->TeacherWindow();
    const CTeacherTable* teacher = window.CurrentTeacher();
    if (!teacher)
        return;
    for (const ClassCell* lesson : std::vector<ClassCell*>(teacher->cells)) {
        const QPoint at = PeriodCentre(window, lesson->period, lesson->day);
        if (lesson->Locked() || window.Layout().table.ClassCellAt(*teacher, at.x(), at.y()) != lesson)
            continue;
        SendMouse(window, QEvent::MouseButtonPress, at, Qt::LeftButton);
        SendMouse(window, QEvent::MouseButtonRelease, at, Qt::LeftButton);
        const CClassTable* table = window.ChosenClass();
        const sked::SwapMarks& marks = frame.View()->State().swapMarks;
        for (int row = 0; table && row < table->PeriodCount(); ++row)
            for (int day = 0; day < table->days; ++day) {
                const ClassCell& cell = table->Cell(row, day);
                if (marks.At(cell) == sked::SwapMark::Good && !cell.Teacher().empty() &&
                    cell.Teacher() != teacher->name) {
                    SendMouse(window, QEvent::MouseMove, PeriodCentre(window, row, day), Qt::NoButton);
                    return;
                }
            }
    }
}

// The whole-school table scrolled to its middle, so the picture shows the
// header and the class names kept in sight.
void ScrollToMiddle(CSkedView& view)
{
    for (QScrollBar* bar : {view.horizontalScrollBar(), view.verticalScrollBar()})
        bar->setValue(bar->maximum() / 2);
}

// "使用帮助" as the user opens it, the dialog pictured instead of waited for.
void SaveHelpDialog(CMainFrame& frame, const QString& file)
{
    frame.View()->SetHelpRunner([&file](COptionHelp& dialog) {
        dialog.show();
        Save(dialog, file);
        return 0;
    });
    frame.Action(57670)->trigger();
    frame.View()->SetHelpRunner(nullptr);
}

// Back to the scheduling operation, the pointer on no cell: no choice, tip or mini table.
void LeaveAdjusting(CMainFrame& frame)
{
    CClassTableTiaoKe& window = *frame.View()->ClassWindow();
    for (int y = 0; y < window.height(); y += 2)
        if (window.Canvas().ModeOptionAt({100, y}) == 0) {
            SendMouse(window, QEvent::MouseButtonPress, {100, y}, Qt::LeftButton);
            break;
        }
    SendMouse(window, QEvent::MouseMove, {window.width() - 5, window.height() - 5}, Qt::NoButton);
}

// Every grade completed as "完成排课" does it, then "排课质量" pictured over the window.
void SaveQualityWindow(CMainFrame& frame, const QString& file)
{
    LeaveAdjusting(frame);
    frame.GradeSelector()->setCurrentIndex(frame.GradeSelector()->count() - 1);
    frame.Action(CommandId::CompleteTimetable)->trigger();
    while (frame.CompletionRunning())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    frame.Action(CommandId::TimetableQuality)->trigger();
    CQualityWindow* dialog = frame.QualityWindow();
    if (!dialog)
        return;
    QApplication::processEvents();
    QImage picture = frame.grab().toImage();
    DrawDialogOver(picture, *dialog);
    if (!picture.save(file))
        std::cerr << "cannot write " << file.toStdString() << '\n';
    else
        std::cout << file.toStdString() << '\n';
    dialog->close();
}

std::unique_ptr<CSkedDoc> LoadSchool(const std::string& folder)
{
    if (folder == "--largest")
        return BuildSyntheticSchool();
    auto doc = std::make_unique<CSkedDoc>();
    doc->SetProgramFolder(folder);
    doc->OnNewDocument();
    return doc;
}

}  // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3) {
        std::cerr << "usage: sked-screenshots SCHOOL_FOLDER|--largest OUTPUT_FOLDER [WIDTH HEIGHT]\n";
        return 2;
    }
    const std::unique_ptr<CSkedDoc> school = LoadSchool(argv[1]);
    CSkedDoc& doc = *school;
    CMainFrame frame(doc, nullptr);
    frame.resize(argc > 4 ? std::stoi(argv[3]) : 1400, argc > 4 ? std::stoi(argv[4]) : 860);
    frame.show();
    frame.InitialUpdate();
    const QString out = QDir(QString::fromLocal8Bit(argv[2])).absolutePath() + "/";

    HoverFreeCell(doc, *frame.View()->ClassWindow());
    Save(frame, out + "class-window.png");
    SaveFixedLessonDialog(frame, doc, out + "fixed-lesson-dialog.png");
    frame.GradeSelector()->setCurrentIndex(frame.GradeSelector()->count() - 1);
    frame.Action(32780)->trigger();
    ScrollToMiddle(*frame.View());
    Save(frame, out + "whole-school.png");
    // The first grade scheduled: the teacher's and the adjusting pictures show lessons.
    frame.GradeSelector()->setCurrentIndex(0);
    frame.Action(32774)->trigger();
    frame.Action(32782)->trigger();
    Save(frame, out + "teacher-window.png");
    ShowTeacherChoosing(frame);
    Save(frame, out + "teacher-choosing.png");
    frame.Action(32778)->trigger();
    ShowAdjusting(frame, doc);
    Save(frame, out + "class-adjusting.png");
    SaveHelpDialog(frame, out + "help-dialog.png");
    SaveQualityWindow(frame, out + "quality-window.png");
    // Every class timetable, as "打印预览" offers first: no dialog waits for an answer.
    frame.Printing().SetChoiceRunner(
        [](sked::ViewMode, QWidget*) { return std::optional<PrintChoice>(PrintChoice{}); });
    frame.Printing().SetPreviewRunner(
        [&](QPrintPreviewDialog& preview) { SavePreview(preview, out + "print-preview.png"); });
    frame.Action(57609)->trigger();
    return 0;
}
