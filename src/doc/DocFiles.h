#pragma once

#include <ctime>
#include <string>

// What the document's file code shares: comparing paths, naming backups,
// the system's reasons, and the sentences that end its messages.
namespace docfiles {

inline constexpr const char* kNotWrittenUntilFixed =
    "\n为保护其中的课表，在修正这个文件或用“另存为”把课表保存到别处之前，不会写入这个文件。";
inline constexpr const char* kKeptBeforeFirstWrite = "\n第一次写入前，这个文件会先保留到 pkdatabak 文件夹。";

// True when both paths name one file (or, for files that do not exist yet,
// the same path).
[[nodiscard]] bool SameFile(const std::string& a, const std::string& b);
// The system's text for an errno value; ReadWholeFile's ENODEV and EFBIG
// say what it refused.
[[nodiscard]] std::string Reason(int error);
// "pkdata(yy年mm月dd日-HH时MM分SS秒).txt" in local time.
[[nodiscard]] std::string BackupName(std::time_t when);

}  // namespace docfiles
