// The whole-school table of a school as large as the largest one (12 grades
// of 50 classes, 7 days of 10 periods, lessons in most cells) as a PDF file
// on A4 and A3, read back: each grade on pages of its own, every class whole
// on a page of each day group, no text under 6 pt, none over another.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "CellWrites.h"
#include "ClassTable.h"
#include "PdfFile.h"
#include "SchoolPdfPages.h"
#include "SchoolSetUp.h"
#include "SchoolText.h"
#include "ScratchFolder.h"
#include "SkedDoc.h"
#include "SyntheticSchool.h"
#include "TimetablePages.h"
#include "TimetablePdf.h"

namespace {

TEST(MasterPdfTest, LargestSchoolGradeByGradeLegibleOnA4AndA3)
{
    const std::unique_ptr<CSkedDoc> school = BuildSyntheticSchool(0.8);
    ScratchFolder scratch("sked-master-pdf");
    struct Case {
        QPageSize::PageSizeId paper;
        const char* size;
    };
    for (const Case& c : {Case{QPageSize::A4, "842 x 595 pts"}, Case{QPageSize::A3, "1191 x 842 pts"}}) {
        SCOPED_TRACE(c.size);
        const std::filesystem::path file = scratch.path / "school.pdf";
        const CTimetablePages pages(school->School(), sked::ViewMode::WholeSchool, SchoolOf(*school).gradeCount);
        PdfPaper paper;
        paper.size = QPageSize(c.paper);
        QString error;
        const int count = WriteTimetablePdf(pages, *school, QString::fromStdString(file.string()), paper, error);
        ASSERT_GT(count, 0) << error.toStdString();
        EXPECT_NE(PdfPageSize(file).find(c.size), std::string::npos) << PdfPageSize(file);
        const std::map<std::string, int> seen = ReadSchoolPages(file, school->School());
        ASSERT_EQ(seen.size(), 600u);
        // The week goes over the same number of pages across for every class.
        const int across = seen.begin()->second;
        for (const auto& [name, pagesOn] : seen)
            EXPECT_EQ(pagesOn, across) << name;
        EXPECT_EQ(count % SchoolOf(*school).gradeCount, 0);
    }
}

// Long subject names, a Latin word that cannot break and long class
// names, 7 days of 10 periods: every text whole in its cell, none over
// another, on A4.
TEST(MasterPdfTest, LongNamesWrapOrWidenTheirColumnsAndNeverOverlap)
{
    SchoolText text;
    text.grades = {{"高中一年级实验部", 3}, {"八年级", 2}};
    text.morning = 5;
    text.early = 1;
    text.afternoon = 5;
    text.evening = 2;
    text.days = 7;
    text.hours = R"(年级|班数|起|止|道德与法治|信息技术|Basketball|语文
                    高中一年级实验部|3|1|3|10|10|10|10
                    八年级|2|1|2|10|10|10|10)";
    text.assignment = R"(年级|班级|道德与法治|信息技术|Basketball|语文
                         高中一年级实验部|1|欧阳建国|司马相如|王|李
                         高中一年级实验部|2|欧阳建国|司马相如|王|李
                         高中一年级实验部|3|欧阳建国|司马相如|王|李
                         八年级|1|欧阳建国|司马相如|王|李
                         八年级|2|欧阳建国|司马相如|王|李)";
    const std::unique_ptr<CSkedDoc> school = BuildSchool(text);
    const char* const subjects[] = {"道德与法治", "信息技术", "Basketball", "语文"};
    for (int g = 0; g < SchoolOf(*school).gradeCount; ++g)
        for (int c = 0; c < SchoolOf(*school).ClassCount(g); ++c)
            for (int p = 0; p < SchoolOf(*school).PeriodCount(); ++p)
                for (int d = 0; d < SchoolOf(*school).daysPerWeek; ++d)
                    PutLesson(SchoolOf(*school).ClassTable(g, c)->Cell(p, d), subjects[(p + d + c) % 4]);
    ScratchFolder scratch("sked-master-pdf-long");
    const std::filesystem::path file = scratch.path / "school.pdf";
    const CTimetablePages pages(school->School(), sked::ViewMode::WholeSchool, SchoolOf(*school).gradeCount);
    QString error;
    ASSERT_GT(WriteTimetablePdf(pages, *school, QString::fromStdString(file.string()), PdfPaper(), error), 0)
        << error.toStdString();
    const std::map<std::string, int> seen = ReadSchoolPages(file, school->School());
    EXPECT_EQ(seen.size(), 5u);
    const std::string words = PdfText(file);
    EXPECT_NE(words.find("Basketball"), std::string::npos);
    EXPECT_EQ(words.find("…"), std::string::npos);
}

}  // namespace
