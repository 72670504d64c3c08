#pragma once

#include <cstddef>
#include <string>

struct zip;

// The zip container of an .xlsx, opened read-only through libzip. Parts are
// read whole into memory, each within a size bound checked while it is
// inflated (the sizes the directory states are not trusted), so a zip bomb
// costs a message, not the memory of the program.
class CXlsxPackage {
public:
    // Far beyond the parts of any school's workbook (the largest school's
    // biggest sheet is well under a megabyte) and small enough that the XML
    // tree built from such a part stays within a few hundred megabytes.
    static constexpr std::size_t kMaxPartBytes = std::size_t{32} << 20;
    static constexpr std::size_t kMaxTotalBytes = std::size_t{128} << 20;

    CXlsxPackage() = default;
    ~CXlsxPackage();
    CXlsxPackage(const CXlsxPackage&) = delete;
    CXlsxPackage& operator=(const CXlsxPackage&) = delete;

    // False with `problem` saying why (not a zip, damaged, no memory). The
    // bytes of OpenBytes must outlive the package.
    [[nodiscard]] bool OpenFile(const std::string& path, std::string& problem);
    [[nodiscard]] bool OpenBytes(const std::string& bytes, std::string& problem);

    // Part names compare without regard to case, as the package format says.
    [[nodiscard]] bool HasPart(const std::string& name) const;
    // False with `problem` naming the part when it is missing, encrypted,
    // damaged or too big.
    [[nodiscard]] bool ReadPart(const std::string& name, std::string& bytes, std::string& problem);

private:
    zip* archive = nullptr;
    std::size_t bytesRead = 0;  // over every part, against kMaxTotalBytes
};
