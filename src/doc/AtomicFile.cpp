#include "AtomicFile.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace sked {
namespace {

namespace fs = std::filesystem;

// mkstemp's random part: six characters of this alphabet.
constexpr std::string_view kRandomAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t kRandomLength = 6;
constexpr std::string_view kTemporaryMark = ".sked-";
// Links followed before a path is taken for a loop, as the kernel does.
constexpr int kMaxLinks = 40;

std::string Reason(int error)
{
    return std::strerror(error);
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            if (put == 0)
                errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(put));
    }
    return true;
}

// The file a write of `path` must replace: the path itself, or, when it is
// a symbolic link, what the chain of links ends in (which may not exist
// yet). False with errno set on a loop or an unreadable link.
bool ResolveLinks(const std::string& path, fs::path& target)
{
    target = path;
    for (int followed = 0;; ++followed) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return true;  // a file, a folder, or nothing yet: write there
        if (followed == kMaxLinks) {
            errno = ELOOP;
            return false;
        }
        char link[PATH_MAX];
        const ssize_t length = ::readlink(target.c_str(), link, sizeof link - 1);
        if (length < 0)
            return false;
        const fs::path next(std::string(link, static_cast<size_t>(length)));
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
}

// The permissions of the replaced file with the owner's read and write
// added, so that no write leaves a file its owner cannot read back.
mode_t ModeFor(const fs::path& target)
{
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        return (old.st_mode & 07777) | S_IRUSR | S_IWUSR;
    return 0644;
}

bool IsTemporaryName(std::string_view name)
{
    if (!name.starts_with('.') || name.size() < kTemporaryMark.size() + kRandomLength + 1)
        return false;
    const std::string_view random = name.substr(name.size() - kRandomLength);
    const std::string_view mark = name.substr(name.size() - kRandomLength - kTemporaryMark.size(), kTemporaryMark.size());
    return mark == kTemporaryMark && random.find_first_not_of(kRandomAlphabet) == std::string_view::npos;
}

void SyncFolder(const fs::path& folder)
{
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        (void)::fsync(folderFd);
        ::close(folderFd);
    }
}

}  // namespace

std::string TemporaryNamePrefix(const std::string& fileName)
{
    return "." + fileName + std::string(kTemporaryMark);
}

bool ReadWholeFile(const std::string& path, std::string& bytes, int& error)
{
    // Non-blocking, so that opening a FIFO returns at once instead of
    // waiting for a writer; the type is then checked on what was opened.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = errno;
        return false;
    }
    struct stat info {};
    error = ::fstat(fd, &info) != 0      ? errno
            : S_ISDIR(info.st_mode)      ? EISDIR
            : !S_ISREG(info.st_mode)     ? ENODEV
            : static_cast<std::uintmax_t>(info.st_size) > kMaxReadBytes ? EFBIG
                                         : 0;
    if (error != 0) {
        ::close(fd);
        return false;
    }
    bytes.reserve(bytes.size() + static_cast<size_t>(info.st_size));
    const size_t start = bytes.size();
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = errno;
            ::close(fd);
            return false;
        }
        if (got == 0)
            break;
        bytes.append(buffer, static_cast<size_t>(got));
        // A file that grows while it is read is bounded all the same.
        if (bytes.size() - start > kMaxReadBytes) {
            error = EFBIG;
            ::close(fd);
            return false;
        }
    }
    ::close(fd);
    return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& reason)
{
    fs::path target;
    if (!ResolveLinks(path, target)) {
        reason = Reason(errno);
        return false;
    }
    if (!target.has_filename()) {
        reason = Reason(EISDIR);
        return false;
    }
    fs::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    std::string temp = (folder / TemporaryNamePrefix(target.filename().string())).string() + "XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        const int error = errno;
        reason = (error == EACCES || error == EROFS || error == EPERM)
                     ? "文件夹 " + folder.string() + " 不能写入: " + Reason(error)
                     : Reason(error);
        return false;
    }
    (void)::fchmod(fd, ModeFor(target));

    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        reason = Reason(error);
        return false;
    }
    // Make the rename itself durable; a folder that cannot be synced is no
    // reason to call a complete write failed.
    SyncFolder(folder);
    return true;
}

int RemoveStaleTemporaryFiles(const std::string& folder)
{
    std::error_code error;
    int removed = 0;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (IsTemporaryName(name) && it->symlink_status(error).type() == fs::file_type::regular &&
            fs::remove(it->path(), error))
            ++removed;
    }
    return removed;
}

}  // namespace sked
