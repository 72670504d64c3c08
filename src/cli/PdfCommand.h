#pragma once

#include <iosfwd>
#include <string>

class CSkedDoc;

namespace cli {

// The kinds of timetable `sked-cli pdf` prints: "classes", "teachers" or
// "school" (the whole-school table of every grade).
[[nodiscard]] bool IsPdfKind(const std::string& kind);

// The printed pages of covered lessons `sked-cli pdf` also writes:
// "notices" (the 调代课通知单) and "cover-stats" (the 代课统计).
[[nodiscard]] bool IsCoverPdfKind(const std::string& kind);

// The papers `--paper` names: "A4" or "A3".
[[nodiscard]] bool IsPdfPaper(const std::string& paper);

// What of its kind a PDF holds, as typed after --grade, --class and
// --teacher; all empty: everything.
struct PdfChoiceArgs {
    std::string grade;      // a grade name or its 1-based number, or "all"
    std::string className;  // as show takes it, e.g. 七年级(1)
    std::string teacher;
};

// Writes the printed pages of that kind to a PDF file on `paper` (A4 or
// A3) at 600 dpi, with bookmarks: portrait for class and teacher
// timetables, landscape for the whole-school table; texts stay text,
// Chinese included. Only the grade, class or teacher chosen when one is.
// Prints "pages: N" and returns 0, or says why on `err` and returns 1 (a
// name the school does not have, a class outside the grade chosen, nothing
// to print). Needs no display: it starts Qt on its off-screen platform when
// no Qt application is running.
int Pdf(const CSkedDoc& doc, const std::string& kind, const std::string& path, const std::string& paper,
        const PdfChoiceArgs& choice,
        std::ostream& out, std::ostream& err);

// Writes the 调代课通知单 of each class and teacher concerned ("notices")
// or the 代课统计 ("cover-stats") of the dates from..to, as typed, to a PDF
// file on `paper`, with bookmarks. Prints "pages: N" and returns 0, or says
// why on `err` and returns 1 (a date outside the term, no change on those
// days, a file that cannot be written).
int CoverPdf(const CSkedDoc& doc, const std::string& kind, const std::string& path, const std::string& paper,
             const std::string& from, const std::string& to, std::ostream& out, std::ostream& err);

}  // namespace cli
