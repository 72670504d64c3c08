#include "PublishFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "AtomicFile.h"
#include "OutputGuard.h"
#include "SkedDoc.h"

namespace fs = std::filesystem;

namespace sked {

namespace {

// The names a publication writes: "index.html", the marker, and the pages
// and calendars of its timetables ("c1-3.html", "t12.ics").
bool IsPublishedName(const std::string& name)
{
    if (name == "index.html" || name == kPublishMarker)
        return true;
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot < 2 || (name[0] != 'c' && name[0] != 't'))
        return false;
    const std::string extension = name.substr(dot);
    if (extension != ".html" && extension != ".ics")
        return false;
    return name.find_first_not_of("0123456789-", 1) == dot;
}

// Why the existing folder may not be replaced, or "".
std::string ContentRefusal(const fs::path& folder)
{
    std::error_code error;
    if (!fs::is_directory(folder, error))
        return "这不是一个文件夹";
    if (fs::is_empty(folder, error))
        return error ? error.message() : "";
    const bool published = fs::is_regular_file(fs::symlink_status(folder / kPublishMarker, error));
    if (!published)
        return "文件夹里已有别的文件，请选一个空的或新的文件夹，或者以前发布网页的文件夹";
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!IsPublishedName(name) || !entry.is_regular_file(error) || entry.is_symlink(error))
            return "文件夹里有不是发布网页写的 " + name + "，请把它移走或选别的文件夹";
    }
    return error ? error.message() : "";
}

// The school's folder is the folder itself or inside it: replacing the
// folder would take the school with it.
bool HoldsSchool(const fs::path& target, const CSkedDoc* school)
{
    if (school == nullptr || school->ProgramFolder().empty())
        return false;
    std::error_code error;
    const fs::path folder = fs::weakly_canonical(school->ProgramFolder(), error);
    const fs::path relative = folder.lexically_relative(target);
    return !relative.empty() && *relative.begin() != "..";
}

// Folders of publications killed before they were put in place (or of an
// earlier publication left while it was being removed): removed, unless a
// running publication holds its lock on them.
void RemoveStalePublications(const fs::path& parent, const std::string& prefix)
{
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(parent, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix) || entry.is_symlink(error) || !entry.is_directory(error))
            continue;
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            fs::remove_all(entry.path(), error);
        ::close(fd);
    }
}

// Removes `folder`, the earlier publication moved out of the way, in a
// process of its own that may outlive this one: unlinking the ten thousand
// files of a large school takes tens of seconds on a disk that discards
// freed blocks at once, and the new publication is already in place. The
// remover (rm, which the system always has) inherits the folder's lock and
// holds it until it ends, so that a publication starting meanwhile leaves
// the folder alone; one killed on the way leaves a stale folder that the
// next publication removes. Where no process can be started, the folder is
// removed here.
void RemoveReplaced(const std::string& folder)
{
    // Not closed on exec: the lock goes with the descriptor into rm.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    const int nowhere = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    pid_t child = -1;
    if (fd >= 0 && nowhere >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        child = ::fork();
    if (child == 0) {
        // Only calls that are safe after a fork until rm runs; the middle
        // process ends at once, so that rm belongs to no one of ours.
        if (::fork() == 0) {
            ::setsid();
            // rm keeps the lock and nothing else of ours: no pipe a caller
            // reads to its end stays open.
            const int lock = ::fcntl(fd, F_DUPFD, 10);
            if (lock < 0)
                ::_exit(0);  // left to the next publication
            ::dup2(nowhere, STDIN_FILENO);
            ::dup2(nowhere, STDOUT_FILENO);
            ::dup2(nowhere, STDERR_FILENO);
            if (lock > 3)
                ::close_range(3, static_cast<unsigned>(lock) - 1, 0);
            ::close_range(static_cast<unsigned>(lock) + 1, ~0U, 0);
            ::execl("/bin/rm", "rm", "-rf", "--", folder.c_str(), static_cast<char*>(nullptr));
        }
        ::_exit(0);
    }
    int status = 0;
    while (child > 0 && ::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (nowhere >= 0)
        ::close(nowhere);
    if (fd >= 0)
        ::close(fd);
    if (child < 0) {
        std::error_code error;
        fs::remove_all(folder, error);
    }
}

}  // namespace

std::string PublishRefusal(const std::string& folder, const CSkedDoc* school, std::string& target)
{
    if (folder.empty())
        return "没有选文件夹";
    std::string reason;
    if (!ResolveWriteTarget(folder, target, reason))
        return reason;
    std::error_code error;
    target = fs::weakly_canonical(fs::path(target), error).lexically_normal().string();
    while (target.size() > 1 && target.back() == '/')
        target.pop_back();
    if (const std::string refusal = OutputRefusal((fs::path(target) / "index.html").string(), school); !refusal.empty())
        return refusal;
    if (HoldsSchool(target, school) || target == "/")
        return "这是学校的文件夹或包含它，请选一个空的或新的文件夹";
    if (!fs::exists(fs::symlink_status(target, error)))
        return "";
    return ContentRefusal(target);
}

CPublishFolder::CPublishFolder(std::string targetFolder) : target(std::move(targetFolder)) {}

CPublishFolder::~CPublishFolder()
{
    if (!path.empty() && !placed) {
        std::error_code error;
        fs::remove_all(path, error);
    }
    if (lockFd >= 0)
        ::close(lockFd);
}

bool CPublishFolder::Create(std::string& reason)
{
    const fs::path folder(target);
    std::error_code error;
    fs::create_directories(folder.parent_path(), error);
    const std::string prefix = "." + folder.filename().string() + ".publishing-";
    RemoveStalePublications(folder.parent_path(), prefix);
    std::string name = (folder.parent_path() / (prefix + "XXXXXX")).string();
    if (::mkdtemp(name.data()) == nullptr) {
        reason = "不能在 " + folder.parent_path().string() + " 中建立临时文件夹: " + std::strerror(errno);
        return false;
    }
    path = name;
    // Held until this publication ends, so that no other takes it for a stale one.
    lockFd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lockFd >= 0)
        ::flock(lockFd, LOCK_EX);
    // Readable by a web server, as a published folder should be.
    ::chmod(path.c_str(), 0755);
    return true;
}

bool CPublishFolder::Write(const std::string& name, std::string_view bytes, std::string& reason)
{
    const std::string file = path + "/" + name;
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    bool written = fd >= 0;
    while (written && !bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR)
            continue;
        written = put > 0;
        if (written)
            bytes.remove_prefix(static_cast<size_t>(put));
    }
    int error = written ? 0 : errno;
    if (fd >= 0 && ::close(fd) != 0 && written) {
        error = errno;
        written = false;
    }
    if (!written)
        reason = "不能写入 " + file + ": " + std::strerror(error);
    return written;
}

bool CPublishFolder::PutInPlace(std::string& reason)
{
    if (!Write(std::string(kPublishMarker), "sked publish\n", reason))
        return false;
    // Every file on disk before the folder takes the target's name.
    const int folderFd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0 || ::syncfs(folderFd) != 0) {
        reason = "不能写入 " + path + ": " + std::strerror(errno);
        if (folderFd >= 0)
            ::close(folderFd);
        return false;
    }
    ::close(folderFd);
    return Swap(reason);
}

// An existing target (empty, or an earlier publication) is exchanged with
// the new folder in one step; then the old one, now under the temporary
// name, is removed. Where the file system cannot exchange, the old folder
// steps aside first: for that moment there is no folder at the target.
bool CPublishFolder::Swap(std::string& reason)
{
    std::error_code error;
    const bool exists = fs::exists(fs::symlink_status(target, error));
    if (!exists) {
        if (::rename(path.c_str(), target.c_str()) != 0) {
            reason = "不能建立 " + target + ": " + std::strerror(errno);
            return false;
        }
        placed = true;
        return true;
    }
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) != 0) {
        const std::string aside = path + "-old";
        if (::rename(target.c_str(), aside.c_str()) != 0) {
            reason = "不能替换 " + target + ": " + std::strerror(errno);
            return false;
        }
        if (::rename(path.c_str(), target.c_str()) != 0) {
            reason = "不能替换 " + target + ": " + std::strerror(errno);
            ::rename(aside.c_str(), target.c_str());
            return false;
        }
        placed = true;
        RemoveReplaced(aside);
        return true;
    }
    placed = true;
    RemoveReplaced(path);  // the earlier publication, now under the temporary name
    return true;
}

}  // namespace sked
