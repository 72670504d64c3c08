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

// Writes the bytes to a temporary file in the target's folder, puts them on
// disk and renames the file over the target: a crash or a full disk leaves
// either the old file or the new one, never a truncated one. A symbolic link
// stays a link: the file it points to is the one replaced. The new file keeps
// the old one's permissions, but always lets its owner read and write it. On
// failure the temporary file is removed and `reason` says why.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& reason);

// Removes the temporary files that writes interrupted by a crash or a power
// cut left in the folder: only names of the form WriteFileAtomically makes.
// Call it only while no other process may be writing there. Returns how many
// were removed.
int RemoveStaleTemporaryFiles(const std::string& folder);

// The name of the temporary file a write of `fileName` uses, less the six
// random characters at its end; tests make stale ones with it.
[[nodiscard]] std::string TemporaryNamePrefix(const std::string& fileName);

}  // namespace sked
