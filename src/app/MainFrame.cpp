#include "MainFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusTipEvent>
#include <QToolBar>

#include "ClassTableTiaoKe.h"
#include "CompletionRun.h"
#include "GradeLabel.h"
#include "ImportWarningsDialog.h"
#include "ProgressStatusBar.h"
#include "SkedDoc.h"
#include "SkedView.h"
#include "TimetablePrinting.h"
#include "ToolBarPictures.h"

CMainFrame::CMainFrame(CSkedDoc& document, QSettings* store) : doc(document), settings(store)
{
    view = new CSkedView(doc, this);
    pages = new QStackedWidget(this);
    pages->addWidget(view);
    setCentralWidget(pages);
    printing = std::make_unique<CTimetablePrinting>(doc, view->State(), settings, this);
    CreateActions();
    CreateMenus();
    CreateToolBars();
    CreateStatusBar();
    CreateCompletionControls();
    CreateKeyboardCommands();
    CreateStartPage();
    printing->SetExportProgress(&exportProgress);
    doc.progress = this;
    UpdateTitle();
    setWindowModified(doc.HasUnsavedChanges());
    doc.unsavedStateChanged = [this](bool unsaved) { setWindowModified(unsaved); };
    doc.AddObserver(this);
    UpdateCommandStates();
}

void CMainFrame::TimetableChanged(const TimetableChange& /*change*/)
{
    UpdateUndoCommands();
}

CMainFrame::~CMainFrame()
{
    completion.reset();  // cancels a search still running and waits for its thread
    DismissNotice();
    doc.RemoveObserver(this);
    doc.unsavedStateChanged = nullptr;
    if (doc.progress == this)
        doc.progress = nullptr;
}

void CMainFrame::PlaceOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    setGeometry(area.left(), area.top(), area.width(), area.height() - 30);
}

void CMainFrame::InitialUpdate()
{
    LeaveStartPage();
    gradesShown = true;
    FillGradeSelector();
    setWindowIcon(toolbar_pictures::ProgramIcon());
    view->InitialUpdate();
    // Opening another school makes the view's windows anew: connected here each time.
    if (view->ClassWindow())
        connect(view->ClassWindow(), &CClassTableTiaoKe::Notice, this, &CMainFrame::ShowNotice,
                Qt::UniqueConnection);
    AfterSchoolOpened();
}

void CMainFrame::ShowSchoolState()
{
    UpdateTitle();
    const bool readOnly = doc.IsReadOnly();
    readOnlyLine->setText(readOnly ? QString::fromStdString(doc.WorkingFileRefusal()) +
                                         QStringLiteral("；可以查看和打印课表，修改课表的命令已停用")
                                   : QString());
    readOnlyLine->setVisible(readOnly);
    if (readOnly)
        statusBarWidget->show();
    UpdateCommandStates();
}

void CMainFrame::ShowImportWarnings()
{
    if (doc.ImportWarnings().empty())
        return;
    CImportWarningsDialog dialog(doc.ImportWarnings(), this);
    if (warningsRunner)
        warningsRunner(dialog);
    else
        dialog.exec();
}

QString CMainFrame::ReadOnlyLine() const
{
    return readOnlyLine->isHidden() ? QString() : readOnlyLine->text();
}

// The title names the school's folder, so that with several schools (and
// windows) the user sees which is which. It gets a mark ("*") while the
// timetable has unsaved changes, and says so when another program is the
// school folder's writer.
void CMainFrame::UpdateTitle()
{
    if (StartPageShown()) {
        setWindowTitle(QString::fromUtf8(kTitle) + QStringLiteral("[*]"));
        return;
    }
    const QString folder = QFileInfo(QDir(QString::fromStdString(doc.ProgramFolder())).absolutePath()).fileName();
    setWindowTitle(QString::fromUtf8(kTitle) + (folder.isEmpty() ? QString() : QStringLiteral(" - ") + folder) +
                   (doc.IsReadOnly() ? QStringLiteral(" (只读)") : QString()) + QStringLiteral("[*]"));
}

int CMainFrame::FillGradeSelector()
{
    const CSchool& school = doc.School();
    if (!gradesShown)
        return 0;
    QComboBox* selector = GradeSelector();
    const QSignalBlocker quiet(selector);
    selector->clear();
    for (const std::string& name : school.gradeNames)
        selector->addItem(QString::fromStdString(SelectorGradeLabel(name)));
    selector->addItem(QStringLiteral("全校"));
    selector->setCurrentIndex(0);
    return static_cast<int>(school.gradeNames.size());
}

QComboBox* CMainFrame::GradeSelector()
{
    return gradeSelector;
}

// ---- progress ----

void CMainFrame::SetProgress(int position)
{
    QProgressBar* bar = statusBarWidget->ProgressBar();
    bar->setValue(position);
    statusBarWidget->setVisible(position > 0);
    if (position <= 0)
        statusBarWidget->ShowStage(QString());
    // Scheduling runs inside its command: let the bar be seen moving.
    if (position > 0 && position % 50 == 1)
        bar->repaint();
}

void CMainFrame::ShowStage(const std::string& stage)
{
    statusBarWidget->ShowStage(QString::fromStdString(stage));
}

void CMainFrame::StepProgress()
{
    ++progressCounter;
    if (progressCounter >= CProgressStatusBar::kProgressRange)
        progressCounter = 0;
    SetProgress(progressCounter);
}

// ---- notices ----

void CMainFrame::ShowNotice(const QString& text)
{
    if (!noticeShown) {
        hideBarAfterNotice = statusBarWidget->isHidden();
        qApp->installEventFilter(this);
        noticeShown = true;
    }
    statusBarWidget->show();
    statusBarWidget->showMessage(text);
}

void CMainFrame::DismissNotice()
{
    if (!noticeShown)
        return;
    noticeShown = false;
    qApp->removeEventFilter(this);
    statusBarWidget->clearMessage();
    if (hideBarAfterNotice)
        statusBarWidget->hide();
}

// Installed on the application only while a notice shows.
bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        DismissNotice();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- prompts and closing ----

bool CMainFrame::event(QEvent* event)
{
    // The prompts of commands go to the second pane; the first holds the
    // progress bar.
    if (event->type() == QEvent::StatusTip) {
        statusBarWidget->ShowPrompt(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

std::unique_ptr<QMessageBox> CMainFrame::MakeSaveQuestion()
{
    auto box = std::make_unique<QMessageBox>(
        QMessageBox::Question, QStringLiteral("sked"),
        QStringLiteral("课表的修改(调课、锁定、自动排课等)尚未保存到 pkdata.txt。\n是否保存?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box->setDefaultButton(QMessageBox::Save);
    return box;
}

// Asked before anything replaces the timetable shown (新建, 打开, a recent
// file, another school) and before closing: true when the command may go
// on, after saving when the user asked for it.
bool CMainFrame::AskToSaveFirst()
{
    if (!doc.HasUnsavedChanges() || doc.IsReadOnly())
        return true;
    const auto ask = [this] { return static_cast<QMessageBox::StandardButton>(MakeSaveQuestion()->exec()); };
    const QMessageBox::StandardButton answer = saveQuestion ? saveQuestion(this) : ask();
    if (answer == QMessageBox::Cancel)
        return false;
    return answer != QMessageBox::Save || doc.SaveDataFile();  // a failed save says why and stops
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // A search still running stops, and its best timetable is kept: the question below
    // offers to save it.
    StopCompletion();
    if (AskToSaveFirst())
        event->accept();
    else
        event->ignore();
}
