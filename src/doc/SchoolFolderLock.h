#pragma once

#include <chrono>
#include <string>

// The writer's lock of a school folder: an advisory lock (flock) on a small
// file in the folder, held for as long as the process may write the folder's
// "pkdata.txt". Every program that writes the folder takes it first, so two
// windows, or a window and sked-cli, never overwrite each other's work;
// readers do not take it. The kernel drops the lock when the process ends,
// however it ends, so a crash never leaves the folder locked. A process
// that cannot have the lock at all must not write: it may only read.
class CSchoolFolderLock {
public:
    static constexpr const char* kLockFileName = ".sked.lock";

    enum class Result {
        Locked,     // this process is now the folder's writer
        Busy,       // another process holds the lock (after waiting)
        Unlockable, // no lock can be had (a read-only folder without the lock file, a lock
                    // file we may neither write nor read): `problem` says why
    };

    CSchoolFolderLock() = default;
    ~CSchoolFolderLock();
    CSchoolFolderLock(const CSchoolFolderLock&) = delete;
    CSchoolFolderLock& operator=(const CSchoolFolderLock&) = delete;

    // Tries to take the lock of the folder, trying again until `wait` has
    // passed; a zero wait tries once.
    Result Acquire(const std::string& folder, std::chrono::milliseconds wait, std::string& problem);
    [[nodiscard]] bool Held() const { return fd >= 0; }
    void Release();

private:
    int fd = -1;
};
