/*
 * Reads a PDF with qpdf, adds a bookmark tree built from a flat list of entries with levels, and
 * writes the result to a new file. BuildOutline makes each entry an indirect outline item pointing
 * at its page and hangs it under a parent found through the last item seen at each level.
 * LinkChildren then walks that tree to set the parent, sibling, first, last and count keys the PDF
 * outline needs. CopyPdfWithOutline turns any std::exception into false with its message.
 */
#include "PdfOutline.h"

#include <algorithm>
#include <exception>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace {

// An outline item under construction: its dictionary and its children.
struct OutlineNode {
    QPDFObjectHandle item;
    // These point into BuildOutline's `nodes`, which is sized before any pointer is taken and
    // never resized, so the pointers stay valid.
    std::vector<OutlineNode*> children;
};

// Links the children of `parent` as the PDF's doubly linked list and
// returns how many items lie below it, open, as /Count counts them.
int LinkChildren(QPDFObjectHandle parent, const std::vector<OutlineNode*>& children)
{
    if (children.empty())
        return 0;
    int below = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        QPDFObjectHandle item = children[i]->item;
        item.replaceKey("/Parent", parent);
        if (i > 0)
            item.replaceKey("/Prev", children[i - 1]->item);
        if (i + 1 < children.size())
            item.replaceKey("/Next", children[i + 1]->item);
        // A leaf gets no /Count. A child with three leaf children gets 3, and a parent holding it
        // and one leaf sibling returns 2 + 3 = 5.
        const int count = LinkChildren(item, children[i]->children);
        if (count > 0)
            item.replaceKey("/Count", QPDFObjectHandle::newInteger(count));
        below += 1 + count;
    }
    parent.replaceKey("/First", children.front()->item);
    parent.replaceKey("/Last", children.back()->item);
    return below;
}

void BuildOutline(QPDF& pdf, const std::vector<PdfOutlineEntry>& entries)
{
    const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
    // With no pages there is nothing to point at, and with no entries nothing to add; the file is
    // then copied without an outline.
    if (pages.empty() || entries.empty())
        return;
    std::vector<OutlineNode> nodes(entries.size());
    OutlineNode root;
    std::vector<OutlineNode*> path{&root};  // path[k]: the last item at level k - 1
    for (size_t i = 0; i < entries.size(); ++i) {
        const PdfOutlineEntry& entry = entries[i];
        // Page 0 or below opens the first page; a page past the end opens the last.
        const int page = std::clamp(entry.page, 1, static_cast<int>(pages.size())) - 1;
        QPDFObjectHandle destination = QPDFObjectHandle::newArray();
        destination.appendItem(pages[static_cast<size_t>(page)].getObjectHandle());
        destination.appendItem(QPDFObjectHandle::newName("/Fit"));
        QPDFObjectHandle item = QPDFObjectHandle::newDictionary();
        item.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(entry.title));
        item.replaceKey("/Dest", destination);
        // Items must be indirect objects because they refer to one another through /Parent, /Prev
        // and /Next.
        nodes[i].item = pdf.makeIndirectObject(item);
        // For levels 0, 1, 1, 0, 2: the first entry goes under the root; both level-1 entries go
        // under it; the second level-0 entry goes under the root; the level-2 entry, two deeper
        // than allowed, is clamped to depth 2 and goes under that second level-0 entry. A negative
        // level counts as 0.
        const size_t depth = std::clamp<size_t>(static_cast<size_t>(std::max(entry.level, 0)) + 1, 1, path.size());
        path.resize(depth);
        path.back()->children.push_back(&nodes[i]);
        path.push_back(&nodes[i]);
    }
    QPDFObjectHandle outlines = QPDFObjectHandle::newDictionary();
    outlines.replaceKey("/Type", QPDFObjectHandle::newName("/Outlines"));
    // It is made indirect before linking, so the items' /Parent keys and the catalog refer to the
    // same object.
    outlines = pdf.makeIndirectObject(outlines);
    outlines.replaceKey("/Count", QPDFObjectHandle::newInteger(LinkChildren(outlines, root.children)));
    QPDFObjectHandle catalog = pdf.getRoot();
    catalog.replaceKey("/Outlines", outlines);
    catalog.replaceKey("/PageMode", QPDFObjectHandle::newName("/UseOutlines"));
}

}  // namespace

bool CopyPdfWithOutline(const std::string& from, const std::string& to, const std::vector<PdfOutlineEntry>& entries,
                        std::string& error)
{
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processFile(from.c_str());
        BuildOutline(pdf, entries);
        QPDFWriter writer(pdf, to.c_str());
        writer.write();
        return true;
    } catch (const std::exception& failure) {
        error = failure.what();
        return false;
    }
}
