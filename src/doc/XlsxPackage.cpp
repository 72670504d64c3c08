/*
 * Wraps a libzip archive, opened read-only from a path or from a caller's buffer, and reads named
 * parts whole into strings. ZipProblem turns open and read failures into short messages. HasPart
 * and ReadPart need a successful open first: before one, HasPart is false and ReadPart reports the
 * part missing. ReadPart checks each part's size as it is inflated, and keeps one running total
 * over every part read from the package.
 */
#include "XlsxPackage.h"

#include <zip.h>

namespace {

constexpr const char* kNotZip = "不是有效的 Excel 工作簿 (.xlsx)";

// The three password codes all read as "encrypted"; any code not listed keeps libzip's own text in
// parentheses.
std::string ZipProblem(int code)
{
    switch (code) {
    case ZIP_ER_NOZIP:
        return kNotZip;
    case ZIP_ER_MEMORY:
        return "内存不足";
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_WRONGPASSWD:
        return "文件已加密";
    default: {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        std::string text = std::string("文件已损坏或不完整 (") + zip_error_strerror(&error) + ")";
        zip_error_fini(&error);
        return text;
    }
    }
}

std::string Megabytes(std::size_t bytes)
{
    // Whole megabytes, rounded down: 32 << 20 gives "32 MB".
    return std::to_string(bytes >> 20) + " MB";
}

}  // namespace

CXlsxPackage::~CXlsxPackage()
{
    if (archive != nullptr)
        zip_discard(archive);
}

bool CXlsxPackage::OpenFile(const std::string& path, std::string& problem)
{
    int code = 0;
    // ZIP_CHECKCONS: a directory that contradicts the entries is damage.
    archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (archive == nullptr)
        problem = ZipProblem(code);
    return archive != nullptr;
}

bool CXlsxPackage::OpenBytes(const std::string& bytes, std::string& problem)
{
    zip_error_t error;
    zip_error_init(&error);
    // Flag 0 leaves the buffer the caller's, which is why the string must outlive the package.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source != nullptr) {
        archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
        // The source is freed here only when the open fails.
        if (archive == nullptr)
            zip_source_free(source);
    }
    if (archive == nullptr)
        problem = ZipProblem(zip_error_code_zip(&error));
    zip_error_fini(&error);
    return archive != nullptr;
}

bool CXlsxPackage::HasPart(const std::string& name) const
{
    return archive != nullptr && zip_name_locate(archive, name.c_str(), ZIP_FL_NOCASE) >= 0;
}

bool CXlsxPackage::ReadPart(const std::string& name, std::string& bytes, std::string& problem)
{
    bytes.clear();
    const zip_int64_t index = archive ? zip_name_locate(archive, name.c_str(), ZIP_FL_NOCASE) : -1;
    if (index < 0) {
        problem = "缺少 " + name;
        return false;
    }
    zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
    if (file == nullptr) {
        problem = name + ": " + ZipProblem(zip_error_code_zip(zip_get_error(archive)));
        return false;
    }
    char buffer[65536];
    zip_int64_t got = 0;
    // The limits are checked after each 64 KiB chunk, so a 40 MB part stops once it passes 32 MB,
    // holding at most one chunk more. When both limits are passed at once, the part limit is the
    // one reported.
    while ((got = zip_fread(file, buffer, sizeof buffer)) > 0) {
        bytes.append(buffer, static_cast<std::size_t>(got));
        bytesRead += static_cast<std::size_t>(got);
        if (bytes.size() > kMaxPartBytes || bytesRead > kMaxTotalBytes) {
            zip_fclose(file);
            problem = bytes.size() > kMaxPartBytes ? name + " 太大 (超过 " + Megabytes(kMaxPartBytes) + ")"
                                                   : "工作簿太大 (解压后超过 " + Megabytes(kMaxTotalBytes) + ")";
            bytes.clear();
            return false;
        }
    }
    if (got < 0)
        problem = name + ": " + ZipProblem(zip_error_code_zip(zip_file_get_error(file)));
    zip_fclose(file);
    if (got < 0)
        bytes.clear();
    // True only when zip_fread ended with 0, the end of the part; on a read error the partial
    // bytes are dropped.
    return got == 0;
}
