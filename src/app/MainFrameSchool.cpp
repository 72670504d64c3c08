// Another school in the same window: "打开学校...", "最近的学校" and the
// school "新建学校..." made. The one document is built again for the new
// folder, after the question about unsaved changes; the old folder's lock
// is released and the new one's taken.

#include <QFileInfo>
#include <QMenu>
#include <QSettings>

#include "MainFrame.h"
#include "SchoolFolderDialog.h"
#include "SkedApp.h"
#include "SkedDoc.h"
#include "SkedView.h"
#include "UnplacedLessonsWindow.h"
#include "WorkbookFile.h"

namespace {

const char* const kRecentSchoolsKey = "Recent School List/School%1";

}  // namespace

void CMainFrame::OnOpenSchool()
{
    if (!AskToSaveFirst())
        return;
    const QString start = QString::fromStdString(doc.ProgramFolder());
    const QString chosen = openSchoolChooser
                               ? openSchoolChooser(this)
                               : CSchoolFolderDialog::Choose(CSchoolFolderDialog::Purpose::OpenSchool, start, this);
    if (!chosen.isEmpty())
        (void)OpenSchool(chosen);
}

bool CMainFrame::OpenSchool(const QString& folderOrWorkbook)
{
    const QString folder = CSkedApp::SchoolFolderOf({QStringLiteral("sked"), folderOrWorkbook}, QString());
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
    std::string busy;  // a read-only window says why in its status bar
    (void)doc.OpenSchoolFolder(folder.toStdString(), busy);
    InitialUpdate();
    return true;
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
                if (AskToSaveFirst())
                    (void)OpenSchool(entry->data().toString());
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
