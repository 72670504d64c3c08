#include "SchoolFolderDialog.h"

#include <QFileInfo>

CSchoolFolderDialog::CSchoolFolderDialog(Purpose why, const QString& start, QWidget* parent)
    : QFileDialog(parent), purpose(why)
{
    // The widgets dialog: the choice of a new or a file is ours, not the desktop's.
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::Directory);
    setDirectory(start);
    if (purpose == Purpose::OpenSchool) {
        setWindowTitle(QStringLiteral("打开学校: 选学校文件夹或其中的排课工作簿"));
        setOption(QFileDialog::ShowDirsOnly, false);
        // The names alone: Qt reads a "description (patterns)" filter only
        // when the patterns are ASCII, and would take this one as literal
        // words matching no file.
        setNameFilter(QStringLiteral("排课工作簿.xls 排课工作簿.xlsx"));
        setLabelText(QFileDialog::Accept, QStringLiteral("打开"));
    } else if (purpose == Purpose::Publish) {
        setWindowTitle(QStringLiteral("发布网页: 选一个空的文件夹或以前发布的文件夹，或输入新文件夹的名字"));
        setOption(QFileDialog::ShowDirsOnly, true);
        setLabelText(QFileDialog::Accept, QStringLiteral("发布"));
    } else {
        setWindowTitle(QStringLiteral("新建学校: 选一个空的文件夹，或输入新文件夹的名字"));
        setOption(QFileDialog::ShowDirsOnly, true);
        setLabelText(QFileDialog::Accept, QStringLiteral("建立"));
    }
    setLabelText(QFileDialog::FileName, QStringLiteral("文件夹:"));
}

QString CSchoolFolderDialog::Choose(Purpose purpose, const QString& start, QWidget* parent)
{
    CSchoolFolderDialog dialog(purpose, start, parent);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

void CSchoolFolderDialog::accept()
{
    const QString chosen = selectedFiles().value(0);
    const QFileInfo info(chosen);
    const bool newFolder = purpose != Purpose::OpenSchool && !chosen.isEmpty() && !info.exists();
    const bool workbook = purpose == Purpose::OpenSchool && info.isFile();
    if (newFolder || workbook)
        QDialog::accept();  // made, or refused with its reason, by the command
    else
        QFileDialog::accept();
}
