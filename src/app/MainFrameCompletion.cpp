// "完成排课", "未排课程" and "排课质量" in the main window: the completion searches on a
// thread of its own while the window's commands are put aside, the status bar showing its
// progress and stage with a 取消 button (and Escape) that stops it with the best timetable
// found; its result is then written as one edit.
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QToolBar>

#include "ClassTableTiaoKe.h"
#include "CompletionRun.h"
#include "GradeLabel.h"
#include "MainFrame.h"
#include "PlacedLessons.h"
#include "ProgressStatusBar.h"
#include "CoverWindow.h"
#include "QualityWindow.h"
#include "SkedDoc.h"
#include "SkedView.h"
#include "TimetableQuality.h"
#include "UnplacedLessonsWindow.h"

void CMainFrame::CreateCompletionControls()
{
    cancelButton = new QPushButton(QStringLiteral("取消"), statusBarWidget);
    cancelButton->setObjectName(QStringLiteral("cancelCompletion"));
    cancelButton->hide();
    statusBarWidget->addPermanentWidget(cancelButton);
    const auto cancel = [this] {
        if (completion)
            completion->Cancel();
    };
    connect(cancelButton, &QPushButton::clicked, this, cancel);
    escapeShortcut = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escapeShortcut->setEnabled(false);  // Escape belongs to the windows except while completing
    connect(escapeShortcut, &QShortcut::activated, this, cancel);
}

// The grade the class window shows, or -1 when "全校" is chosen.
int CMainFrame::CompletionScope() const
{
    if (!view->ClassWindow() || view->State().currentGrade >= doc.School().gradeCount)
        return -1;
    return view->ClassWindow()->CurrentGrade();
}

void CMainFrame::OnCompleteTimetable()
{
    if (completion || doc.School().gradeCount == 0)
        return;
    const int scope = CompletionScope();
    std::unique_ptr<CCompletionProblem> problem = doc.PrepareCompletion(scope);
    if (!problem) {
        ShowNotice(CompletionNotice(scope, CompletionOutcome{}));
        return;
    }
    completionScope = scope;
    completion = std::make_unique<CCompletionRun>(std::move(problem), CompletionOptions{}, completionGate);
    connect(completion.get(), &CCompletionRun::Progress, this, &CMainFrame::SetProgress);
    connect(completion.get(), &CCompletionRun::Stage, this,
            [this](const QString& stage) { ShowStage(stage.toStdString()); });
    connect(completion.get(), &CCompletionRun::Finished, this, &CMainFrame::OnCompletionFinished);
    SetCompletionRunning(true);
    completion->Start();
}

// The search ended by itself or after 取消: its run goes once the signal has been handled.
void CMainFrame::OnCompletionFinished()
{
    std::unique_ptr<CCompletionRun> run = std::move(completion);
    if (!run)
        return;
    EndCompletion(*run);
    run.release()->deleteLater();
}

// Closing the window: a search still running stops now, keeping the best timetable found.
void CMainFrame::StopCompletion()
{
    const std::unique_ptr<CCompletionRun> run = std::move(completion);
    if (!run)
        return;
    run->Cancel();
    run->Wait();
    EndCompletion(*run);
}

// The window's commands come back, then the search's result goes into the cells as one edit.
void CMainFrame::EndCompletion(const CCompletionRun& run)
{
    SetCompletionRunning(false);
    doc.FinishCompletion(completionScope, run.Problem(), run.Outcome());
    ShowNotice(CompletionNotice(completionScope, run.Outcome()));
    if (run.Outcome().unplaced > 0)
        ShowUnplacedLessons(completionScope);
    AfterCommand();
}

void CMainFrame::ShowUnplacedLessons(int scope)
{
    if (!unplacedWindow)
        unplacedWindow = new CUnplacedLessonsWindow(doc, this);
    unplacedWindow->ShowScope(scope);
}

void CMainFrame::ShowQuality(int scope)
{
    if (!qualityWindow)
        qualityWindow = new CQualityWindow(doc, this);
    qualityWindow->ShowScope(scope);
}

void CMainFrame::ShowCovers()
{
    if (!coverWindow) {
        coverWindow = new CCoverWindow(doc, this, {Action(CommandId::Undo), Action(CommandId::Redo)});
        connect(coverWindow, &CCoverWindow::Edited, this, &CMainFrame::UpdateCommandStates);
    }
    coverWindow->ShowWindow();
}

void CMainFrame::SetCompletionRunning(bool running)
{
    // Nothing else may change the timetable while the search works on it: the commands'
    // shortcuts (Ctrl+Z …) are put aside with the menus, the tool bars and the view.
    for (QWidget* part : {static_cast<QWidget*>(menuBar()), static_cast<QWidget*>(toolBar),
                          static_cast<QWidget*>(dialogBar), static_cast<QWidget*>(view)})
        part->setEnabled(!running);
    // Its edits are steps of the same history, and it reads the timetable the search will replace.
    if (coverWindow)
        coverWindow->setEnabled(!running);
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
    const CSchool& school = doc.School();
    PlacedLessons placed;
    for (int g = 0; g < school.gradeCount; ++g)
        if (scope < 0 || g == scope)
            placed += CountPlacedLessons(school, g);
    const TimetableQuality quality = MeasureQuality(school, scope);
    const QString where =
        scope < 0 ? QStringLiteral("全校")
                  : QString::fromStdString(SelectorGradeLabel(school.gradeNames[static_cast<size_t>(scope)]));
    QString text =
        outcome.cancelled ? QStringLiteral("完成排课已取消, 保留找到的最好课表: ") : QStringLiteral("完成排课 ");
    text += QStringLiteral("%1 %2/%3 节").arg(where).arg(placed.placed).arg(placed.required);
    if (outcome.unplaced > 0)
        text += QStringLiteral(", 剩 %1 节 (见 未排课程)").arg(outcome.unplaced);
    text += QStringLiteral("; 同一天重复 %1, 其中不相邻 %2, 午间连堂 %3, 教师空堂 %4 (见 排课质量)")
                .arg(quality.sameDayRepeats)
                .arg(quality.splitRepeats)
                .arg(quality.noonWarnings)
                .arg(quality.idlePeriods);
    if (outcome.timedOut)
        text += QStringLiteral(" (到时限 %1 秒)").arg(CompletionOptions{}.seconds);
    return text;
}
