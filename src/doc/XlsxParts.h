#pragma once

#include <string>
#include <vector>

namespace pugi {
class xml_document;
}

// The XML parts of an .xlsx that lead to its sheets, parsed from their bytes
// (so that each can be tested and fuzzed without a zip). Elements are
// matched by local name, so a writer that uses a namespace prefix
// ("x:sheet") reads like one that does not. A problem text does not name
// the part; the caller does.

// Parses with pugixml, which neither loads external entities nor expands
// entities a document declares. False with the parser's position and reason.
[[nodiscard]] bool LoadXlsxXml(const std::string& bytes, pugi::xml_document& document, std::string& problem);

// One relationship of a part: its id, its type (a URI) and the part it
// points to, resolved against the source part's folder ("xl/worksheets/sheet1.xml").
struct XlsxRelationship {
    std::string id;
    std::string type;
    std::string target;  // "" for an external target
};
// `sourcePart` is the part the relationships belong to ("" for the package,
// "xl/workbook.xml" for the workbook).
[[nodiscard]] bool ParseXlsxRelationships(const std::string& xml, const std::string& sourcePart,
                                          std::vector<XlsxRelationship>& out, std::string& problem);
// The relationship of the type whose last path segment is `kind`
// ("officeDocument", "sharedStrings"); nullptr when none. Types are matched
// by their end, as the transitional and strict forms differ only before it.
[[nodiscard]] const XlsxRelationship* FindRelationshipOfKind(const std::vector<XlsxRelationship>& relationships,
                                                             const std::string& kind);

// The sheets of the workbook part in workbook order: name and relationship id.
struct XlsxSheetEntry {
    std::string name;
    std::string relationshipId;
};
[[nodiscard]] bool ParseXlsxWorkbookSheets(const std::string& xml, std::vector<XlsxSheetEntry>& out,
                                           std::string& problem);

// The shared-string table: each item's text, rich-text runs joined, the
// phonetic guides left out (they are not displayed in the cell).
[[nodiscard]] bool ParseXlsxSharedStrings(const std::string& xml, std::vector<std::string>& out, std::string& problem);
