/*
 * Turns the bytes of the package relationships, the workbook part and the shared-string table into
 * plain lists. Each parser clears its output, loads through LoadXlsxXml and checks the root's
 * local name with RootIs. It then walks the children, skipping any whose local name is not the one
 * expected. Relationship targets are resolved to package part names against the source part's
 * folder, so callers can look them up in the package as they are.
 */
#include "XlsxParts.h"

#include <cstring>
#include <vector>

#include <pugixml.hpp>

#include "XlsxText.h"

namespace {

// "a/b/../c" -> "a/c"; "." and empty segments dropped. A ".." above the
// root is dropped too: the result is a part name or nothing that exists.
std::string NormalisedPartName(const std::string& path)
{
    std::vector<std::string> segments;
    std::size_t start = 0;
    // The bound is <= so the text after the last slash is read as a segment too:
    // "/xl/./a/../b.xml" gives the segments "", "xl", ".", "a", "..", "b.xml" and the name
    // "xl/b.xml".
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string segment = path.substr(start, end - start);
        if (segment == "..") {
            if (!segments.empty())
                segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::string name;
    for (const std::string& segment : segments)
        name += (name.empty() ? "" : "/") + segment;
    return name;
}

std::string ResolveTarget(const std::string& sourcePart, const std::string& target)
{
    if (target.starts_with("/"))
        return NormalisedPartName(target);
    const std::size_t slash = sourcePart.rfind('/');
    // The folder keeps its trailing slash: source "xl/workbook.xml" and target
    // "worksheets/sheet1.xml" give "xl/worksheets/sheet1.xml". A source of "" (the package) leaves
    // the target only normalised.
    const std::string folder = slash == std::string::npos ? "" : sourcePart.substr(0, slash + 1);
    return NormalisedPartName(folder + target);
}

bool RootIs(const pugi::xml_document& document, const char* name, std::string& problem)
{
    if (xlsx::LocalName(document.document_element()) == name)
        return true;
    problem = std::string("不是预期的内容 (应为 <") + name + ">)";
    return false;
}

}  // namespace

bool LoadXlsxXml(const std::string& bytes, pugi::xml_document& document, std::string& problem)
{
    // Whitespace-only text is kept where it is a cell's whole text.
    const pugi::xml_parse_result result =
        document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (result)
        return true;
    // The offset is the byte position in `bytes` where parsing stopped.
    problem = "不是有效的 XML (第 " + std::to_string(result.offset) + " 字节: " + result.description() + ")";
    return false;
}

bool ParseXlsxRelationships(const std::string& xml, const std::string& sourcePart, std::vector<XlsxRelationship>& out,
                            std::string& problem)
{
    out.clear();
    pugi::xml_document document;
    if (!LoadXlsxXml(xml, document, problem) || !RootIs(document, "Relationships", problem))
        return false;
    for (const pugi::xml_node node : document.document_element().children()) {
        if (xlsx::LocalName(node) != "Relationship")
            continue;
        // External targets get an empty target, which FindRelationshipOfKind and the reader's
        // sheet lookup both pass over.
        const bool external = std::strcmp(node.attribute("TargetMode").value(), "External") == 0;
        out.push_back({node.attribute("Id").value(), node.attribute("Type").value(),
                       external ? "" : ResolveTarget(sourcePart, node.attribute("Target").value())});
    }
    return true;
}

const XlsxRelationship* FindRelationshipOfKind(const std::vector<XlsxRelationship>& relationships,
                                               const std::string& kind)
{
    // Requiring the slash makes the kind a whole last segment, and the first match in document
    // order wins. The pointer points into `relationships` and is good only while that vector is
    // unchanged.
    for (const XlsxRelationship& relationship : relationships)
        if (relationship.type.ends_with("/" + kind) && !relationship.target.empty())
            return &relationship;
    return nullptr;
}

bool ParseXlsxWorkbookSheets(const std::string& xml, std::vector<XlsxSheetEntry>& out, std::string& problem)
{
    out.clear();
    pugi::xml_document document;
    if (!LoadXlsxXml(xml, document, problem) || !RootIs(document, "workbook", problem))
        return false;
    const pugi::xml_node sheets = xlsx::Child(document.document_element(), "sheets");
    for (const pugi::xml_node sheet : sheets.children()) {
        if (xlsx::LocalName(sheet) != "sheet")
            continue;
        // The id attribute is in the relationships namespace, whatever its prefix.
        std::string id;
        // When several attributes have the local name "id", the last one wins; a sheet with none
        // gets "".
        for (const pugi::xml_attribute attribute : sheet.attributes())
            if (xlsx::LocalName(attribute.name()) == "id")
                id = attribute.value();
        out.push_back({sheet.attribute("name").value(), id});
    }
    return true;
}

bool ParseXlsxSharedStrings(const std::string& xml, std::vector<std::string>& out, std::string& problem)
{
    out.clear();
    pugi::xml_document document;
    if (!LoadXlsxXml(xml, document, problem) || !RootIs(document, "sst", problem))
        return false;
    // Only <si> elements are counted, so a cell's shared-string index is its position in `out`.
    for (const pugi::xml_node item : document.document_element().children())
        if (xlsx::LocalName(item) == "si")
            out.push_back(xlsx::RichText(item));
    return true;
}
