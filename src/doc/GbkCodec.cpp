/*
 * Converts text between UTF-8 and GB18030 through iconv, and decides which of the two encodings a
 * file's bytes are in. Every conversion goes through Convert, which grows its output buffer when
 * iconv asks for more room. ValidUtf8Prefix is the strict UTF-8 check: Utf8ToGb18030 uses it on
 * its input, and DecodeTextFile uses it both to choose the encoding and to find where reading
 * stopped. GbkByteLength is simply the size of Utf8ToGb18030's output.
 */
#include "GbkCodec.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace sked {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Runs one whole conversion; nullopt on any invalid or incomplete input,
// with the offset of the bytes that stopped it in `stoppedAt` when given.
// Both encodings are stateless, so there is no shift state to flush.
std::optional<std::string> Convert(const char* to, const char* from, std::string_view input,
                                   size_t* stoppedAt = nullptr)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;

    std::string output;
    output.resize(input.size() * 2 + 16);
    // iconv's interface takes non-const input pointers but never writes through them.
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    size_t produced = 0;
    bool ok = true;
    // Each pass resumes where iconv stopped, since iconv advances `in` and `inLeft` itself.
    // `produced` is recomputed from the space left, so bytes already written keep their place when
    // the buffer is doubled.
    while (inLeft > 0) {
        char* out = output.data() + produced;
        size_t outLeft = output.size() - produced;
        const size_t result = iconv(cd, &in, &inLeft, &out, &outLeft);
        produced = output.size() - outLeft;
        if (result != static_cast<size_t>(-1))
            continue;
        if (errno == E2BIG) {
            output.resize(output.size() * 2);
            continue;
        }
        ok = false;  // EILSEQ or EINVAL: bytes the source encoding does not have
        break;
    }
    iconv_close(cd);
    // The offset is set on success too, where it equals the input size. On failure it is where
    // iconv gave up, which DecodeTextFile weighs against the UTF-8 prefix.
    if (stoppedAt)
        *stoppedAt = input.size() - inLeft;
    if (!ok)
        return std::nullopt;
    output.resize(produced);
    return output;
}

}  // namespace

std::optional<std::string> Utf8ToGb18030(std::string_view utf8)
{
    // The strict check runs first, so overlong forms, surrogates or values above U+10FFFF give
    // nullopt whatever iconv would make of them.
    if (!IsValidUtf8(utf8))
        return std::nullopt;
    return Convert("GB18030", "UTF-8", utf8);
}

int GbkByteLength(std::string_view utf8)
{
    const std::optional<std::string> encoded = Utf8ToGb18030(utf8);
    return encoded ? static_cast<int>(encoded->size()) : -1;
}

std::optional<std::string> Gb18030ToUtf8(std::string_view gb)
{
    return Convert("UTF-8", "GB18030", gb);
}

bool IsValidUtf8(std::string_view bytes)
{
    return ValidUtf8Prefix(bytes) == bytes.size();
}

size_t ValidUtf8Prefix(std::string_view bytes)
{
    // Steps one character at a time by its lead byte and returns the offset of the first bad or
    // cut-short character. continuation() is false past the end, so a sequence truncated by the
    // end of input stops at its lead byte.
    size_t i = 0;
    const size_t n = bytes.size();
    auto at = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
    auto continuation = [&](size_t k) { return k < n && (at(k) & 0xC0) == 0x80; };
    while (i < n) {
        const unsigned char lead = at(i);
        if (lead < 0x80) {
            ++i;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            if (!continuation(i + 1))
                return i;
            i += 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            if (!continuation(i + 1) || !continuation(i + 2))
                return i;
            // Only the second byte decides these cases. After E0 it must be at least A0, or the
            // value would fit in fewer bytes; after ED it must stay below A0, or it would be a
            // surrogate.
            const unsigned char second = at(i + 1);
            if (lead == 0xE0 && second < 0xA0)
                return i;  // overlong
            if (lead == 0xED && second >= 0xA0)
                return i;  // surrogate
            i += 3;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            if (!continuation(i + 1) || !continuation(i + 2) || !continuation(i + 3))
                return i;
            const unsigned char second = at(i + 1);
            if (lead == 0xF0 && second < 0x90)
                return i;  // overlong
            if (lead == 0xF4 && second >= 0x90)
                return i;  // above U+10FFFF
            i += 4;
        } else {
            return i;
        }
    }
    return n;
}

std::optional<std::string> DecodeTextFile(std::string_view bytes, size_t* badOffset)
{
    // With the mark, the file must be UTF-8 throughout, and the mark is dropped from the text. The
    // bad offset counts the mark, so it points into the file's own bytes: a bad byte at index 10
    // after the mark is reported as 13.
    if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
        const size_t valid = ValidUtf8Prefix(bytes.substr(kUtf8Bom.size()));
        if (valid == bytes.size() - kUtf8Bom.size())
            return std::string(bytes.substr(kUtf8Bom.size()));
        if (badOffset)
            *badOffset = kUtf8Bom.size() + valid;
        return std::nullopt;
    }
    const size_t validUtf8 = ValidUtf8Prefix(bytes);
    if (validUtf8 == bytes.size())
        return std::string(bytes);
    size_t gbStop = 0;
    std::optional<std::string> text = Convert("UTF-8", "GB18030", bytes, &gbStop);
    if (!text && badOffset)
        *badOffset = std::max(validUtf8, gbStop);
    return text;
}

}  // namespace sked
