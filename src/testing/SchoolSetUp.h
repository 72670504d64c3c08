#pragma once

#include "SkedDoc.h"

// The school a document owns, writable: test schools, benchmarks and tools
// fill it by hand (cells through CSchool::SetCell). The program itself reads
// the school through CSkedDoc::School() and edits it only through the
// document's operations; it does not link this library.
struct SchoolSetUp {
    [[nodiscard]] static CSchool& Of(CSkedDoc& doc) { return doc.school; }
};

[[nodiscard]] inline CSchool& SchoolOf(CSkedDoc& doc)
{
    return SchoolSetUp::Of(doc);
}

[[nodiscard]] inline const CSchool& SchoolOf(const CSkedDoc& doc)
{
    return doc.School();
}
