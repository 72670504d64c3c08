// sked-school-generator: a school with a known complete timetable, as the TSV sheets of its
// workbook and the timetable as a data file.
//
//   sked-school-generator 9|24|36|600 FOLDER [--seed N] [--rules]
//   sked-school-generator --hard 9|16|23 FOLDER [--seed N] [--rules]
//
// writes FOLDER/workbook/1-说明.tsv … 5-名称组.tsv and FOLDER/known-pkdata.txt; with --rules
// also 6-排课规则.tsv, lesson rules of every kind that the known timetable keeps.
// tools/make-workbook FOLDER/workbook FOLDER/排课工作簿.xls then makes the workbook; with the
// data file copied to FOLDER/pkdata.txt, `sked-cli --folder FOLDER check` checks it.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "SchoolGenerator.h"
#include "SkedDoc.h"

namespace {

constexpr const char* kUsage =
    "usage: sked-school-generator 9|24|36|600 FOLDER [--seed N] [--rules]\n"
    "       sked-school-generator --hard 9|16|23 FOLDER [--seed N] [--rules]\n";
constexpr const char* kSheetFiles[] = {"1-说明.tsv",     "2-课时表.tsv",  "3-课务分工.tsv",
                                       "4-不排课时间.tsv", "5-名称组.tsv", "6-排课规则.tsv"};

bool WriteSheet(const CWorkbookSheet& sheet, const std::filesystem::path& path)
{
    std::ofstream out(path);
    for (int row = 1; row <= sheet.RowCount(); ++row) {
        for (int column = 1; column <= sheet.ColumnCount(); ++column)
            out << (column > 1 ? "\t" : "") << sheet.Text(row, column);
        out << '\n';
    }
    return static_cast<bool>(out);
}

struct Arguments {
    bool hard = false;
    bool rules = false;
    int classes = 0;
    std::string folder;
    unsigned seed = 1;
};

// The size, the folder and the options in any order; false when they make no school.
bool Parse(int argc, char** argv, Arguments& arguments)
{
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--hard") {
            arguments.hard = true;
        } else if (argument == "--rules") {
            arguments.rules = true;
        } else if (argument == "--seed" && i + 1 < argc) {
            const std::string seed = argv[++i];
            if (seed.empty() || seed.find_first_not_of("0123456789") != std::string::npos || seed.size() > 9)
                return false;
            arguments.seed = static_cast<unsigned>(std::stoul(seed));
        } else {
            positional.push_back(argument);
        }
    }
    if (positional.size() != 2)
        return false;
    arguments.classes = std::atoi(positional[0].c_str());
    arguments.folder = positional[1];
    const std::vector<int> sizes = arguments.hard ? std::vector<int>{9, 16, 23} : std::vector<int>{9, 24, 36, 600};
    return std::find(sizes.begin(), sizes.end(), arguments.classes) != sizes.end();
}

}  // namespace

int main(int argc, char** argv)
{
    Arguments arguments;
    if (!Parse(argc, argv, arguments)) {
        std::cerr << kUsage;
        return 2;
    }
    const std::filesystem::path folder = arguments.folder;
    std::error_code error;
    std::filesystem::create_directories(folder / "workbook", error);
    SchoolShape shape = arguments.hard ? HardSchoolShape(arguments.classes, arguments.seed)
                                       : GeneratedSchoolShape(arguments.classes, arguments.seed);
    shape.lessonRules = arguments.rules;
    const GeneratedSchool school = GenerateSchool(shape);
    for (int i = 0; i < school.workbook.SheetCount(); ++i)
        if (!WriteSheet(school.workbook.sheets[static_cast<size_t>(i)], folder / "workbook" / kSheetFiles[i])) {
            std::cerr << "cannot write " << (folder / "workbook" / kSheetFiles[i]).string() << '\n';
            return 1;
        }
    auto doc = BuildGeneratedSchool(school);
    PutKnownTimetable(*doc, school);
    return doc->SaveDataFileAs((folder / "known-pkdata.txt").string()) ? 0 : 1;
}
