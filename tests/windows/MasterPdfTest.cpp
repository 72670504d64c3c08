// The whole-school table of a school as large as the largest one (12 grades
// of 50 classes, 7 days of 10 periods, lessons in most cells) as a PDF file
// on A4 and A3, read back: each grade on pages of its own, every class whole
// on a page of each day group, no text under 6 pt, none over another.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "PdfFile.h"
#include "SchoolPdfPages.h"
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
        const CTimetablePages pages(*school, sked::ViewMode::WholeSchool, school->gradeCount);
        PdfPaper paper;
        paper.size = QPageSize(c.paper);
        QString error;
        const int count = WriteTimetablePdf(pages, *school, QString::fromStdString(file.string()), paper, error);
        ASSERT_GT(count, 0) << error.toStdString();
        EXPECT_NE(PdfPageSize(file).find(c.size), std::string::npos) << PdfPageSize(file);
        const std::map<std::string, int> seen = ReadSchoolPages(file, *school);
        ASSERT_EQ(seen.size(), 600u);
        // The week goes over the same number of pages across for every class.
        const int across = seen.begin()->second;
        for (const auto& [name, pagesOn] : seen)
            EXPECT_EQ(pagesOn, across) << name;
        EXPECT_EQ(count % school->gradeCount, 0);
    }
}

}  // namespace
