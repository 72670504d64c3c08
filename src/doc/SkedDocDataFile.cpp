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

// Damaged lines listed in one message; the rest are counted.
constexpr size_t kListedLines = 10;
// Bytes of a line shown: a line of garbage may be very long.
constexpr size_t kShownLineBytes = 120;

// A line of the file as a message shows it: control characters as "?", cut
// at a character boundary when it is long.
std::string Shown(std::string_view line)
{
    std::string text(line);
    if (line.size() > kShownLineBytes) {
        size_t end = kShownLineBytes;  // back to the start of the character cut, if one is
        while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80)
            --end;
        text = std::string(line.substr(0, end)) + "…";
    }
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return "“" + text + "”";
}

std::string DamagedLinesMessage(const std::string& path, const std::vector<DataFileLine>& lines)
{
    std::string text = "数据文件 " + path + " 中有 " + std::to_string(lines.size()) +
                       " 行无法读取，这些行的课没有读入:";
    for (size_t i = 0; i < lines.size() && i < kListedLines; ++i)
        text += "\n第 " + std::to_string(lines[i].number) + " 行: " + Shown(lines[i].text);
    if (lines.size() > kListedLines)
        text += "\n(另有 " + std::to_string(lines.size() - kListedLines) + " 行)";
    return text;
}

void ApplyLessons(CSchool& school, const std::vector<DataFileLesson>& lessons)
{
    for (const DataFileLesson& lesson : lessons) {
        CClassTable* table = school.ClassTable(lesson.grade, lesson.classIndex);
        if (!table)
            continue;
        school.SetCell(table->Cell(lesson.row, lesson.day), lesson.lesson, lesson.locked);
    }
}

}  // namespace

bool CSkedDoc::WriteDataFile(const std::string& path)
{
    std::string bytes;
    if (!CDataFile::Encode(school, bytes)) {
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

// Reads the file and says what went wrong (lesson lines that cannot be read
// included), except that a working file that is simply not there yet (a new
// school) is passed over in silence unless the user chose the file.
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
    contents = CDataFile::ParseBytes(bytes, school);
    const DataFileStatus status = StatusOf(contents.verdict);
    const std::string kept = working ? docfiles::kKeptBeforeFirstWrite : "";
    if (status == DataFileStatus::Mismatch)
        Message(contents.message);
    else if (status == DataFileStatus::NotText)
        Message("数据文件 " + path + " 无法作为文字读取: 第 " + std::to_string(contents.badLine) +
                " 行有既不是 GBK 也不是 UTF-8 的字节" + kept);
    else if (status == DataFileStatus::Unreadable)
        Message(path + " 不是排课数据文件: 第 " + std::to_string(contents.badLine) + " 行 " +
                Shown(contents.badText) + " 不是“年级名年级班数=班数”的形式" + kept);
    else if (!contents.damagedLines.empty())
        Message(DamagedLinesMessage(path, contents.damagedLines) + kept);
    if (working) {
        NoteWorkingFileRead(status, 0);
        // The next write would drop the lines left out: the file is kept first.
        if (status == DataFileStatus::Read && contents.LinesLeftOut())
            keepWorkingFile = true;
    }
    return status;
}

DataFileStatus CSkedDoc::ReadDataFile(const std::string& path)
{
    CDataFile::Contents contents;
    const DataFileStatus status = ReadAndReport(path, contents, false);
    if (status == DataFileStatus::Read)
        ApplyLessons(school, contents.lessons);
    return status;
}

DataFileStatus CSkedDoc::OpenDataFile(const std::string& path)
{
    CDataFile::Contents contents;
    const DataFileStatus status = ReadAndReport(path, contents, true);
    if (status != DataFileStatus::Read)
        return status;  // the timetable stays as it was
    school.ClearAllLessons();
    ApplyLessons(school, contents.lessons);
    school.RebuildTeacherTables();
    keepWorkingFile = true;  // the working "pkdata.txt" still holds the timetable replaced
    NoteUnsavedChange();
    history.Clear(false);
    NotifyEverything(true);
    return status;
}

void CSkedDoc::NewTimetable()
{
    school.ClearAllLessons();
    keepWorkingFile = true;
    NoteUnsavedChange();
    history.Clear(false);
    NotifyEverything(true);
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
