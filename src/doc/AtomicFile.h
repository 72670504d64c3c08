#pragma once

#include <string>
#include <string_view>

// Whole-file reads and crash-safe writes for the program's data files.
namespace sked {

// Reads the file's bytes; false with errno in `error` when it cannot.
bool ReadWholeFile(const std::string& path, std::string& bytes, int& error);

// Writes the bytes to a temporary file in the target's folder, puts them on
// disk and renames the file over the target: a crash or a full disk leaves
// either the old file or the new one, never a truncated one. On failure the
// temporary file is removed and `reason` says why.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& reason);

}  // namespace sked
