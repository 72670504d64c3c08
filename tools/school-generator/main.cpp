// sked-school-generator: a school with a known complete timetable, as the TSV sheets of its
// workbook and the timetable as a data file.
//
//   sked-school-generator 24|36|600 FOLDER [--seed N]
//
// writes FOLDER/workbook/1-说明.tsv … 5-名称组.tsv and FOLDER/known-pkdata.txt.
// tools/make-workbook FOLDER/workbook FOLDER/排课工作簿.xls then makes the workbook; with the
// data file copied to FOLDER/pkdata.txt, `sked-cli --folder FOLDER check` checks it.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "SchoolGenerator.h"
#include "SkedDoc.h"

namespace {

constexpr const char* kUsage = "usage: sked-school-generator 24|36|600 FOLDER [--seed N]\n";
constexpr const char* kSheetFiles[] = {"1-说明.tsv", "2-课时表.tsv", "3-课务分工.tsv", "4-不排课时间.tsv",
                                       "5-名称组.tsv"};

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

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--seed")) {
        std::cerr << kUsage;
        return 2;
    }
    const int classes = std::atoi(argv[1]);
    if (classes != 24 && classes != 36 && classes != 600) {
        std::cerr << kUsage;
        return 2;
    }
    const unsigned seed = argc == 5 ? static_cast<unsigned>(std::stoul(argv[4])) : 1U;
    const std::filesystem::path folder = argv[2];
    std::error_code error;
    std::filesystem::create_directories(folder / "workbook", error);
    const GeneratedSchool school = GenerateSchool(GeneratedSchoolShape(classes, seed));
    for (int i = 0; i < school.workbook.SheetCount(); ++i)
        if (!WriteSheet(school.workbook.sheets[static_cast<size_t>(i)], folder / "workbook" / kSheetFiles[i])) {
            std::cerr << "cannot write " << (folder / "workbook" / kSheetFiles[i]).string() << '\n';
            return 1;
        }
    auto doc = BuildGeneratedSchool(school);
    PutKnownTimetable(*doc, school);
    return doc->SaveDataFileAs((folder / "known-pkdata.txt").string()) ? 0 : 1;
}
