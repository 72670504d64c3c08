// The document's side of the data file: reading "pkdata.txt" or a chosen
// file into the class tables, writing it atomically, and the backups.

#include "SkedDoc.h"

#include "AtomicFile.h"
#include "DataFile.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using sked::ReadWholeFile;
using sked::WriteFileAtomically;

constexpr const char* kBackupNameFormat = "pkdata(%y年%m月%d日-%H时%M分%S秒).txt";
// A file kept because it did not fit the school is named like a backup with
// this mark, so a save in the same second cannot replace it.
constexpr std::string_view kKeptMark = "-旧";
constexpr std::string_view kTextExtension = ".txt";

std::string Reason(int error)
{
    return std::strerror(error);
}

bool Exists(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

std::string BackupName(std::time_t when)
{
    std::tm local {};
    localtime_r(&when, &local);
    char name[128];
    const size_t length = std::strftime(name, sizeof name, kBackupNameFormat, &local);
    return std::string(name, length);
}

bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code error;
    if (fs::equivalent(a, b, error))
        return true;
    return fs::path(a).lexically_normal() == fs::path(b).lexically_normal();
}

// Reads and checks a data file; a mismatch is reported here.
DataFileStatus ParseDataFile(const std::string& path, const CSchool& school, CDataFile::Contents& contents)
{
    std::string bytes;
    int error = 0;
    if (!ReadWholeFile(path, bytes, error))
        return DataFileStatus::CannotOpen;
    contents = CDataFile::ParseBytes(bytes, school);
    switch (contents.verdict) {
    case CDataFile::Verdict::Lessons:
        return DataFileStatus::Read;
    case CDataFile::Verdict::Mismatch:
        school.Message(contents.message);
        return DataFileStatus::Mismatch;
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
    if (keepOldDataFile && SameFile(path, DataFilePath()) && !KeepMismatchedDataFile())
        return false;
    std::string reason;
    if (!WriteFileAtomically(path, bytes, reason)) {
        Message("无法写入数据文件 " + path + ": " + reason);
        return false;
    }
    if (SameFile(path, DataFilePath()))
        SetUnsaved(false);
    return true;
}

void CSkedDoc::SetUnsaved(bool unsaved)
{
    if (unsaved == unsavedChanges)
        return;
    unsavedChanges = unsaved;
    if (unsavedStateChanged)
        unsavedStateChanged(unsaved);
}

// The working "pkdata.txt" did not fit the school when it was read: before
// anything replaces it, it is copied into "pkdatabak" under a backup-style
// name that no existing file has.
bool CSkedDoc::KeepMismatchedDataFile()
{
    const std::string source = DataFilePath();
    std::string old;
    int error = 0;
    if (!ReadWholeFile(source, old, error)) {
        if (error == ENOENT) {  // gone already: nothing left to keep
            keepOldDataFile = false;
            return true;
        }
        Message("无法保留旧数据文件 " + source + ": " + Reason(error) + "，数据文件未被覆盖");
        return false;
    }

    const std::string folder = programFolder + kBackupFolderName;
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
        Message("无法保留旧数据文件 " + source + ": 不能建立文件夹 " + folder + ": " + Reason(errno) +
                "，数据文件未被覆盖");
        return false;
    }
    std::string stem = BackupName(clock());
    if (stem.ends_with(kTextExtension))
        stem.resize(stem.size() - kTextExtension.size());
    stem += kKeptMark;
    std::string target = folder + "/" + stem + std::string(kTextExtension);
    for (int suffix = 2; Exists(target); ++suffix)
        target = folder + "/" + stem + std::to_string(suffix) + std::string(kTextExtension);

    std::string reason;
    if (!WriteFileAtomically(target, old, reason)) {
        Message("无法保留旧数据文件 " + source + " 到 " + target + ": " + reason + "，数据文件未被覆盖");
        return false;
    }
    keepOldDataFile = false;
    return true;
}

DataFileStatus CSkedDoc::ParseDataFileKeepingRefused(const std::string& path, CDataFile::Contents& contents)
{
    const DataFileStatus status = ParseDataFile(path, *this, contents);
    // A working file refused here may be another term's timetable: it is
    // copied aside before the first write replaces it.
    if ((status == DataFileStatus::Mismatch || status == DataFileStatus::Unreadable) &&
        SameFile(path, DataFilePath()))
        keepOldDataFile = true;
    return status;
}

DataFileStatus CSkedDoc::ReadDataFile(const std::string& path)
{
    CDataFile::Contents contents;
    const DataFileStatus status = ParseDataFileKeepingRefused(path, contents);
    if (status == DataFileStatus::Read)
        ApplyLessons(*this, contents.lessons);
    return status;
}

DataFileStatus CSkedDoc::OpenDataFile(const std::string& path)
{
    CDataFile::Contents contents;
    const DataFileStatus status = ParseDataFileKeepingRefused(path, contents);
    if (status != DataFileStatus::Read)
        return status;  // the timetable stays as it was
    ClearAllLessons();
    ApplyLessons(*this, contents.lessons);
    RebuildTeacherTables();
    NoteUnsavedChange();  // the working "pkdata.txt" does not hold it yet
    return status;
}

bool CSkedDoc::SaveDataFile()
{
    const bool written = WriteDataFile(DataFilePath());
    const bool backedUp = WriteBackup();
    return written && backedUp;
}

bool CSkedDoc::WriteBackup()
{
    const std::string folder = programFolder + kBackupFolderName;
    // An existing folder is fine; any other failure shows when the write fails.
    (void)::mkdir(folder.c_str(), 0755);
    // Two saves within one second write the same name: the later replaces it.
    return WriteDataFile(folder + "/" + BackupName(clock()));
}
