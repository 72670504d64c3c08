// The main window's Excel commands: "导出Excel..." and "新建学校...".

#include <QFileDialog>

#include "MainFrame.h"
#include "SchoolFolderDialog.h"
#include "SkedDoc.h"
#include "TimetablePrinting.h"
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
    // "总表" goes on the whole-school table's paper when one was chosen.
    ExportOptions options;
    if (printing->ChosenSchoolPaper() == QPageSize::A4)
        options.wholeSchoolPaper = ExportPaper::A4;
    std::string error;
    if (!ExportTimetablesXlsx(doc, path.toStdString(), error, &exportProgress, options)) {
        doc.Message(error);
        return;
    }
    ShowNotice(QStringLiteral("已导出 %1").arg(path));
}

// The template goes into a new or empty folder, made when it is not there
// yet, and the new school opens at once in this window.
void CMainFrame::OnNewSchool()
{
    if (!AskToSaveFirst())
        return;
    const QString start = ChooserStart();
    const QString folder = newSchoolChooser
                               ? newSchoolChooser(this)
                               : CSchoolFolderDialog::Choose(CSchoolFolderDialog::Purpose::NewSchool, start, this);
    if (folder.isEmpty())
        return;
    std::string written, error;
    if (!WriteWorkbookTemplate(folder.toStdString(), written, error)) {
        doc.Message(error);
        return;
    }
    if (OpenSchool(folder))
        doc.Message("已建立 " + written +
                    "\n请在其中填写学校的年级、课时和任课教师，然后用“最近的学校”或“打开学校...”再打开这个学校。");
}
