// sked-cli pdf: the printed timetables of the sample school as a PDF file
// without a display, texts searchable, the Chinese font embedded.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "CliRun.h"
#include "PdfFile.h"
#include "PdfOutlineReader.h"
#include "SchoolPdfPages.h"
#include "SchoolSetUp.h"
#include "ScratchFolder.h"
#include "SkedDoc.h"

namespace fs = std::filesystem;

namespace {

// The "emb" column of pdffonts, one entry per font, each followed by a space.
std::string EmbeddedColumn(const std::string& fonts)
{
    // The offset of "emb" in the header line is reused on every font line, so this relies on
    // pdffonts lining its columns up under the header.
    const size_t column = fonts.find("emb");
    std::string entries;
    // The first newline ends the header and the second ends the dashed rule under it, so line
    // points at the newline just before the first font row.
    size_t line = fonts.find('\n', fonts.find('\n') + 1);  // after the header and its rule
    // A slice is taken only if its three bytes fit in the text. For example, with the column at 60
    // and line at 100, bytes 161 to 163 are read and the text must be at least 164 long. The
    // newline that ends the output has nothing after it, which stops the loop.
    while (line != std::string::npos && line + 1 + column + 3 <= fonts.size()) {
        // Each slice is "yes" or "no " plus a space, so the caller can search the joined string
        // for "no".
        entries += fonts.substr(line + 1 + column, 3) + ' ';
        line = fonts.find('\n', line + 1);
    }
    return entries;
}

// The sample workbook and data file are loaded in this process as a CSkedDoc. Each test then
// checks the PDF that the separate sked-cli process writes against that document's grades,
// classes, titles and teachers.
class SkedCliPdf : public testing::Test {
protected:
    void SetUp() override
    {
        // Both files are copied into the scratch folder, so the CLI only ever reads or writes
        // copies and never the examples themselves.
        const fs::path examples(SKED_EXAMPLES_DIR);
        for (const char* file : {"排课工作簿.xls", "pkdata.txt"})
            fs::copy_file(examples / file, folder / file);
        // The folder is set before OnNewDocument, and the ASSERT in SetUp stops a test before its
        // body if the sample was not read.
        school.SetProgramFolder(folder.string());
        school.OnNewDocument();
        ASSERT_TRUE(school.WorkbookLoaded());
    }
    // DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are removed, so the PDF must be made without
    // any display. Paths are single-quoted for the shell, and options are appended after the
    // output path exactly as given.
    [[nodiscard]] CliResult Pdf(const std::string& kind, const fs::path& out, const std::string& options = "") const
    {
        return RunCliAs("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM",
                        "--folder '" + folder.string() + "' pdf " + kind + " '" + out.string() + "' " + options);
    }
    [[nodiscard]] int ClassCount() const
    {
        // The total number of classes over all grades, summed grade by grade from the in-process
        // document.
        int classes = 0;
        for (int g = 0; g < SchoolOf(school).gradeCount; ++g)
            classes += SchoolOf(school).ClassCount(g);
        return classes;
    }

    // scratch must stay declared before folder, because folder binds to scratch.path in member
    // order.
    ScratchFolder scratch{"sked-cli-pdf"};
    const fs::path& folder = scratch.path;
    CSkedDoc school;
};

TEST_F(SkedCliPdf, ClassesTwoAPageWithEveryTitle)
{
    const fs::path out = folder / "classes.pdf";
    const CliResult result = Pdf("classes", out);
    ASSERT_EQ(result.code, 0) << result.out;
    // Two classes go on each page, rounded up: 21 classes give (21 + 1) / 2 = 11 pages.
    const int pages = (ClassCount() + 1) / 2;
    EXPECT_EQ(result.out, "pages: " + std::to_string(pages) + "\n");
    EXPECT_EQ(PdfPageCount(out), pages);
    // 595 by 842 points is A4 portrait in PDF units.
    EXPECT_NE(PdfPageSize(out).find("595 x 842 pts"), std::string::npos) << PdfPageSize(out);  // A4 portrait
    const std::string text = PdfText(out);
    for (int g = 0; g < SchoolOf(school).gradeCount; ++g)
        for (int c = 0; c < SchoolOf(school).ClassCount(g); ++c)
            EXPECT_NE(text.find(SchoolOf(school).ClassTable(g, c)->title), std::string::npos)
                << SchoolOf(school).ClassTable(g, c)->title;
    // A day header from the grid, which shows that the Chinese text can be extracted, not only
    // drawn.
    EXPECT_NE(text.find("星期五"), std::string::npos);
    // Every font is embedded, the Chinese one among them.
    const std::string fonts = PdfFonts(out);
    EXPECT_NE(fonts.find("WenQuanYi"), std::string::npos) << fonts;
    // A non-empty column proves that at least one font row was parsed, so the check for "no"
    // cannot pass on an empty table.
    const std::string embedded = EmbeddedColumn(fonts);
    EXPECT_FALSE(embedded.empty()) << fonts;
    EXPECT_EQ(embedded.find("no"), std::string::npos) << fonts;
}

TEST_F(SkedCliPdf, TeachersTwoAPageWithTheirLessonCounts)
{
    const fs::path out = folder / "teachers.pdf";
    const CliResult result = Pdf("teachers", out);
    ASSERT_EQ(result.code, 0) << result.out;
    ASSERT_FALSE(SchoolOf(school).teacherTables.empty());
    // Two teacher tables go on each page, rounded up, like the classes above.
    EXPECT_EQ(PdfPageCount(out), static_cast<int>(SchoolOf(school).teacherTables.size() + 1) / 2);
    const std::string text = PdfText(out);
    for (const auto& teacher : SchoolOf(school).teacherTables) {
        // The title carries the lesson count that the document computes, so the printed count must
        // match LessonCount.
        const std::string title =
            teacher->name + " 教师任课情况表 [共" + std::to_string(teacher->LessonCount()) + "节课]";
        EXPECT_NE(text.find(title), std::string::npos) << title;
    }
}

TEST_F(SkedCliPdf, WholeSchoolOnLandscapePages)
{
    const fs::path out = folder / "school.pdf";
    const CliResult result = Pdf("school", out);
    ASSERT_EQ(result.code, 0) << result.out;
    EXPECT_GE(PdfPageCount(out), 1);
    // The whole school goes on A4 landscape pages: width and height are swapped from the classes
    // PDF.
    EXPECT_NE(PdfPageSize(out).find("842 x 595 pts"), std::string::npos) << PdfPageSize(out);
    const std::string text = PdfText(out);
    for (int g = 0; g < SchoolOf(school).gradeCount; ++g)
        for (int c = 0; c < SchoolOf(school).ClassCount(g); ++c)
            EXPECT_NE(text.find(SchoolOf(school).ClassTable(g, c)->ClassName()), std::string::npos);
}

// Each grade from a page of its own on A4 by default and on A3 when asked,
// landscape, legible and whole.
TEST_F(SkedCliPdf, WholeSchoolGradeByGradeOnA4OrA3)
{
    struct Case {
        const char* options;
        const char* size;
    };
    // Giving no --paper must produce the same page size as --paper A4. A3 landscape is 1191 by 842
    // points.
    const Case cases[] = {{"", "842 x 595 pts"}, {" --paper A4", "842 x 595 pts"}, {" --paper A3", "1191 x 842 pts"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        // Every case writes the same path, so each run overwrites the previous file.
        const fs::path out = folder / "school.pdf";
        const CliResult result = Pdf("school", out, c.options);
        ASSERT_EQ(result.code, 0) << result.out;
        EXPECT_NE(PdfPageSize(out).find(c.size), std::string::npos) << PdfPageSize(out);
        EXPECT_GE(PdfPageCount(out), SchoolOf(school).gradeCount);
        const std::map<std::string, int> seen = ReadSchoolPages(out, school.School());
        // ReadSchoolPages must report as many distinct entries as the school has classes, so no
        // class is cut off or dropped.
        EXPECT_EQ(static_cast<int>(seen.size()), ClassCount());
    }
}

// A3 is for every kind of timetable, upright for classes and teachers.
TEST_F(SkedCliPdf, PaperA3ForClassesAndTeachers)
{
    for (const char* kind : {"classes", "teachers"}) {
        const fs::path out = folder / (std::string(kind) + ".pdf");
        const CliResult result = Pdf(kind, out, " --paper A3");
        ASSERT_EQ(result.code, 0) << result.out;
        // Class and teacher pages stay upright on A3, at 842 by 1191 points.
        EXPECT_NE(PdfPageSize(out).find("842 x 1191 pts"), std::string::npos) << kind << ": " << PdfPageSize(out);
    }
}

TEST_F(SkedCliPdf, PaperIsA4OrA3AndForPdfOnly)
{
    struct Case {
        const char* arguments;
        const char* message;
    };
    const Case cases[] = {
        {"pdf school '%' --paper B5", "--paper is A4 or A3, not B5"},
        {"pdf school '%' --paper a3", "--paper is A4 or A3, not a3"},
        {"pdf school '%' --paper", "--paper needs A4 or A3"},
        {"info --paper A3", "--paper goes with pdf and export only"},
    };
    for (const Case& c : cases) {
        std::string arguments = c.arguments;
        const fs::path out = folder / "paper.pdf";
        // The '%' placeholder is replaced with the output path, so that path ends up inside the
        // quotes already written in the case.
        if (const size_t at = arguments.find('%'); at != std::string::npos)
            arguments.replace(at, 1, out.string());
        const CliResult result = RunCliAs("env -u DISPLAY", "--folder '" + folder.string() + "' " + arguments);
        // Exit code 2 marks a usage error, and in none of these cases may a file be created.
        EXPECT_EQ(result.code, 2) << c.arguments;
        EXPECT_NE(result.out.find(c.message), std::string::npos) << result.out;
        EXPECT_FALSE(fs::exists(out)) << c.arguments;
    }
}

TEST_F(SkedCliPdf, BadKindOrUnwritableFile)
{
    // An unknown kind is a usage error (code 2). A path whose parent folder does not exist is a
    // runtime failure (code 1), and no file is left behind.
    const CliResult bad = Pdf("grades", folder / "x.pdf");
    EXPECT_EQ(bad.code, 2) << bad.out;
    EXPECT_NE(bad.out.find("pdf prints classes, teachers or school"), std::string::npos);
    const fs::path nowhere = folder / "missing" / "x.pdf";
    const CliResult unwritable = Pdf("classes", nowhere);
    EXPECT_EQ(unwritable.code, 1);
    EXPECT_NE(unwritable.out.find("无法写入"), std::string::npos) << unwritable.out;
    EXPECT_FALSE(fs::exists(nowhere));
    // The data file is only read.
    EXPECT_EQ(fs::file_size(folder / "pkdata.txt"), fs::file_size(fs::path(SKED_EXAMPLES_DIR) / "pkdata.txt"));
}

// Every bookmark opens the page of its table: grade then class, subject
// then teacher.
TEST_F(SkedCliPdf, BookmarksOpenEachTablesPage)
{
    const fs::path classes = folder / "classes.pdf";
    ASSERT_EQ(Pdf("classes", classes).code, 0);
    // Outline entries read "name@page", with child entries indented by two spaces. For example, "
    // 七年级(1)@1" gives the title "七年级(1)课程表" to be found on page 1, which is index 0.
    const std::vector<std::string> outline = PdfOutlineOf(classes);
    const std::vector<std::string> classPages = PdfPageTexts(classes);
    // The outline holds one entry per grade plus one per class.
    EXPECT_EQ(static_cast<int>(outline.size()), SchoolOf(school).gradeCount + ClassCount());
    ASSERT_FALSE(outline.empty());
    EXPECT_EQ(outline.front(), SchoolOf(school).gradeNames[0] + "@1");
    for (const std::string& entry : outline) {
        // rfind with position 0 is a starts-with test, so only indented child entries are checked.
        if (entry.rfind("  ", 0) != 0)
            continue;  // a grade
        const size_t at = entry.rfind('@');
        // Two bytes of indent and the "@N" suffix are stripped to get the bare name.
        const std::string title = entry.substr(2, at - 2) + "课程表";
        const size_t page = std::stoul(entry.substr(at + 1));
        // Page numbers are 1-based, so they are bounded before being used as 0-based indexes.
        ASSERT_TRUE(page >= 1 && page <= classPages.size()) << entry;
        EXPECT_NE(classPages[page - 1].find(title), std::string::npos) << entry;
    }

    const fs::path teachers = folder / "teachers.pdf";
    ASSERT_EQ(Pdf("teachers", teachers).code, 0);
    const std::vector<std::string> teacherPages = PdfPageTexts(teachers);
    int teacherEntries = 0;
    for (const std::string& entry : PdfOutlineOf(teachers)) {
        if (entry.rfind("  ", 0) != 0)
            continue;  // a subject
        ++teacherEntries;
        const size_t at = entry.rfind('@');
        const std::string title = entry.substr(2, at - 2) + " 教师任课情况表";
        const size_t page = std::stoul(entry.substr(at + 1));
        ASSERT_TRUE(page >= 1 && page <= teacherPages.size()) << entry;
        EXPECT_NE(teacherPages[page - 1].find(title), std::string::npos) << entry;
    }
    // At least one entry is expected per teacher table; more are allowed.
    EXPECT_GE(teacherEntries, static_cast<int>(SchoolOf(school).teacherTables.size()));

    const fs::path whole = folder / "school.pdf";
    ASSERT_EQ(Pdf("school", whole).code, 0);
    const std::vector<std::string> grades = PdfOutlineOf(whole);
    // The school PDF has a flat outline with exactly one entry per grade, in the same order as
    // gradeNames.
    ASSERT_EQ(static_cast<int>(grades.size()), SchoolOf(school).gradeCount);
    const std::vector<std::string> wholePages = PdfPageTexts(whole);
    for (int g = 0; g < SchoolOf(school).gradeCount; ++g) {
        const std::string& name = SchoolOf(school).gradeNames[static_cast<size_t>(g)];
        ASSERT_EQ(grades[static_cast<size_t>(g)].rfind(name + "@", 0), 0u) << grades[static_cast<size_t>(g)];
        // The page number follows the grade name and its "@".
        const size_t page = std::stoul(grades[static_cast<size_t>(g)].substr(name.size() + 1));
        ASSERT_TRUE(page >= 1 && page <= wholePages.size());
        // Each grade's page must show that grade's first class, "(1)".
        EXPECT_NE(wholePages[page - 1].find(name + "(1)"), std::string::npos) << name;
    }
}

// --grade, --class and --teacher print only what they name.
TEST_F(SkedCliPdf, ChoosesAGradeAClassOrATeacher)
{
    ASSERT_GE(SchoolOf(school).teacherTables.size(), 2u);
    const std::string teacher = SchoolOf(school).teacherTables[0]->name;
    const std::string other = SchoolOf(school).teacherTables[1]->name;
    const struct {
        std::string kind, options;
        // A value of -1 skips the page-count check for that case.
        int pages;  // -1: not checked
        std::string shown, left;
    } cases[] = {
        {"classes", "--class '七年级(2)'", 1, "七年级(2)班课程表", "七年级(1)班课程表"},
        {"classes", "--grade 九年级", (SchoolOf(school).ClassCount(2) + 1) / 2, "九年级(1)班课程表",
         "八年级(1)班课程表"},
        {"teachers", "--teacher '" + teacher + "'", 1, teacher + " 教师任课情况表", other + " 教师任课情况表"},
        {"school", "--grade 2", -1, "八年级(1)", "七年级(1)"},
    };
    for (const auto& c : cases) {
        const fs::path out = folder / "chosen.pdf";
        const CliResult result = Pdf(c.kind, out, c.options);
        ASSERT_EQ(result.code, 0) << c.options << result.out;
        if (c.pages >= 0)
            EXPECT_EQ(PdfPageCount(out), c.pages) << c.options;
        const std::string text = PdfText(out);
        EXPECT_NE(text.find(c.shown), std::string::npos) << c.options;
        // The entry in left must be absent, which proves the choice filters the output and does
        // not just add to it.
        EXPECT_EQ(text.find(c.left), std::string::npos) << c.options;
    }
}

TEST_F(SkedCliPdf, AChoiceTheSchoolDoesNotHaveIsSaid)
{
    const struct {
        std::string kind, options;
        int code;
        std::string message;
    } cases[] = {
        {"classes", "--class '十年级(1)'", 1, "没有这个班级: 十年级(1)"},
        {"classes", "--grade 八年级 --class '七年级(1)'", 1, "七年级(1) 不在 八年级"},
        {"school", "--grade 9", 1, "没有这个年级: 9"},
        {"teachers", "--teacher 无名氏", 1, "没有这个教师: 无名氏"},
        {"teachers", "--class '七年级(1)'", 2, "--class goes with pdf classes only"},
        {"classes", "--teacher 无名氏", 2, "--teacher goes with pdf teachers only"},
    };
    for (const auto& c : cases) {
        const fs::path out = folder / "refused.pdf";
        const CliResult result = Pdf(c.kind, out, c.options);
        EXPECT_EQ(result.code, c.code) << c.options << result.out;
        EXPECT_NE(result.out.find(c.message), std::string::npos) << c.options << result.out;
        EXPECT_FALSE(fs::exists(out)) << c.options;
    }
}

}  // namespace
