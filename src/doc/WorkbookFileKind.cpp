#include "WorkbookFileKind.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kCompoundFile("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
constexpr std::string_view kZipEntry("PK\x03\x04", 4);
constexpr std::string_view kZipDirectoryEntry("PK\x01\x02", 4);
constexpr std::string_view kZipDirectoryEnd("PK\x05\x06", 4);
constexpr std::string_view kOdsMimetype = "application/vnd.oasis.opendocument.spreadsheet";
// The end record is 22 bytes and may be followed by a comment of up to 65535.
constexpr std::size_t kDirectoryEndSearch = 22 + 65535;
// The directory entry of the stream in which an Office program keeps an
// encrypted .xlsx: its name in UTF-16 and the name's length with the
// terminating zero (17 characters), at offset 64 of the 128-byte entry.
const std::string kEncryptedPackageEntry = [] {
    std::string name;
    for (const char c : std::string_view("EncryptedPackage"))
        name += {c, '\0'};
    return name + std::string(2, '\0');
}();
constexpr std::size_t kDirectoryEntryBytes = 128;
// An encrypted workbook of a school is a few hundred kilobytes; beyond this
// the file is taken for what its signature says.
constexpr std::size_t kMaxEncryptionSearch = 16u << 20;
// Far beyond the few dozen entries of a workbook.
constexpr std::uint32_t kMaxDirectoryBytes = 4u << 20;

std::uint32_t Little(std::string_view bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// `count` bytes from `offset`; fewer when the file ends first.
std::string ReadAt(std::istream& in, std::uint64_t offset, std::size_t count)
{
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

// An OpenDocument file starts with an uncompressed entry "mimetype" that
// holds its media type, so that the type can be read without unzipping.
bool FirstEntryIsOdsMimetype(std::istream& in)
{
    const std::string head = ReadAt(in, 0, 30 + 8 + 1024);
    if (head.size() < 30 || Little(head, 8, 2) != 0)  // stored, not compressed
        return false;
    const std::size_t nameLength = Little(head, 26, 2);
    const std::size_t extraLength = Little(head, 28, 2);
    const std::size_t content = 30 + nameLength + extraLength;
    return std::string_view(head).substr(30, nameLength) == "mimetype" &&
           std::string_view(head).substr(std::min(content, head.size()), kOdsMimetype.size()) == kOdsMimetype;
}

// The central directory's bytes; "" when the end record is not found or
// points outside the file.
std::string ZipDirectory(std::istream& in)
{
    in.clear();
    in.seekg(0, std::ios::end);
    const auto size = static_cast<std::uint64_t>(std::max<std::streamoff>(in.tellg(), 0));
    const std::uint64_t tailStart = size > kDirectoryEndSearch ? size - kDirectoryEndSearch : 0;
    const std::string tail = ReadAt(in, tailStart, static_cast<std::size_t>(size - tailStart));
    const std::size_t end = tail.size() >= 22 ? tail.rfind(kZipDirectoryEnd, tail.size() - 22) : std::string::npos;
    if (end == std::string::npos)
        return {};
    const std::uint32_t directorySize = Little(tail, end + 12, 4);
    const std::uint32_t directoryOffset = Little(tail, end + 16, 4);
    if (directorySize > kMaxDirectoryBytes ||
        std::uint64_t{directoryOffset} + directorySize > tailStart + end)
        return {};
    return ReadAt(in, directoryOffset, directorySize);
}

// Directory entries lie in sectors of 512 or 4096 bytes after the 512-byte
// header, so each starts at a multiple of 128 in the file.
bool HoldsEncryptedPackage(std::istream& in)
{
    in.clear();
    in.seekg(0, std::ios::end);
    const auto size = static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0));
    const std::string bytes = ReadAt(in, 0, std::min(size, kMaxEncryptionSearch));
    for (std::size_t at = bytes.find(kEncryptedPackageEntry); at != std::string::npos;
         at = bytes.find(kEncryptedPackageEntry, at + 1)) {
        const std::size_t entry = at - at % kDirectoryEntryBytes;
        if (entry == at && at + 66 <= bytes.size() && Little(bytes, at + 64, 2) == 34)
            return true;
    }
    return false;
}

bool HasExcelWorkbookPart(std::string_view directory)
{
    std::size_t at = 0;
    while (at + 46 <= directory.size() && directory.substr(at, 4) == kZipDirectoryEntry) {
        const std::size_t nameLength = Little(directory, at + 28, 2);
        const std::size_t skip = nameLength + Little(directory, at + 30, 2) + Little(directory, at + 32, 2);
        if (directory.substr(at + 46, nameLength).starts_with("xl/workbook."))
            return true;
        at += 46 + skip;
    }
    return false;
}

}  // namespace

WorkbookFileKind KindOfWorkbookFile(std::istream& in)
{
    const std::string head = ReadAt(in, 0, kCompoundFile.size());
    if (head.empty())
        return WorkbookFileKind::Empty;
    if (head == kCompoundFile)
        return HoldsEncryptedPackage(in) ? WorkbookFileKind::Encrypted : WorkbookFileKind::CompoundFile;
    if (!head.starts_with(kZipEntry))
        return WorkbookFileKind::Other;
    if (FirstEntryIsOdsMimetype(in))
        return WorkbookFileKind::Ods;
    return HasExcelWorkbookPart(ZipDirectory(in)) ? WorkbookFileKind::Xlsx : WorkbookFileKind::OtherZip;
}
