#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ClassTable.h"
#include "PdfWords.h"
#include "School.h"

// Checks of a whole-school table's PDF read back with `pdftotext -bbox`.

// The grade of each class name.
inline std::map<std::string, std::string> GradeOfClass(const CSchool& school)
{
    std::map<std::string, std::string> grades;
    for (int g = 0; g < school.gradeCount; ++g)
        for (int c = 0; c < school.ClassCount(g); ++c)
            grades[school.ClassTable(g, c)->ClassName()] = school.gradeNames[static_cast<size_t>(g)];
    return grades;
}

// A word's box runs from its font's ascent to its descent, 1.16 em in the
// WenQuanYi face the pages use: text of 6 pt has boxes 6.98 pt high.
constexpr double kSixPointWordHeight = 6.9;

// The whole-school table read back from its PDF, page by page: the page's
// first word below the frame's heading is a grade's name and every class on
// the page is of that grade; no word smaller than 6 pt, none over another, none off the paper.
// Returns how many pages each class is on.
inline std::map<std::string, int> ReadSchoolPages(const std::filesystem::path& pdf, const CSchool& school)
{
    const std::map<std::string, std::string> gradeOf = GradeOfClass(school);
    std::map<std::string, int> seen;
    const std::vector<PdfPageWords> pages = PdfWordBoxes(pdf);
    EXPECT_FALSE(pages.empty());
    for (size_t p = 0; p < pages.size(); ++p) {
        const PdfPageWords& page = pages[p];
        SCOPED_TRACE("page " + std::to_string(p + 1));
        if (page.words.empty()) {
            ADD_FAILURE() << "a page without a word";
            continue;
        }
        // Top to bottom, each word is compared with those starting above its foot.
        std::vector<PdfWord> words = page.words;
        std::sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) { return a.yMin < b.yMin; });
        // The school's name and term may stand above it, in the frame.
        const auto top = std::find_if(words.begin(), words.end(), [&](const PdfWord& word) {
            return std::find(school.gradeNames.begin(), school.gradeNames.end(), word.text) != school.gradeNames.end();
        });
        const std::string heading = top == words.end() ? "" : top->text;
        EXPECT_FALSE(heading.empty()) << "a page without its grade's name";
        EXPECT_TRUE(std::none_of(words.begin(), top, [&](const PdfWord& word) { return gradeOf.count(word.text) > 0; }))
            << "a class above the grade's name";
        for (size_t i = 0; i < words.size(); ++i) {
            const PdfWord& word = words[i];
            EXPECT_GE(word.Height(), kSixPointWordHeight) << word.text;
            EXPECT_TRUE(word.xMin >= 0 && word.yMin >= 0 && word.xMax <= page.width && word.yMax <= page.height)
                << word.text;
            for (size_t j = i + 1; j < words.size() && words[j].yMin < word.yMax; ++j)
                EXPECT_FALSE(word.Overlaps(words[j])) << word.text << " / " << words[j].text;
            const auto named = gradeOf.find(word.text);
            if (named != gradeOf.end()) {
                EXPECT_EQ(named->second, heading) << word.text;
                ++seen[word.text];
            }
        }
    }
    return seen;
}

