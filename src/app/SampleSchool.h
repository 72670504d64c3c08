#pragma once

#include <QString>
#include <QStringList>

// The sample school a first-time user can try: the read-only one shipped
// with the program, and the writable copy of it in the user's documents
// folder that the window opens. The program's own folder is never written.
namespace sample_school {

// The folders that may hold the shipped sample, first choice first, for a
// program file in programFolder: the repository's examples/ when run from
// the build tree (build/src/app), the installed prefix's share/sked/examples,
// and /usr/share/sked/examples.
[[nodiscard]] QStringList Candidates(const QString& programFolder);

// The first candidate with a workbook in it; "" when there is none.
[[nodiscard]] QString Find(const QStringList& candidates);

// The copy's folder in that documents folder: "sked-示例学校".
[[nodiscard]] QString CopyFolder(const QString& documentsFolder);

// Makes the copy (the workbook the sample reads and its "pkdata.txt") once:
// a copy that already has a workbook is left as the user changed it. False,
// with the reason, when the folder or a file cannot be made.
bool MakeCopy(const QString& sample, const QString& copy, QString& error);

}  // namespace sample_school
