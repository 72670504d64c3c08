#include "XlsxOutput.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include "AtomicFile.h"
#include "IsolatedXlsReader.h"

namespace xlsx_output {
namespace {

namespace fs = std::filesystem;

std::string SystemReason(int error)
{
    return std::strerror(error);
}

// The child's messages through the pipe: any number of progress positions
// (the mark and four bytes), then the end: kDone, or kFailed and the
// message; a child that died sends no end.
constexpr char kPosition = 'P';
constexpr char kDone = 'Y';
constexpr char kFailed = 'N';
constexpr size_t kPositionSize = 1 + sizeof(std::int32_t);

void SendAll(int fd, const std::string& text);

// The child's side of the caller's progress bar.
class CPipeProgress : public IProgressSink {
public:
    explicit CPipeProgress(int fd) : fd(fd) {}
    void StepProgress() override { SetProgress(position + 1); }
    void SetProgress(int newPosition) override
    {
        position = newPosition;
        std::string message(kPositionSize, kPosition);
        const auto value = static_cast<std::int32_t>(newPosition);
        std::memcpy(message.data() + 1, &value, sizeof value);
        SendAll(fd, message);
    }

private:
    int fd;
    int position = 0;
};

// The library writes every part of the file uncompressed into a temporary
// file of its own before it zips it: some 18 MB for the largest school's
// export of 1.8 MB. In shared memory, when it has room to spare, they never
// reach the disk; elsewhere they go to the system's temporary folder.
constexpr const char* kSharedMemory = "/dev/shm";
constexpr unsigned long long kSharedMemoryRoom = 256ULL << 20;

char* PartsFolder()
{
    static char folder[] = "/dev/shm";  // the library takes a char*
    struct statvfs space {};
    if (::statvfs(kSharedMemory, &space) != 0 || ::access(kSharedMemory, W_OK | X_OK) != 0)
        return nullptr;
    const unsigned long long room = static_cast<unsigned long long>(space.f_bavail) * space.f_frsize;
    return room >= kSharedMemoryRoom ? folder : nullptr;
}

// The library's whole job, on the temporary file: false with `error` in
// our words.
bool FillAndClose(const std::string& file, const Fill& fill, IProgressSink& progress, std::string& error)
{
    lxw_workbook_options options{};
    options.tmpdir = PartsFolder();
    lxw_workbook* book = workbook_new_opt(file.c_str(), &options);
    if (book == nullptr) {
        error = "内存不足";
        return false;
    }
    if (!fill(book, progress, error)) {
        workbook_close(book);
        return false;
    }
    errno = 0;
    const lxw_error written = workbook_close(book);
    const int reason = errno;
    if (written == LXW_NO_ERROR)
        return true;
    // The failures of the file system say their reason in errno (a full
    // disk, a file too large); the library's text only names its step.
    const bool system = reason != 0 && (written == LXW_ERROR_CREATING_TMPFILE || written == LXW_ERROR_READING_TMPFILE ||
                                        written == LXW_ERROR_ZIP_FILE_OPERATION);
    if (written == LXW_ERROR_CREATING_XLSX_FILE && reason != 0)
        error = "无法建立文件 (" + SystemReason(reason) + ")";
    else
        error = "写入失败 (" + (system ? SystemReason(reason) : std::string(lxw_strerror(written))) + ")";
    return false;
}

void SendAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return;
        done += static_cast<size_t>(put);
    }
}

// Never returns: _exit skips the handlers and destructors of the program
// that forked, and no exception may climb back into its code.
[[noreturn]] void RunChild(int writeEnd, int fileFd, const std::string& file, const Fill& fill)
{
    DetachChild();
    // The temporary file as it is open, whatever its name points to now.
    const std::string opened = "/proc/self/fd/" + std::to_string(fileFd);
    std::string report(1, kFailed);
    try {
        std::string error;
        CPipeProgress progress(writeEnd);
        if (FillAndClose(::access(opened.c_str(), W_OK) == 0 ? opened : file, fill, progress, error))
            report[0] = kDone;
        else
            report += error;
    } catch (...) {
        report = std::string(1, kFailed) + "内存不足";
    }
    SendAll(writeEnd, report);
    ::_exit(0);
}

// Reads the child's messages until the pipe closes: the positions go to
// `progress` as they come; returns the end (kDone, or kFailed and the
// message; empty when the child died first).
std::string ReadReport(int fd, IProgressSink* progress)
{
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return !text.empty() && text[0] == kPosition ? std::string() : text;
        text.append(buffer, static_cast<size_t>(got));
        while (text.size() >= kPositionSize && text[0] == kPosition) {
            std::int32_t position = 0;
            std::memcpy(&position, text.data() + 1, sizeof position);
            text.erase(0, kPositionSize);
            if (progress)
                progress->SetProgress(position);
        }
    }
}

// Writes the workbook into the temporary file in a child process whose
// standard streams go nowhere. The child's message comes back through a
// pipe.
bool WriteInChild(const sked::CTemporaryFile& file, const Fill& fill, IProgressSink* progress, std::string& error)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        error = "无法启动写入进程 (" + SystemReason(errno) + ")";
        return false;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        RunChild(ends[1], file.Descriptor(), file.Path(), fill);
    }
    ::close(ends[1]);
    if (child < 0) {
        error = "无法启动写入进程 (" + SystemReason(errno) + ")";
        ::close(ends[0]);
        return false;
    }
    const std::string report = ReadReport(ends[0], progress);
    ::close(ends[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (report.size() == 1 && report[0] == kDone)
        return true;
    error = report.size() > 1 && report[0] == kFailed ? report.substr(1) : "写入失败 (写入进程意外结束)";
    return false;
}

}  // namespace

bool WriteWorkbook(const std::string& path, Existing existing, const Fill& fill, std::string& error,
                   IProgressSink* progress)
{
    std::error_code ignored;
    if (existing == Existing::Refuse && fs::exists(fs::symlink_status(path, ignored))) {
        error = "文件已经存在";
        return false;
    }
    std::string target;
    if (!sked::ResolveWriteTarget(path, target, error))
        return false;
    sked::RemoveStaleTemporaryFiles(fs::path(target).parent_path().string());
    sked::CTemporaryFile file(target);
    std::string reason;
    if (!file.Create(reason)) {
        error = "无法建立文件 (" + reason + ")";
        return false;
    }
    if (!WriteInChild(file, fill, progress, error))
        return false;
    int failure = 0;
    if (file.Publish(existing == Existing::Replace ? sked::CTemporaryFile::Existing::Replace
                                                   : sked::CTemporaryFile::Existing::Keep,
                     failure))
        return true;
    error = failure == EEXIST ? "文件已经存在" : SystemReason(failure);
    return false;
}

}  // namespace xlsx_output
