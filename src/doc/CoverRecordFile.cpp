/*
 * Loads and saves the school's cover record, copying the old file into the backup folder before it
 * is replaced. Read sets the flags that Write checks: refusal blocks every write, keepBeforeWrite
 * asks for one copy before the first write, and damaged forces that copy and marks its name. The
 * copy holds the bytes still on disk, not the record in memory.
 */
#include "CoverRecordFile.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

#include "AtomicFile.h"
#include "DocFiles.h"
#include "SkedDoc.h"

namespace {

bool Exists(const std::string& path)
{
    struct stat info {};
    // lstat rather than stat, so a link, even a dangling one, counts as a taken name and is never
    // picked as a backup target.
    return ::lstat(path.c_str(), &info) == 0;
}

// "调代课(26年09月03日-08时15分00秒).txt", with "-旧" for a damaged file.
std::string KeptName(std::time_t now, bool damaged)
{
    std::string name = docfiles::BackupName(now);  // "pkdata(…).txt"
    name.replace(0, std::string("pkdata").size(), "调代课");
    // The extension comes off so that KeepOldFile can put a number between the name and ".txt"
    // when the name is taken.
    name.resize(name.size() - std::string(".txt").size());
    return name + (damaged ? "-旧" : "");
}

}  // namespace

std::vector<std::string> CCoverRecordFile::Read(const std::string& schoolFolder, const CSchool& school,
                                                const CTermCalendar& calendar)
{
    Forget();
    folder = schoolFolder;
    std::string bytes;
    int error = 0;
    if (!sked::ReadWholeFile(Path(), bytes, error)) {
        if (error == ENOENT)
            return {};
        refusal = docfiles::Reason(error);
        return {"无法读取调代课记录 " + Path() + ": " + refusal + "。在修正这个文件之前，不会写入它。"};
    }
    keepBeforeWrite = true;
    coverfile::ReadResult result = coverfile::Parse(bytes, school, calendar);
    record = std::move(result.record);
    if (result.problems.empty())
        return {};
    // damaged makes the first write keep a "-旧" copy even when today already has one.
    damaged = true;
    std::string text =
        "调代课记录 " + Path() + " 有 " + std::to_string(result.problems.size()) + " 行无法读取，已略过:";
    for (const coverfile::LineProblem& problem : result.problems)
        text += "\n" + coverfile::ProblemText(problem);
    return {text + docfiles::kKeptBeforeFirstWrite};
}

void CCoverRecordFile::Forget()
{
    record.Clear();
    folder.clear();
    refusal.clear();
    keepBeforeWrite = false;
    damaged = false;
}

bool CCoverRecordFile::KeptToday(std::time_t now) const
{
    const std::string name = KeptName(now, false);
    const std::string day = name.substr(0, name.find("日-") + std::string("日-").size());  // "调代课(26年09月03日-"
    std::error_code error;
    // With the error_code form, a missing or unreadable backup folder gives an empty loop, so
    // nothing counts as kept; damaged copies share the prefix and count too.
    for (const auto& entry : std::filesystem::directory_iterator(folder + CSkedDoc::kBackupFolderName, error))
        if (entry.path().filename().string().starts_with(day))
            return true;
    return false;
}

bool CCoverRecordFile::KeepOldFile(std::time_t now, std::string& problem)
{
    std::string old;
    int error = 0;
    if (!sked::ReadWholeFile(Path(), old, error)) {
        if (error == ENOENT)
            return true;  // gone meanwhile: nothing to keep
        problem = "无法保留旧的调代课记录: " + docfiles::Reason(error);
        return false;
    }
    const std::string backups = folder + CSkedDoc::kBackupFolderName;
    if (::mkdir(backups.c_str(), 0755) != 0 && errno != EEXIST) {
        problem = "无法保留旧的调代课记录: 不能建立文件夹 " + backups + ": " + docfiles::Reason(errno);
        return false;
    }
    const std::string stem = backups + "/" + KeptName(now, damaged);
    std::string target = stem + ".txt";
    // Copies made within the same second get stem2.txt, stem3.txt and so on.
    for (int suffix = 2; Exists(target); ++suffix)
        target = stem + std::to_string(suffix) + ".txt";
    std::string reason;
    if (!sked::WriteFileAtomically(target, old, reason)) {
        problem = "无法保留旧的调代课记录到 " + target + ": " + reason;
        return false;
    }
    return true;
}

bool CCoverRecordFile::Write(const CSchool& school, const CTermCalendar& calendar, std::time_t now,
                             std::string& problem)
{
    if (folder.empty()) {
        problem = "学校没有读入，不写入调代课记录";
        return false;
    }
    if (!refusal.empty()) {
        problem = "不写入调代课记录 " + Path() + ": 这个文件存在但无法读取 (" + refusal + ")";
        return false;
    }
    // A damaged file is kept whole; a sound one once a day, which keeps every
    // day's record without a copy for each command of the day.
    if (keepBeforeWrite && (damaged || !KeptToday(now)) && !KeepOldFile(now, problem))
        return false;
    // Cleared even when no copy was needed, so no later write copies again until the next Read,
    // even past midnight.
    keepBeforeWrite = false;
    std::string reason;
    if (!sked::WriteFileAtomically(Path(), coverfile::Format(record, school, calendar), reason)) {
        problem = "无法写入调代课记录 " + Path() + ": " + reason;
        return false;
    }
    damaged = false;
    return true;
}
