// "完成排课" and "未排课程" in the main window: the completion runs inside its command, the
// window's commands put aside, the status bar showing its progress with a 取消 button (and
// Escape) that stops it with the best timetable found.
#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QToolBar>

#include "ClassTableTiaoKe.h"
#include "GradeLabel.h"
#include "MainFrame.h"
#include "PlacedLessons.h"
#include "ProgressStatusBar.h"
#include "SkedDoc.h"
#include "SkedView.h"
#include "TimetableQuality.h"
#include "UnplacedLessonsWindow.h"

namespace {

// How often the window handles its events (the 取消 button, repaints) during the search.
constexpr qint64 kEventInterval = 30;  // milliseconds

}  // namespace

void CMainFrame::CreateCompletionControls()
{
    cancelButton = new QPushButton(QStringLiteral("取消"), statusBarWidget);
    cancelButton->setObjectName(QStringLiteral("cancelCompletion"));
    cancelButton->hide();
    statusBarWidget->addPermanentWidget(cancelButton);
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancelRequested = true; });
    escapeShortcut = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escapeShortcut->setEnabled(false);  // Escape belongs to the windows except while completing
    connect(escapeShortcut, &QShortcut::activated, this, [this] { cancelRequested = true; });
}

// The grade the class window shows, or -1 when "全校" is chosen.
int CMainFrame::CompletionScope() const
{
    if (!view->ClassWindow() || view->State().currentGrade >= doc.gradeCount)
        return -1;
    return view->ClassWindow()->CurrentGrade();
}

void CMainFrame::OnCompleteTimetable()
{
    if (completionRunning || doc.gradeCount == 0)
        return;
    const int scope = CompletionScope();
    SetCompletionRunning(true);
    const CompletionOutcome outcome =
        doc.CompleteTimetable(scope, CompletionOptions{}, [this] { return KeepCompletionResponsive(); });
    SetCompletionRunning(false);
    ShowNotice(CompletionNotice(scope, outcome));
    if (outcome.unplaced > 0)
        ShowUnplacedLessons(scope);
}

void CMainFrame::ShowUnplacedLessons(int scope)
{
    if (!unplacedWindow)
        unplacedWindow = new CUnplacedLessonsWindow(doc, this);
    unplacedWindow->ShowScope(scope);
}

// Asked by the search now and then: handles the window's events every so often, so the bar
// moves and 取消 can be pressed; true once it was.
bool CMainFrame::KeepCompletionResponsive()
{
    if (!sinceEvents.isValid() || sinceEvents.elapsed() >= kEventInterval) {
        QApplication::processEvents();
        sinceEvents.restart();
    }
    return cancelRequested;
}

void CMainFrame::SetCompletionRunning(bool running)
{
    completionRunning = running;
    cancelRequested = false;
    sinceEvents.invalidate();
    // Nothing else may change the timetable while the search works on it: the commands'
    // shortcuts (Ctrl+Z …) are put aside with the menus, the tool bars and the view.
    for (QWidget* part : {static_cast<QWidget*>(menuBar()), static_cast<QWidget*>(toolBar),
                          static_cast<QWidget*>(dialogBar), static_cast<QWidget*>(view)})
        part->setEnabled(!running);
    if (running) {
        enabledBeforeCompletion.clear();
        for (const auto& [id, action] : actions)
            if (action->isEnabled()) {
                enabledBeforeCompletion.push_back(action);
                action->setEnabled(false);
            }
    } else {
        for (QAction* action : enabledBeforeCompletion)
            action->setEnabled(true);
        enabledBeforeCompletion.clear();
    }
    cancelButton->setVisible(running);
    escapeShortcut->setEnabled(running);
    if (running)
        statusBarWidget->show();
}

QString CMainFrame::CompletionNotice(int scope, const CompletionOutcome& outcome) const
{
    PlacedLessons placed;
    for (int g = 0; g < doc.gradeCount; ++g)
        if (scope < 0 || g == scope)
            placed += CountPlacedLessons(doc, g);
    const TimetableQuality quality = MeasureQuality(doc, scope);
    const QString where = scope < 0
                              ? QStringLiteral("全校")
                              : QString::fromStdString(SelectorGradeLabel(doc.gradeNames[static_cast<size_t>(scope)]));
    QString text =
        outcome.cancelled ? QStringLiteral("完成排课已取消, 保留找到的最好课表: ") : QStringLiteral("完成排课 ");
    text += QStringLiteral("%1 %2/%3 节").arg(where).arg(placed.placed).arg(placed.required);
    if (outcome.unplaced > 0)
        text += QStringLiteral(", 剩 %1 节 (见 未排课程)").arg(outcome.unplaced);
    text += QStringLiteral("; 同一天重复 %1, 其中不相邻 %2, 午间连堂 %3")
                .arg(quality.sameDayRepeats)
                .arg(quality.splitRepeats)
                .arg(quality.noonWarnings);
    if (outcome.timedOut)
        text += QStringLiteral(" (到时限 %1 秒)").arg(CompletionOptions{}.seconds);
    return text;
}
