/*
 * Decides whether an output may be written at a path by comparing its write target with the files
 * that hold a school. Every check first resolves the path to the file a write would replace. It
 * then compares that target with each school file by canonical path and through
 * docfiles::SameFile. OutputRefusal adds name rules that hold for any school; DataFileRefusal
 * applies only the rules that keep workbooks.
 */
#include "OutputGuard.h"

#include <filesystem>
#include <vector>

#include "AtomicFile.h"
#include "DocFiles.h"
#include "SkedDoc.h"

namespace sked {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSchoolFile = "这是学校的排课工作簿或课表文件，不能用导出的文件替换";
constexpr const char* kWorkbook = "这是学校的排课工作簿，不能用课表文件替换";
constexpr const char* kBackupFolder = "这是学校的备份文件夹 pkdatabak，导出的文件不能放在其中";

// A path as the system finds it: links, "." and ".." resolved as far as
// the path exists.
fs::path Canonical(const std::string& path)
{
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(path, error);
    // When resolving fails, lexical normalisation still folds "." and ".." so that a comparison
    // can be made.
    return error ? fs::path(path).lexically_normal() : canonical;
}

// The folder itself counts: a file of its name would keep it from being made.
bool IsInside(const fs::path& file, const fs::path& folder)
{
    const fs::path relative = file.lexically_relative(folder);
    // Example: folder /s/pkdatabak and file /s/pkdatabak give ".", which counts as inside;
    // /s/other gives "../other", which does not.
    return !relative.empty() && *relative.begin() != "..";
}

bool IsWorkbookName(const fs::path& name)
{
    return name == CSkedDoc::kWorkbookName || name == CSkedDoc::kXlsxWorkbookName;
}

std::string SchoolRefusal(const fs::path& target, const CSkedDoc& school)
{
    const std::string folder = school.ProgramFolder();
    const std::vector<std::string> files = {school.WorkbookPath(), school.DataFilePath(),
                                            folder + CSkedDoc::kWorkbookName, folder + CSkedDoc::kXlsxWorkbookName};
    // Empty paths are skipped, so a school without a workbook path has nothing to match there.
    for (const std::string& file : files)
        if (!file.empty() && (Canonical(file) == target || docfiles::SameFile(target.string(), file)))
            return kSchoolFile;
    if (IsInside(target, Canonical(folder + CSkedDoc::kBackupFolderName)))
        return kBackupFolder;
    return "";
}

std::string AnySchoolRefusal(const fs::path& target)
{
    std::error_code error;
    // A workbook name is refused only where something exists, even a dangling link, since
    // symlink_status does not follow it. A data-file name is refused anywhere.
    if (target.filename() == CSkedDoc::kDataFileName ||
        (IsWorkbookName(target.filename()) && fs::exists(fs::symlink_status(target, error))))
        return kSchoolFile;
    // Walks every component of the parent path, so a folder of that name at any depth counts.
    for (const fs::path& part : target.parent_path())
        if (part == CSkedDoc::kBackupFolderName)
            return kBackupFolder;
    return "";
}

// The file a write of `path` would replace: a link's target, not the link.
fs::path WriteTarget(const std::string& path)
{
    std::string resolved, reason;
    // When ResolveWriteTarget fails, the path as given is canonicalised instead.
    return Canonical(ResolveWriteTarget(path, resolved, reason) ? resolved : path);
}

}  // namespace

std::string OutputRefusal(const std::string& path, const CSkedDoc* school)
{
    const fs::path target = WriteTarget(path);
    if (school != nullptr) {
        const std::string refusal = SchoolRefusal(target, *school);
        if (!refusal.empty())
            return refusal;
    }
    return AnySchoolRefusal(target);
}

std::string DataFileRefusal(const std::string& path, const CSkedDoc& school)
{
    const fs::path target = WriteTarget(path);
    const std::string folder = school.ProgramFolder();
    for (const std::string& file :
         {school.WorkbookPath(), folder + CSkedDoc::kWorkbookName, folder + CSkedDoc::kXlsxWorkbookName})
        if (!file.empty() && (Canonical(file) == target || docfiles::SameFile(target.string(), file)))
            return kWorkbook;
    std::error_code error;
    if (IsWorkbookName(target.filename()) && fs::exists(fs::symlink_status(target, error)))
        return kWorkbook;
    return "";
}

}  // namespace sked
