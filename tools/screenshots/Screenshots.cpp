// Renders the main window on a school folder to PNG files, one per view
// mode, off screen: what the README shows, and what a reviewer looks at.
//
//   sked-screenshots SCHOOL_FOLDER OUTPUT_FOLDER [WIDTH HEIGHT]

#include <iostream>
#include <string>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMouseEvent>

#include "ClassTableTiaoKe.h"
#include "MainFrame.h"
#include "SkedDoc.h"
#include "SkedView.h"

namespace {

void Save(CMainFrame& frame, const QString& file)
{
    QApplication::processEvents();
    if (!frame.grab().save(file))
        std::cerr << "cannot write " << file.toStdString() << '\n';
    else
        std::cout << file.toStdString() << '\n';
}

// Points at a free cell of the first class, so the picture shows the
// candidate tip.
void HoverFreeCell(CSkedDoc& doc, CClassTableTiaoKe& window)
{
    CClassTable* table = doc.ClassTable(0, 0);
    if (!table)
        return;
    for (int row = table->early; row < table->PeriodCount(); ++row)
        for (int day = 0; day < table->days; ++day)
            if (table->Cell(row, day).IsEmpty()) {
                const CellRect& r = table->Cell(row, day).rect;
                const QPoint point((r.left + r.right) / 2, (r.top + r.bottom) / 2);
                QMouseEvent move(QEvent::MouseMove, point, window.mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                                 Qt::NoModifier);
                QApplication::sendEvent(&window, &move);
                return;
            }
}

}  // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3) {
        std::cerr << "usage: sked-screenshots SCHOOL_FOLDER OUTPUT_FOLDER [WIDTH HEIGHT]\n";
        return 2;
    }
    CSkedDoc doc;
    doc.SetProgramFolder(argv[1]);
    doc.OnNewDocument();
    CMainFrame frame(doc, nullptr);
    frame.setWindowTitle(QStringLiteral("Lumen学校排课系统 2011"));
    frame.resize(argc > 4 ? std::stoi(argv[3]) : 1400, argc > 4 ? std::stoi(argv[4]) : 860);
    frame.show();
    frame.InitialUpdate();
    const QString out = QDir(QString::fromLocal8Bit(argv[2])).absolutePath() + "/";

    HoverFreeCell(doc, *frame.View()->ClassWindow());
    Save(frame, out + "class-window.png");
    frame.GradeSelector()->setCurrentIndex(frame.GradeSelector()->count() - 1);
    frame.Action(32780)->trigger();
    Save(frame, out + "whole-school.png");
    frame.Action(32782)->trigger();
    Save(frame, out + "teacher-window.png");
    return 0;
}
