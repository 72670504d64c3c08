/*
 * Checks that CopyPdfWithOutline copies a PDF and adds a bookmark tree. WriteBlankPdf makes the
 * input with qpdf. Each entry gives a title, a one-based page and a depth. PdfOutlineOf reads the
 * copy back as title@page strings, indented by depth. A second test checks that an unreadable or
 * missing input makes the call return false and fill the error text.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "PdfOutline.h"
#include "PdfOutlineReader.h"
#include "ScratchFolder.h"

namespace {

// A PDF of `count` empty A4 pages.
void WriteBlankPdf(const std::string& path, int count)
{
    QPDF pdf;
    pdf.emptyPDF();
    QPDFPageDocumentHelper pages(pdf);
    for (int i = 0; i < count; ++i) {
        QPDFObjectHandle page = QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 595 842] >>");
        // Passing false to addPage appends the page after those already added, so pages keep the
        // loop's order.
        pages.addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(page)), false);
    }
    QPDFWriter writer(pdf, path.c_str());
    writer.write();
}

}  // namespace

TEST(PdfOutline, NestsEntriesByLevelAndOpensTheirPages)
{
    ScratchFolder folder("pdf-outline");
    const std::string in = (folder.path / "in.pdf").string();
    const std::string out = (folder.path / "out.pdf").string();
    WriteBlankPdf(in, 4);
    std::string error;
    // The last entry asks for page 9 of a 4-page file, at depth 3 right after a depth-1 entry. The
    // expected list shows it kept, on the last page and only one level deeper than its parent.
    ASSERT_TRUE(CopyPdfWithOutline(in, out,
                                   {{"七年级", 1, 0},
                                    {"七年级(1)班", 1, 1},
                                    {"七年级(2)班", 2, 1},
                                    {"八年级", 3, 0},
                                    {"八年级(1)班", 3, 1},
                                    {"past the end, one level too deep", 9, 3}},
                                   error))
        << error;
    // Two spaces of indent per depth, so "    …@4" is depth 2 on page 4.
    const std::vector<std::string> expected = {"七年级@1", "  七年级(1)班@1", "  七年级(2)班@2", "八年级@3",
                                               "  八年级(1)班@3", "    past the end, one level too deep@4"};
    EXPECT_EQ(PdfOutlineOf(out), expected);
}

TEST(PdfOutline, ARefusedInputSaysWhy)
{
    ScratchFolder folder("pdf-outline");
    const std::string in = (folder.path / "in.pdf").string();
    // The file exists but holds no PDF, unlike the missing path tried next.
    std::ofstream(in) << "not a pdf at all";
    std::string error;
    EXPECT_FALSE(CopyPdfWithOutline(in, (folder.path / "out.pdf").string(), {{"x", 1, 0}}, error));
    EXPECT_FALSE(error.empty());
    // Cleared so the second check proves the second call wrote its own message.
    error.clear();
    EXPECT_FALSE(CopyPdfWithOutline((folder.path / "missing.pdf").string(), (folder.path / "out.pdf").string(),
                                    {{"x", 1, 0}}, error));
    EXPECT_FALSE(error.empty());
}
