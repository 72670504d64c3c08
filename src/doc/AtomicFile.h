#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Whole-file reads and crash-safe writes for the program's data files.
namespace sked {

// Far beyond the data file of the largest school (about 2 MB).
inline constexpr std::size_t kMaxReadBytes = std::size_t{64} << 20;

// Reads the file's bytes; false with errno in `error` when it cannot. Only a
// regular file is read, and never more than kMaxReadBytes: a folder gives
// EISDIR, anything else that is not a regular file (a FIFO, which would wait
// for a writer, a device such as /dev/zero, which never ends) ENODEV, and a
// bigger file EFBIG.
bool ReadWholeFile(const std::string& path, std::string& bytes, int& error);

// The file a write of `path` replaces: the path itself or, when it is a
// symbolic link, what its chain of links ends in (which may not exist yet),
// as an absolute path with "." and ".." and the links of its folders
// resolved. False with `reason` on a loop of links or an unreadable link.
[[nodiscard]] bool ResolveWriteTarget(const std::string& path, std::string& target, std::string& reason);

// The file a write puts together before it takes its target's name: in the
// target's folder (so that the rename cannot cross file systems), under a
// random name of the form RemoveStaleTemporaryFiles knows, made anew
// (never an existing file, never through a link) and locked for as long as
// it is open, so that no other process takes it for a crashed write's.
// Removed again unless it was published.
class CTemporaryFile {
public:
    // `target` is the file it will become, links already followed.
    explicit CTemporaryFile(std::string target);
    ~CTemporaryFile();
    CTemporaryFile(const CTemporaryFile&) = delete;
    CTemporaryFile& operator=(const CTemporaryFile&) = delete;

    // Makes the file, with the permissions of the file it replaces (and
    // always read and write for its owner) or 0644. False with `reason`.
    [[nodiscard]] bool Create(std::string& reason);
    [[nodiscard]] int Descriptor() const { return fd; }
    [[nodiscard]] const std::string& Path() const { return path; }

    enum class Existing { Replace, Keep };
    // Puts the bytes written on disk and gives the file the target's name:
    // over a file there (Replace), or only while no file has that name
    // (Keep: EEXIST then, and a file made meanwhile is not replaced
    // either). False with errno in `error`; the target is then untouched.
    [[nodiscard]] bool Publish(Existing existing, int& error);

private:
    std::string target;
    std::string path;
    int fd = -1;
    bool published = false;
};

// Writes the bytes to a temporary file in the target's folder, puts them on
// disk and renames the file over the target: a crash or a full disk leaves
// either the old file or the new one, never a truncated one. A symbolic link
// stays a link: the file it points to is the one replaced. The new file keeps
// the old one's permissions, but always lets its owner read and write it. On
// failure the temporary file is removed and `reason` says why.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& reason);

// Removes the temporary files that writes of this program left in the
// folder when they were killed or cut off by a power cut: only names of the
// forms CTemporaryFile makes (and ".NAME.tmp-PID", which exports used to
// make), only regular files, and only those no running write holds. Safe
// to call at any time. Returns how many were removed.
int RemoveStaleTemporaryFiles(const std::string& folder);

// The name of the temporary file a write of `fileName` uses, less the six
// random characters at its end; tests make stale ones with it.
[[nodiscard]] std::string TemporaryNamePrefix(const std::string& fileName);

}  // namespace sked
