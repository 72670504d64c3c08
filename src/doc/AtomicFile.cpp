#include "AtomicFile.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace sked {
namespace {

namespace fs = std::filesystem;

// mkstemp's random part: six characters of this alphabet.
constexpr std::string_view kRandomAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t kRandomLength = 6;
constexpr std::string_view kTemporaryMark = ".sked-";
// What exports made before: ".NAME.tmp-PID".
constexpr std::string_view kOldExportMark = ".tmp-";
// Tries at a new temporary name when a cleaner took the one just made.
constexpr int kCreateTries = 8;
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

bool IsOldExportName(std::string_view name)
{
    const size_t mark = name.rfind(kOldExportMark);
    if (!name.starts_with('.') || mark == std::string_view::npos || mark < 2)
        return false;
    const std::string_view pid = name.substr(mark + kOldExportMark.size());
    return !pid.empty() && pid.find_first_not_of("0123456789") == std::string_view::npos;
}

bool IsTemporaryName(std::string_view name)
{
    if (IsOldExportName(name))
        return true;
    if (!name.starts_with('.') || name.size() < kTemporaryMark.size() + kRandomLength + 1)
        return false;
    const std::string_view random = name.substr(name.size() - kRandomLength);
    const std::string_view mark = name.substr(name.size() - kRandomLength - kTemporaryMark.size(), kTemporaryMark.size());
    return mark == kTemporaryMark && random.find_first_not_of(kRandomAlphabet) == std::string_view::npos;
}

bool SameInode(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True when `path` still names the file open as `fd`.
bool StillNamed(int fd, const std::string& path)
{
    struct stat opened {}, named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && SameInode(opened, named);
}

// Removes the temporary file when no write holds it: a write locks its file
// from creation to publication, and a killed process's lock goes with it.
// The lock is held while the name is removed, and the name checked, so a
// write that just made a file of that name never loses it.
bool RemoveIfAbandoned(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    const bool removed = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                         StillNamed(fd, path) && ::unlink(path.c_str()) == 0;
    ::close(fd);
    return removed;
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

bool ResolveWriteTarget(const std::string& path, std::string& target, std::string& reason)
{
    fs::path resolved;
    if (!ResolveLinks(path, resolved)) {
        reason = Reason(errno);
        return false;
    }
    if (!resolved.has_filename() || resolved.filename() == "." || resolved.filename() == "..") {
        reason = Reason(EISDIR);
        return false;
    }
    // A folder that cannot be looked into keeps its name as given: the
    // write then fails with the system's reason for it.
    const fs::path folder = resolved.parent_path().empty() ? fs::path(".") : resolved.parent_path();
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(folder, error);
    target = ((error ? folder : canonical) / resolved.filename()).string();
    return true;
}

CTemporaryFile::CTemporaryFile(std::string target) : target(std::move(target)) {}

CTemporaryFile::~CTemporaryFile()
{
    if (fd >= 0)
        ::close(fd);
    if (!published && !path.empty())
        ::unlink(path.c_str());
}

bool CTemporaryFile::Create(std::string& reason)
{
    const fs::path file(target);
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    for (int tries = 0; tries < kCreateTries; ++tries) {
        std::string name = (folder / TemporaryNamePrefix(file.filename().string())).string() + "XXXXXX";
        // mkostemp creates with O_EXCL: never an existing file, never through a link.
        const int made = ::mkostemp(name.data(), O_CLOEXEC);
        if (made < 0) {
            const int error = errno;
            reason = (error == EACCES || error == EROFS || error == EPERM)
                         ? "文件夹 " + folder.string() + " 不能写入: " + Reason(error)
                         : Reason(error);
            return false;
        }
        // A cleaner that found the file before the lock was taken has removed it: make another.
        if (::flock(made, LOCK_EX | LOCK_NB) != 0 || !StillNamed(made, name)) {
            ::close(made);
            continue;
        }
        (void)::fchmod(made, ModeFor(file));
        fd = made;
        path = std::move(name);
        return true;
    }
    reason = Reason(EEXIST);
    return false;
}

bool CTemporaryFile::Publish(Existing existing, int& error)
{
    error = 0;
    if (fd < 0)
        error = EBADF;
    else if (::fsync(fd) != 0)
        error = errno;
    // Still open, so still locked: no cleaner can take the file before it has its name.
    else if (existing == Existing::Replace ? ::rename(path.c_str(), target.c_str()) != 0
                                           : ::link(path.c_str(), target.c_str()) != 0)
        error = errno;
    if (error != 0)
        return false;
    if (existing == Existing::Keep)
        ::unlink(path.c_str());  // the file has its own name now
    published = true;
    ::close(fd);  // the bytes are on disk already
    fd = -1;
    // Make the new name itself durable; a folder that cannot be synced is
    // no reason to call a complete write failed.
    const fs::path folder = fs::path(target).parent_path();
    SyncFolder(folder.empty() ? fs::path(".") : folder);
    return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& reason)
{
    std::string target;
    if (!ResolveWriteTarget(path, target, reason))
        return false;
    CTemporaryFile file(target);
    if (!file.Create(reason))
        return false;
    if (!WriteAll(file.Descriptor(), bytes)) {
        reason = Reason(errno);
        return false;
    }
    int error = 0;
    if (!file.Publish(CTemporaryFile::Existing::Replace, error)) {
        reason = Reason(error);
        return false;
    }
    return true;
}

int RemoveStaleTemporaryFiles(const std::string& folder)
{
    std::error_code error;
    int removed = 0;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (IsTemporaryName(name) && RemoveIfAbandoned(it->path().string()))
            ++removed;
    }
    return removed;
}

}  // namespace sked
