/*
 * Locates the shipped sample school and copies its data file and workbook into a documents folder
 * for the user to edit. WorkbookIn is the test throughout: Find picks the first candidate folder
 * with a workbook, and MakeCopy does nothing when the copy already has one.
 */
#include "SampleSchool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "SkedDoc.h"
#include "WorkbookFile.h"

namespace sample_school {

namespace {

// The workbook the folder's school reads, or "" when it has none.
QString WorkbookIn(const QString& folder)
{
    if (folder.isEmpty())
        return {};
    // The folder goes to WorkbookFileIn as an absolute path ending in a slash; only an existing
    // regular file counts, so a missing folder gives empty.
    const QString workbook = QString::fromStdString(WorkbookFileIn(QDir(folder).absolutePath().toStdString() + "/"));
    return QFileInfo(workbook).isFile() ? workbook : QString();
}

}  // namespace

QStringList Candidates(const QString& programFolder)
{
    const QDir program(programFolder);
    return {QDir::cleanPath(program.filePath(QStringLiteral("../../../examples"))),
            QDir::cleanPath(program.filePath(QStringLiteral("../share/sked/examples"))),
            QStringLiteral("/usr/share/sked/examples")};
}

QString Find(const QStringList& candidates)
{
    for (const QString& folder : candidates)
        if (!WorkbookIn(folder).isEmpty())
            return folder;
    return {};
}

QString CopyFolder(const QString& documentsFolder)
{
    return QDir(documentsFolder).filePath(QStringLiteral("sked-示例学校"));
}

bool MakeCopy(const QString& sample, const QString& copy, QString& error)
{
    if (!WorkbookIn(copy).isEmpty())
        return true;
    const QString workbook = WorkbookIn(sample);
    if (workbook.isEmpty()) {
        error = QStringLiteral("找不到示例学校的排课工作簿 (%1)").arg(sample);
        return false;
    }
    // mkpath also succeeds when the folder already exists, as after an earlier copy that has no
    // workbook yet.
    if (!QDir().mkpath(copy)) {
        error = QStringLiteral("不能建立文件夹 %1").arg(copy);
        return false;
    }
    const QString dataFile = QDir(sample).filePath(QString::fromUtf8(CSkedDoc::kDataFileName));
    // The workbook last: a copy with a workbook is complete.
    for (const QString& file : {dataFile, workbook}) {
        const QString target = QDir(copy).filePath(QFileInfo(file).fileName());
        // A file already in the copy is kept and a data file the sample lacks is skipped; only a
        // failed copy stops the loop.
        if (QFileInfo::exists(file) && !QFileInfo::exists(target) && !QFile::copy(file, target)) {
            error = QStringLiteral("不能把 %1 复制到 %2").arg(file, copy);
            return false;
        }
        // The shipped files are read-only once installed; the copy is the user's.
        QFile(target).setPermissions(QFile(target).permissions() | QFileDevice::WriteOwner);
    }
    return true;
}

}  // namespace sample_school
