#pragma once

#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>

// Damaged copies of a real workbook: one BIFF record's 16-bit length
// changed, or the file cut short. Every case is one that FreeXL refuses or
// dies on.
struct WorkbookDamage {
    const char* name;
    unsigned recordType;   // the record whose length is patched; 0 to cut the file instead
    int occurrence;        // which record of that type, from 0
    unsigned newLength;
    double keptFraction;   // for a cut: how much of the file is kept
    bool crashesFreeXL = false;  // read in the same process, the reader dies
};

inline constexpr unsigned kBof = 0x0809, kBoundSheet = 0x0085, kSst = 0x00FC, kDimensions = 0x0200,
                          kRow = 0x0208, kWindow2 = 0x023E, kRk = 0x027E, kLabelSst = 0x00FD;

// Makes FreeXL 1.0.6 read far outside its buffers (SIGSEGV) when it runs in
// the same process: the proof that reading must be isolated.
inline constexpr WorkbookDamage kCrashingDamage{"RowLengthOneMore", kRow, 5, 17, 0, true};

// Chosen on tests/fixtures/workbooks/tiny.xls.
inline constexpr WorkbookDamage kWorkbookDamages[] = {
    {"BofLengthZero", kBof, 0, 0, 0},
    {"SheetBofLengthOdd", kBof, 1, 7, 0},
    {"BoundSheetLengthOdd", kBoundSheet, 0, 7, 0},
    {"BoundSheetLengthMax", kBoundSheet, 1, 0xFFFF, 0},
    {"SstLengthOne", kSst, 0, 1, 0},
    {"SstLengthMax", kSst, 0, 0xFFFF, 0},
    {"DimensionsLengthZero", kDimensions, 0, 0, 0},
    {"LabelSstLengthOdd", kLabelSst, 1, 7, 0},
    {"RkLengthZero", kRk, 3, 0, 0},  // FreeXL asks for some 600 MB
    kCrashingDamage,
    {"Window2LengthLong", kWindow2, 0, 275, 0, true},
    {"CutAtTenPercent", 0, 0, 0, 0.1},
    {"CutInHalf", 0, 0, 0, 0.5},
    {"CutAtNinetyPercent", 0, 0, 0, 0.9},
};

inline std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Applies the damage to the bytes of an .xls; "" when the record is not
// there. Records are found by walking the workbook stream from its first
// BOF, which the fixture stores in consecutive sectors.
inline std::string Damaged(std::string bytes, const WorkbookDamage& damage)
{
    if (damage.recordType == 0)
        return bytes.substr(0, static_cast<std::size_t>(static_cast<double>(bytes.size()) * damage.keptFraction));
    const auto word = [&bytes](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(bytes[at]) |
                                     static_cast<unsigned char>(bytes[at + 1]) << 8);
    };
    int seen = 0;
    for (std::size_t at = bytes.find(std::string("\x09\x08\x10\x00\x00\x06\x05\x00", 8));
         at != std::string::npos && at + 4 <= bytes.size(); at += 4 + word(at + 2)) {
        if (word(at) == damage.recordType && seen++ == damage.occurrence) {
            bytes[at + 2] = static_cast<char>(damage.newLength & 0xFF);
            bytes[at + 3] = static_cast<char>(damage.newLength >> 8);
            return bytes;
        }
    }
    return {};
}
