// The main window's "发布网页...": the timetables as a web site and phone calendars.

#include "MainFrame.h"
#include "SchoolFolderDialog.h"
#include "SitePublication.h"
#include "SkedDoc.h"

void CMainFrame::OnPublishSite()
{
    const QString start = QString::fromStdString(doc.ProgramFolder());
    const QString folder = publishChooser
                               ? publishChooser(this)
                               : CSchoolFolderDialog::Choose(CSchoolFolderDialog::Purpose::Publish, start, this);
    if (folder.isEmpty())
        return;
    PublishResult result;
    std::string error;
    if (!PublishSite(doc, folder.toStdString(), result, error, &exportProgress)) {
        doc.Message(error);
        return;
    }
    const QString done = QStringLiteral("已发布 %1 个网页和 %2 个日历文件到 %3，用浏览器打开其中的 index.html 即可查看")
                             .arg(result.pages)
                             .arg(result.calendars)
                             .arg(folder);
    ShowNotice(done);
    // What the calendars lack is said at once, not only in the status bar.
    if (!result.notes.empty()) {
        std::string text = done.toStdString();
        for (const std::string& note : result.notes)
            text += "\n" + note;
        doc.Message(text);
    }
}
