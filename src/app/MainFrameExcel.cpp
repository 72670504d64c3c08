// The main window's Excel commands: "导出Excel..." and "新建学校...".

#include <QFileDialog>

#include "MainFrame.h"
#include "SkedDoc.h"
#include "TimetableExport.h"
#include "WorkbookTemplate.h"

void CMainFrame::OnExportExcel()
{
    QString path =
        exportChooser
            ? exportChooser(this)
            : QFileDialog::getSaveFileName(this, QStringLiteral("导出Excel"),
                                           QString::fromStdString(doc.ProgramFolder()) + QStringLiteral("课表.xlsx"),
                                           QStringLiteral("Excel 工作簿 (*.xlsx)"));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        path += QStringLiteral(".xlsx");
    std::string error;
    if (!ExportTimetablesXlsx(doc, path.toStdString(), error, &exportProgress)) {
        doc.Message(error);
        return;
    }
    ShowNotice(QStringLiteral("已导出 %1").arg(path));
}

// The window shows one school for its whole life, so the new school is
// opened by starting the program on its folder, as the message says.
void CMainFrame::OnNewSchool()
{
    const QString folder =
        newSchoolChooser ? newSchoolChooser(this)
                         : QFileDialog::getExistingDirectory(this, QStringLiteral("新建学校: 选一个空的或新的文件夹"),
                                                             QString::fromStdString(doc.ProgramFolder()));
    if (folder.isEmpty())
        return;
    std::string written, error;
    if (!WriteWorkbookTemplate(folder.toStdString(), written, error)) {
        doc.Message(error);
        return;
    }
    doc.Message("已建立 " + written + "\n请在其中填写学校的年级、课时和任课教师，然后用排课系统打开文件夹 " +
                folder.toStdString() + "。");
}
