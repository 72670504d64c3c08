// The document's side of the data file: reading "pkdata.txt" or a chosen
// file into the class tables, writing it atomically, and the backups.

#include "SkedDoc.h"

#include "AtomicFile.h"
#include "DataFile.h"
#include "DocFiles.h"
#include "OutputGuard.h"

#include <cerrno>
#include <sys/stat.h>

namespace {

using sked::ReadWholeFile;
using sked::WriteFileAtomically;

DataFileStatus StatusOf(CDataFile::Verdict verdict)
{
    switch (verdict) {
    case CDataFile::Verdict::Lessons:
        return DataFileStatus::Read;
    case CDataFile::Verdict::Mismatch:
        return DataFileStatus::Mismatch;
    case CDataFile::Verdict::NotText:
        return DataFileStatus::NotText;
    case CDataFile::Verdict::Unreadable:
        break;
    }
    return DataFileStatus::Unreadable;
}

void ApplyLessons(CSchool& school, const std::vector<DataFileLesson>& lessons)
{
    for (const DataFileLesson& lesson : lessons) {
        CClassTable* table = school.ClassTable(lesson.grade, lesson.classIndex);
        if (!table)
            continue;
        ClassCell& cell = table->Cell(lesson.row, lesson.day);
        cell.SetLesson(lesson.lesson);
        cell.locked = lesson.locked ? 1 : 0;
    }
}

}  // namespace

bool CSkedDoc::WriteDataFile(const std::string& path)
{
    std::string bytes;
    if (!CDataFile::Encode(*this, bytes)) {
        Message("无法写入数据文件 " + path + ": 年级名或课程名不能转换为 GBK 文字");
        return false;
    }
    const bool working = docfiles::SameFile(path, DataFilePath());
    std::string reason;
    if (working && !PrepareWorkingFileWrite()) {
        SetUnsaved(true);  // what the screen shows is not in the file: closing asks
        return false;
    }
    if (!WriteFileAtomically(path, bytes, reason)) {
        Message("无法写入数据文件 " + path + ": " + reason);
        if (working)
            SetUnsaved(true);
        return false;
    }
    if (working) {
        SetUnsaved(false);
        history.MarkSaved();
    }
    return true;
}

// Reads the file and says what went wrong, except that a working file that
// is simply not there yet (a new school) or a file without the header's
// "=" is passed over in silence unless the user chose the file.
DataFileStatus CSkedDoc::ReadAndReport(const std::string& path, CDataFile::Contents& contents, bool chosenByUser)
{
    const bool working = docfiles::SameFile(path, DataFilePath());
    std::string bytes;
    int error = 0;
    if (!ReadWholeFile(path, bytes, error)) {
        if (working)
            NoteWorkingFileRead(DataFileStatus::CannotOpen, error);
        if (error != ENOENT || chosenByUser)
            Message("无法打开文件 " + path + ": " + docfiles::Reason(error) +
                    (working && error != ENOENT ? docfiles::kNotWrittenUntilFixed : ""));
        return DataFileStatus::CannotOpen;
    }
    contents = CDataFile::ParseBytes(bytes, *this);
    const DataFileStatus status = StatusOf(contents.verdict);
    if (status == DataFileStatus::Mismatch)
        Message(contents.message);
    else if (status == DataFileStatus::NotText)
        Message("数据文件 " + path + " 无法作为文字读取: 第 " + std::to_string(contents.badLine) +
                " 行有既不是 GBK 也不是 UTF-8 的字节" + (working ? docfiles::kKeptBeforeFirstWrite : ""));
    else if (status == DataFileStatus::Unreadable && chosenByUser)
        Message(path + " 不是排课数据文件");
    if (working)
        NoteWorkingFileRead(status, 0);
    return status;
}

DataFileStatus CSkedDoc::ReadDataFile(const std::string& path)
{
    CDataFile::Contents contents;
    const DataFileStatus status = ReadAndReport(path, contents, false);
    if (status == DataFileStatus::Read)
        ApplyLessons(*this, contents.lessons);
    return status;
}

DataFileStatus CSkedDoc::OpenDataFile(const std::string& path)
{
    CDataFile::Contents contents;
    const DataFileStatus status = ReadAndReport(path, contents, true);
    if (status != DataFileStatus::Read)
        return status;  // the timetable stays as it was
    ClearAllLessons();
    ApplyLessons(*this, contents.lessons);
    RebuildTeacherTables();
    keepWorkingFile = true;  // the working "pkdata.txt" still holds the timetable replaced
    NoteUnsavedChange();
    history.Clear(false);
    NotifyEverything();
    return status;
}

void CSkedDoc::NewTimetable()
{
    ClearAllLessons();
    keepWorkingFile = true;
    NoteUnsavedChange();
    history.Clear(false);
    NotifyEverything();
}

bool CSkedDoc::SaveDataFile()
{
    const std::string refusal = WorkingFileRefusal();
    if (!refusal.empty()) {
        // Not even a backup: the folder belongs to another writer, or its
        // school was not read.
        Message("没有保存: " + refusal);
        return false;
    }
    const bool written = WriteDataFile(DataFilePath());
    const bool backedUp = WriteBackup();
    return written && backedUp;
}

bool CSkedDoc::SaveDataFileAs(const std::string& path)
{
    const std::string refusal = sked::DataFileRefusal(path, *this);
    if (!refusal.empty()) {
        Message("不写入数据文件 " + path + ": " + refusal);
        return false;
    }
    if (!WriteDataFile(path))
        return false;
    // The timetable is safe elsewhere now: the working file that could not
    // be read no longer stands in the way of the next write.
    if (!docfiles::SameFile(path, DataFilePath()))
        unreadableWorkingFile.clear();
    return true;
}

bool CSkedDoc::WriteBackup()
{
    const std::string folder = programFolder + kBackupFolderName;
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
        Message("无法写入备份: 不能建立文件夹 " + folder + ": " + docfiles::Reason(errno));
        return false;
    }
    // Two saves within one second write the same name: the later replaces it.
    return WriteDataFile(folder + "/" + docfiles::BackupName(clock()));
}

void CSkedDoc::SetUnsaved(bool unsaved)
{
    if (unsaved == unsavedChanges)
        return;
    unsavedChanges = unsaved;
    if (unsavedStateChanged)
        unsavedStateChanged(unsaved);
}
