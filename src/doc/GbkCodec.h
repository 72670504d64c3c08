#pragma once

#include <optional>
#include <string>
#include <string_view>

// Conversion between the program's UTF-8 strings and the GBK family of the
// data file. GB18030 is used in both directions: it gives the same bytes as
// GBK for every character GBK has, and it can also carry a name GBK lacks.
namespace sked {

// UTF-8 -> GB18030; nullopt when the input is not valid UTF-8.
[[nodiscard]] std::optional<std::string> Utf8ToGb18030(std::string_view utf8);

// GB18030 (hence GBK) -> UTF-8; nullopt on bytes that are not GB18030.
[[nodiscard]] std::optional<std::string> Gb18030ToUtf8(std::string_view gb);

// Bytes the text takes in the data file's encoding: a Chinese character of
// GBK is 2, ASCII 1, a character GBK lacks 4; -1 for text that is not UTF-8.
// Lengths the user sees (a short grade name gets "年级" appended) count this.
[[nodiscard]] int GbkByteLength(std::string_view utf8);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
[[nodiscard]] bool IsValidUtf8(std::string_view bytes);
// Bytes from the start that are valid UTF-8 (the whole size when all are).
[[nodiscard]] size_t ValidUtf8Prefix(std::string_view bytes);

// The text of a file as UTF-8. A UTF-8 byte-order mark, or bytes that are
// valid UTF-8 (plain ASCII included), mean UTF-8; anything else is read as
// GB18030. nullopt when the bytes fit neither; then `badOffset`, when given,
// is where the reading stopped: the furthest either encoding got, which for
// a file of one encoding with a stray byte is that byte.
[[nodiscard]] std::optional<std::string> DecodeTextFile(std::string_view bytes, size_t* badOffset = nullptr);

}  // namespace sked
