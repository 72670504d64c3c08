#include "SchoolFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {
constexpr std::chrono::milliseconds kRetryInterval{50};

// The lock file opened for writing, made when missing. A lock file that
// another user made (and so may not be written by us), or a directory of
// that name, is opened for reading instead: flock takes any descriptor, and
// a lock on it excludes the other user's writer as well as ours. Returns
// -1 with `error` set to why it could not be opened for writing.
int OpenLockFile(const std::string& path, int& error)
{
    const int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (file >= 0)
        return file;
    error = errno;
    // Non-blocking, so that a pipe of that name cannot hold the program up.
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}
}  // namespace

CSchoolFolderLock::~CSchoolFolderLock()
{
    Release();
}

void CSchoolFolderLock::Release()
{
    if (fd >= 0)
        ::close(fd);  // closing the only descriptor drops the flock
    fd = -1;
}

CSchoolFolderLock::Result CSchoolFolderLock::Acquire(const std::string& folder, std::chrono::milliseconds wait,
                                                     std::string& problem)
{
    Release();
    std::string path = folder;
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += kLockFileName;
    int openError = 0;
    const int file = OpenLockFile(path, openError);
    if (file < 0) {
        problem = "无法打开锁文件 " + path + ": " + std::strerror(openError);
        return Result::Unlockable;
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(file, LOCK_EX | LOCK_NB) == 0) {
            fd = file;
            return Result::Locked;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            problem = "无法锁定 " + path + ": " + std::strerror(errno);
            ::close(file);
            return Result::Unlockable;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::close(file);
            return Result::Busy;
        }
        std::this_thread::sleep_for(kRetryInterval);
    }
}
