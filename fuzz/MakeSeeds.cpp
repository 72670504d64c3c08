// Writes the seed inputs of the fuzz targets (run by hand; the seeds are
// committed under fuzz/seeds):
//
//   fuzz_seeds datafile DIR              data files of the data-file target's school
//   fuzz_seeds workbook DIR FILE.xls...  workbooks read in-process, in the target's two forms
//                                        (one that cannot be read is skipped)
//
// Every data-file seed is read back against the school and must give every
// lesson it was written with, so a seed that stops at the header is caught.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "DataFile.h"
#include "FuzzSchool.h"
#include "WorkbookFuzzInput.h"
#include "WorkbookStream.h"
#include "XlsReader.h"

namespace fs = std::filesystem;

namespace {

struct Placed {
    int grade, classIndex, row, day;
    const char* lesson;
    bool locked;
};

// Rows of the school: 0-1 早1 早2, 2-8 第1..7节, 9 晚 (early, regular, evening).
const std::vector<Placed> kFirstGrade = {
    {0, 0, 0, 0, "早读", true},  {0, 0, 1, 1, "早读", false}, {0, 0, 4, 2, "语文", false},
    {0, 1, 6, 5, "数学", true},  {0, 1, 9, 3, "晚自习", false},
};
const std::vector<Placed> kLastClass = {
    {1, 11, 0, 0, "早读", false}, {1, 11, 4, 1, "物理 实验", true}, {1, 11, 7, 4, "英语", false},
    {1, 11, 9, 5, "晚自习", true}, {1, 0, 2, 2, "化学", false},
};

bool Write(const fs::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    std::cout << file.string() << ": " << bytes.size() << " bytes\n";
    return static_cast<bool>(out);
}

bool DataFileSeed(const fs::path& dir, const std::string& name, const std::vector<Placed>& lessons)
{
    CSchool& school = DataFileSchool();
    for (int g = 0; g < school.gradeCount; ++g)
        for (int c = 0; c < school.ClassCount(g); ++c)
            for (int r = 0; r < school.PeriodCount(); ++r)
                for (int d = 0; d < school.daysPerWeek; ++d)
                    school.SetCell(school.ClassTable(g, c)->Cell(r, d), "", false);
    for (const Placed& p : lessons) {
        ClassCell& cell = school.ClassTable(p.grade, p.classIndex)->Cell(p.row, p.day);
        school.SetCell(cell, p.lesson, p.locked);
    }
    std::string gbk;
    const std::string utf8 = CDataFile::Format(school);
    if (!CDataFile::Encode(school, gbk))
        return false;
    for (const std::string_view bytes : {std::string_view(gbk), std::string_view(utf8)})
        if (CDataFile::ParseBytes(bytes, school).lessons.size() != lessons.size()) {
            std::cerr << name << ": the seed does not read back\n";
            return false;
        }
    return Write(dir / (name + "-gb18030.txt"), gbk) && Write(dir / (name + "-utf8.txt"), utf8) &&
           Write(dir / (name + "-utf8-bom.txt"), "\xEF\xBB\xBF" + utf8);
}

bool WorkbookSeeds(const fs::path& dir, const std::vector<std::string>& files)
{
    for (const std::string& file : files) {
        WorkbookReadOutcome outcome;
        outcome.read = ReadXlsWorkbook(file, outcome.book, outcome.error);
        if (!outcome.read) {  // corrupt.xls, say: nothing to start from
            std::cerr << "skipped: " << outcome.error << '\n';
            continue;
        }
        const std::string stem = fs::path(file).stem().string();
        if (!Write(dir / (stem + ".sheets"), fuzzinput::Encode(outcome.book)) ||
            !Write(dir / (stem + ".stream"), CWorkbookStream::Encode(outcome)))
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "datafile") {
        fs::create_directories(args[1]);
        return DataFileSeed(args[1], "first-grade", kFirstGrade) && DataFileSeed(args[1], "last-class", kLastClass) ? 0 : 1;
    }
    if (args.size() >= 3 && args[0] == "workbook") {
        fs::create_directories(args[1]);
        return WorkbookSeeds(args[1], {args.begin() + 2, args.end()}) ? 0 : 1;
    }
    std::cerr << "usage: fuzz_seeds datafile DIR | fuzz_seeds workbook DIR FILE.xls...\n";
    return 2;
}
