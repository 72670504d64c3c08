#include "SchoolFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {
constexpr std::chrono::milliseconds kRetryInterval{50};
}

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
    const int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0) {
        problem = "无法建立锁文件 " + path + ": " + std::strerror(errno);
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
