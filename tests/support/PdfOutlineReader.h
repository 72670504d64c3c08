/*
 * Reads a PDF's bookmarks back with libqpdf as text lines. PdfOutlineOf opens the file and
 * collects its pages in document order. It then walks each top-level outline item depth first
 * through Describe. Describe appends the item's own line first and then recurses into its kids one
 * level deeper, so each child line follows its parent.
 */
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

// A PDF file's bookmarks as a test reads them back (libqpdf): one line
// "title@page" per entry, in outline order, indented two spaces a level.
namespace pdf_outline_detail {

inline void Describe(QPDFOutlineObjectHelper item, const std::vector<QPDFObjectHandle>& pages, int depth,
                     std::vector<std::string>& out)
{
    // Pages are matched by object and generation number. When the target matches no page, page
    // stays 0 and the line ends in "@0".
    const QPDFObjectHandle target = item.getDestPage();
    int page = 0;
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i].getObjGen() == target.getObjGen())
            page = static_cast<int>(i) + 1;
    // Two spaces per level: an item at depth 1 titled "A" that points at the second page gives "
    // A@2".
    out.push_back(std::string(2 * static_cast<size_t>(depth), ' ') + item.getTitle() + "@" + std::to_string(page));
    for (QPDFOutlineObjectHelper kid : item.getKids())
        Describe(kid, pages, depth + 1, out);
}

}  // namespace pdf_outline_detail

inline std::vector<std::string> PdfOutlineOf(const std::filesystem::path& file)
{
    QPDF pdf;
    pdf.processFile(file.string().c_str());
    std::vector<QPDFObjectHandle> pages;
    for (QPDFPageObjectHelper page : QPDFPageDocumentHelper(pdf).getAllPages())
        pages.push_back(page.getObjectHandle());
    std::vector<std::string> out;
    QPDFOutlineDocumentHelper outline(pdf);
    for (QPDFOutlineObjectHelper item : outline.getTopLevelOutlines())
        pdf_outline_detail::Describe(item, pages, 0, out);
    return out;
}
