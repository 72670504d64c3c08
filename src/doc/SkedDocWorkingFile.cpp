// The guards of the working "pkdata.txt": one writer per school folder, no
// write over a file that could not be read or over a school that was not
// read, and a copy of the stored timetable before the write that replaces it.

#include "SkedDoc.h"

#include "AtomicFile.h"
#include "DocFiles.h"
#include "SchoolFolderLock.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

namespace {

// A copy of the working file is named like a backup with this mark, so that
// a save in the same second cannot replace it.
constexpr std::string_view kKeptMark = "-旧";
constexpr std::string_view kTextExtension = ".txt";

// "; 等待 5 秒后放弃" after the reason of a busy folder, when there was a wait.
std::string WaitedText(std::chrono::milliseconds wait)
{
    if (wait.count() <= 0)
        return "";
    const long long ms = wait.count();
    return "; 等待 " + (ms % 1000 == 0 ? std::to_string(ms / 1000) + " 秒" : std::to_string(ms) + " 毫秒") + "后放弃";
}

bool Exists(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Called while this process holds the school folder. A write of
// "pkdata.txt" puts its temporary file beside the file it replaces, which
// for a linked "pkdata.txt" is in the folder of the link's target.
void RemoveStaleTemporaryFiles(const std::string& folder, const std::string& backups, const std::string& dataFile)
{
    sked::RemoveStaleTemporaryFiles(folder);
    sked::RemoveStaleTemporaryFiles(folder + backups);
    std::string target, reason;
    if (sked::ResolveWriteTarget(dataFile, target, reason)) {
        const std::string targetFolder = std::filesystem::path(target).parent_path().string();
        if (!docfiles::SameFile(targetFolder, folder))
            sked::RemoveStaleTemporaryFiles(targetFolder);
    }
}

}  // namespace

CSkedDoc::CSkedDoc() = default;
CSkedDoc::~CSkedDoc() = default;

std::string CSkedDoc::WorkingFileRefusal() const
{
    if (workbookFailed)
        return "排课工作簿没有读入，学校是空的；为保护 " + std::string(kDataFileName) + " 中的课表，不会写入它";
    if (!readOnlyReason.empty())
        return readOnlyReason;
    if (!unreadableWorkingFile.empty())
        return "这个文件存在但无法读取 (" + unreadableWorkingFile +
               ")，写入会覆盖其中的课表。请修正这个文件，或先用“另存为”把课表保存到别处";
    return "";
}

bool CSkedDoc::WorkingFileRefused() const
{
    return workingFileStatus == DataFileStatus::NotText ||
           (workingFileStatus == DataFileStatus::CannotOpen && !unreadableWorkingFile.empty());
}

void CSkedDoc::NoteWorkingFileRead(DataFileStatus status, int error)
{
    workingFileStatus = status;
    unreadableWorkingFile.clear();
    if (status == DataFileStatus::CannotOpen && error != ENOENT)
        unreadableWorkingFile = docfiles::Reason(error);
    // A working file refused here may be another term's timetable: it is
    // copied aside before the first write replaces it.
    if (status == DataFileStatus::Mismatch || status == DataFileStatus::Unreadable ||
        status == DataFileStatus::NotText)
        keepWorkingFile = true;
}

// Called before every write of the working file. A file that could not be
// read may have been fixed since: then it is kept like any file whose
// timetable is not on screen, and written over.
bool CSkedDoc::PrepareWorkingFileWrite()
{
    if (!unreadableWorkingFile.empty()) {
        std::string bytes;
        int error = 0;
        if (sked::ReadWholeFile(DataFilePath(), bytes, error) || error == ENOENT) {
            unreadableWorkingFile.clear();
            keepWorkingFile = error != ENOENT;
        } else {
            unreadableWorkingFile = docfiles::Reason(error);
        }
    }
    const std::string refusal = WorkingFileRefusal();
    if (!refusal.empty()) {
        Message("不写入数据文件 " + DataFilePath() + ": " + refusal);
        return false;
    }
    return !keepWorkingFile || KeepWorkingFileCopy();
}

// Copies the working "pkdata.txt" as it is into "pkdatabak" under a
// backup-style name that no existing file has.
bool CSkedDoc::KeepWorkingFileCopy()
{
    const std::string source = DataFilePath();
    std::string old;
    int error = 0;
    if (!sked::ReadWholeFile(source, old, error)) {
        if (error == ENOENT) {  // gone already: nothing left to keep
            keepWorkingFile = false;
            return true;
        }
        Message("无法保留旧数据文件 " + source + ": " + docfiles::Reason(error) + "，数据文件未被覆盖");
        return false;
    }

    const std::string folder = programFolder + kBackupFolderName;
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
        Message("无法保留旧数据文件 " + source + ": 不能建立文件夹 " + folder + ": " +
                docfiles::Reason(errno) + "，数据文件未被覆盖");
        return false;
    }
    std::string stem = docfiles::BackupName(clock());
    if (stem.ends_with(kTextExtension))
        stem.resize(stem.size() - kTextExtension.size());
    stem += kKeptMark;
    std::string target = folder + "/" + stem + std::string(kTextExtension);
    for (int suffix = 2; Exists(target); ++suffix)
        target = folder + "/" + stem + std::to_string(suffix) + std::string(kTextExtension);

    std::string reason;
    if (!sked::WriteFileAtomically(target, old, reason)) {
        Message("无法保留旧数据文件 " + source + " 到 " + target + ": " + reason + "，数据文件未被覆盖");
        return false;
    }
    keepWorkingFile = false;
    return true;
}

bool CSkedDoc::LockSchoolFolder(std::chrono::milliseconds wait, std::string& problem)
{
    folderLock = std::make_unique<CSchoolFolderLock>();
    std::string lockProblem;
    switch (folderLock->Acquire(programFolder, wait, lockProblem)) {
    case CSchoolFolderLock::Result::Busy:
        readOnlyReason = "学校文件夹 " + programFolder + " 正由另一个排课程序使用 (它在写入 " + kDataFileName +
                         ")，本程序只读";
        problem = readOnlyReason + WaitedText(wait);
        return false;
    case CSchoolFolderLock::Result::Unlockable:
        // Without the lock a write could cross another writer's: read only.
        readOnlyReason = "学校文件夹 " + programFolder + " 无法加写入锁 (" + lockProblem + ")，为免与另一个排课程序同时写入 " +
                         kDataFileName + "，本程序只读";
        problem = readOnlyReason;
        return false;
    case CSchoolFolderLock::Result::Locked:
        break;
    }
    RemoveStaleTemporaryFiles(programFolder, kBackupFolderName, DataFilePath());
    readOnlyReason.clear();
    return true;
}
