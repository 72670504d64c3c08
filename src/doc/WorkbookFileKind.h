#pragma once

#include <istream>

// What a file offered as the workbook is, from its first bytes and, for a
// zip, its first entry and directory. Enough to tell the usual wrong files
// apart, so that the message can say what to do with each.
enum class WorkbookFileKind {
    Empty,
    CompoundFile,  // an OLE compound file: an .xls, or a Word document or such
    Encrypted,     // a compound file holding an encrypted package: an .xlsx with a password to open
    Xlsx,          // a zip with an Excel workbook part (xl/workbook.*)
    Ods,           // a zip whose first entry is the OpenDocument spreadsheet mimetype
    OtherZip,      // any other zip, a damaged one included
    Other,
};

// Reads from `in` (a file opened in binary mode, or a string stream) and
// seeks within it; never reads more than the zip directory's bounded size.
[[nodiscard]] WorkbookFileKind KindOfWorkbookFile(std::istream& in);
