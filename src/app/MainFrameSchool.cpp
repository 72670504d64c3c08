// Another school in the same window: "打开学校...", "最近的学校" and the
// school "新建学校..." made. The one document is built again for the new
// folder, after the question about unsaved changes; the old folder's lock
// is released and the new one's taken.

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QStackedWidget>
#include <QStandardPaths>

#include "MainFrame.h"
#include "CoverWindow.h"
#include "QualityWindow.h"
#include "SampleSchool.h"
#include "SchoolFolderDialog.h"
#include "SkedApp.h"
#include "SkedDoc.h"
#include "SkedView.h"
#include "StartPage.h"
#include "UnplacedLessonsWindow.h"
#include "WorkbookFile.h"

namespace {

const char* const kRecentSchoolsKey = "Recent School List/School%1";

}  // namespace

void CMainFrame::OnOpenSchool()
{
    if (!AskToSaveFirst())
        return;
    const QString start = ChooserStart();
    const QString chosen = openSchoolChooser
                               ? openSchoolChooser(this)
                               : CSchoolFolderDialog::Choose(CSchoolFolderDialog::Purpose::OpenSchool, start, this);
    if (!chosen.isEmpty())
        (void)OpenSchool(chosen);
}

bool CMainFrame::OpenSchool(const QString& folderOrWorkbook)
{
    const QString folder = CSkedApp::SchoolFolderOf(folderOrWorkbook);
    if (folder.isEmpty()) {
        doc.Message("找不到学校文件夹 " + folderOrWorkbook.toStdString() + "，学校没有打开");
        return false;
    }
    if (!QFileInfo::exists(QString::fromStdString(WorkbookFileIn(folder.toStdString())))) {
        doc.Message("文件夹 " + folder.toStdString() + " 中没有排课工作簿 (" + CSkedDoc::kWorkbookName + " 或 " +
                    CSkedDoc::kXlsxWorkbookName + ")，学校没有打开");
        return false;
    }
    // Nothing may keep a pointer into the school that goes.
    view->ForgetSchool();
    delete unplacedWindow;
    unplacedWindow = nullptr;
    delete qualityWindow;
    qualityWindow = nullptr;
    delete coverWindow;
    coverWindow = nullptr;
    std::string busy;  // a read-only window says why in its status bar
    (void)doc.OpenSchoolFolder(folder.toStdString(), busy);
    InitialUpdate();
    return true;
}

void CMainFrame::OpenRecentSchool(const QString& folder)
{
    if (AskToSaveFirst())
        (void)OpenSchool(folder);
}

// The copy is the user's to change; the shipped sample stays as it is.
void CMainFrame::OnSampleSchool()
{
    if (!AskToSaveFirst())
        return;
    const QString sample = sample_school::Find(sampleCandidates);
    const QString copy = sample_school::CopyFolder(documentsFolder);
    QString error;
    if (!sample_school::MakeCopy(sample, copy, error)) {
        if (sample.isEmpty())
            error = QStringLiteral("找不到示例学校: 以下文件夹中都没有排课工作簿\n") +
                    sampleCandidates.join(QStringLiteral("\n"));
        doc.Message(error.toStdString());
        return;
    }
    (void)OpenSchool(copy);
}

// Where the folder dialogs start: the school's folder, or without one the
// documents folder (not the folder the program happened to start in).
QString CMainFrame::ChooserStart() const
{
    return StartPageShown() ? documentsFolder : QString::fromStdString(doc.ProgramFolder());
}

void CMainFrame::SetSampleSchoolPlaces(const QStringList& candidates, const QString& documents)
{
    sampleCandidates = candidates;
    documentsFolder = documents;
}

// ---- without a school ----

void CMainFrame::CreateStartPage()
{
    startPage = new CStartPage(pages);
    pages->addWidget(startPage);
    sampleCandidates = sample_school::Candidates(QCoreApplication::applicationDirPath());
    documentsFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documentsFolder.isEmpty())
        documentsFolder = QDir::homePath();
    // The buttons are the 文件 menu's commands, with their question about
    // unsaved changes and their recent list.
    connect(startPage, &CStartPage::OpenSchoolClicked, Action(CommandId::OpenSchool), &QAction::trigger);
    connect(startPage, &CStartPage::NewSchoolClicked, Action(CommandId::NewSchool), &QAction::trigger);
    connect(startPage, &CStartPage::SampleSchoolClicked, this, [this] {
        DismissNotice();
        OnSampleSchool();
        AfterCommand();
    });
    connect(startPage, &CStartPage::RecentSchoolClicked, this, [this](const QString& folder) {
        DismissNotice();
        OpenRecentSchool(folder);
        AfterCommand();
    });
}

void CMainFrame::StartWithoutFolder()
{
    const QString last = RecentSchools().value(0);
    if (!last.isEmpty() && QFileInfo::exists(QString::fromStdString(WorkbookFileIn(last.toStdString()))))
        (void)OpenSchool(last);
    else
        ShowStartPage();
}

void CMainFrame::ShowStartPage()
{
    if (!StartPageShown()) {
        enabledWithSchool.clear();
        for (const auto& [id, action] : actions)
            if (action->isEnabled())
                enabledWithSchool << action;
    }
    startPage->ShowRecentSchools(RecentSchools());
    pages->setCurrentWidget(startPage);
    UpdateTitle();
    UpdateCommandStates();
}

// A school opened: its commands come back; their states follow it.
void CMainFrame::LeaveStartPage()
{
    if (!StartPageShown())
        return;
    for (QAction* action : std::as_const(enabledWithSchool))
        action->setEnabled(true);
    enabledWithSchool.clear();
    gradeSelector->setEnabled(true);
    pages->setCurrentWidget(view);
}

bool CMainFrame::StartPageShown() const
{
    return pages->currentWidget() == startPage;
}

// Once a school is open, at start-up or from the menu.
void CMainFrame::AfterSchoolOpened()
{
    ShowSchoolState();
    if (doc.WorkbookLoaded() && !doc.WorkbookPath().empty())
        AddRecentSchool(QString::fromStdString(doc.ProgramFolder()));
    ShowImportWarnings();
}

// ---- recent schools ----

QStringList CMainFrame::RecentSchools() const
{
    return RecentList(kRecentSchoolsKey);
}

void CMainFrame::AddRecentSchool(const QString& folder)
{
    if (PutFirstInRecentList(kRecentSchoolsKey, folder))
        FillRecentSchoolMenu();
}

// The entries are made once and only change their text: one of them may
// be the action that is opening a school right now.
void CMainFrame::FillRecentSchoolMenu()
{
    if (recentSchoolMenu->isEmpty())
        for (int i = 0; i < kRecentFileCount; ++i) {
            QAction* entry = recentSchoolMenu->addAction(QString());
            connect(entry, &QAction::triggered, this, [this, entry] {
                DismissNotice();
                OpenRecentSchool(entry->data().toString());
                AfterCommand();
            });
        }
    const QStringList schools = RecentSchools();
    const QList<QAction*> entries = recentSchoolMenu->actions();
    for (int i = 0; i < entries.size(); ++i) {
        const QString school = schools.value(i);
        entries[i]->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(school));
        entries[i]->setData(school);
        entries[i]->setVisible(!school.isEmpty());
    }
    recentSchoolMenu->setEnabled(!schools.isEmpty());
}
