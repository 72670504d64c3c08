#include "XlsxOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace xlsx_output {
namespace {

namespace fs = std::filesystem;

std::string TemporaryNameFor(const std::string& path)
{
    const fs::path target(path);
    return (target.parent_path() / ("." + target.filename().string() + ".tmp-" + std::to_string(::getpid()))).string();
}

// Moves the finished file to its name: over an old one, or, when that must
// be kept, only if no file of that name is there at that moment (link fails
// then), so that a file made meanwhile is not replaced either.
bool Publish(const std::string& temporary, const std::string& path, Existing existing, std::string& error)
{
    const bool moved = existing == Existing::Replace ? std::rename(temporary.c_str(), path.c_str()) == 0
                                                     : ::link(temporary.c_str(), path.c_str()) == 0;
    const int reason = errno;
    if (existing == Existing::Refuse || !moved)
        ::unlink(temporary.c_str());
    if (moved)
        return true;
    error = reason == EEXIST ? "文件已经存在" : std::string(std::strerror(reason));
    return false;
}

}  // namespace

bool WriteWorkbook(const std::string& path, Existing existing,
                   const std::function<bool(lxw_workbook*, std::string&)>& fill, std::string& error)
{
    std::error_code ignored;
    if (existing == Existing::Refuse && fs::exists(fs::symlink_status(path, ignored))) {
        error = "文件已经存在";
        return false;
    }
    const std::string temporary = TemporaryNameFor(path);
    // Made here first, so that a folder that cannot be written is said in
    // the system's words (the library would print its own English line).
    const int made = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (made < 0) {
        error = "无法建立文件 (" + std::string(std::strerror(errno)) + ")";
        return false;
    }
    ::close(made);
    lxw_workbook* book = workbook_new(temporary.c_str());
    if (book == nullptr) {
        ::unlink(temporary.c_str());
        error = "内存不足";
        return false;
    }
    if (!fill(book, error)) {
        workbook_close(book);
        ::unlink(temporary.c_str());
        return false;
    }
    errno = 0;
    const lxw_error written = workbook_close(book);
    if (written != LXW_NO_ERROR) {
        error = written == LXW_ERROR_CREATING_XLSX_FILE && errno != 0
                    ? "无法建立文件 (" + std::string(std::strerror(errno)) + ")"
                    : std::string("写入失败 (") + lxw_strerror(written) + ")";
        ::unlink(temporary.c_str());
        return false;
    }
    return Publish(temporary, path, existing, error);
}

}  // namespace xlsx_output
