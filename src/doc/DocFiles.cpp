/*
 * Helpers the document's file code shares for comparing paths, wording errno values and naming
 * backups.
 */
#include "DocFiles.h"

#include "AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace docfiles {

namespace fs = std::filesystem;

bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code error;
    if (fs::equivalent(a, b, error))
        return true;
    // Reached when equivalent fails or finds two files, such as for a path not yet created; the
    // spelled paths are then compared.
    return fs::path(a).lexically_normal() == fs::path(b).lexically_normal();
}

std::string Reason(int error)
{
    // The two refusals of ReadWholeFile that are no failure of the system.
    if (error == ENODEV)
        return "不是普通文件 (是管道、设备或套接字)";
    if (error == EFBIG)
        return "文件太大 (超过 " + std::to_string(sked::kMaxReadBytes >> 20) + " MB)";
    return std::strerror(error);
}

std::string BackupName(std::time_t when)
{
    std::tm local {};
    localtime_r(&when, &local);
    char name[128];
    // strftime returns 0 when the text does not fit, giving an empty name.
    const size_t length = std::strftime(name, sizeof name, "pkdata(%y年%m月%d日-%H时%M分%S秒).txt", &local);
    return std::string(name, length);
}

}  // namespace docfiles
