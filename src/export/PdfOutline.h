#pragma once

#include <string>
#include <vector>

// One bookmark of a PDF file: what the reader's outline panel shows, and the
// page a click on it opens.
struct PdfOutlineEntry {
    std::string title;  // UTF-8
    int page = 1;       // 1-based
    int level = 0;      // 0: top level; one more than the entry it belongs under
};

// Copies the PDF file at `from` to `to` with these bookmarks as its outline,
// in the order given: an entry nests under the nearest entry before it one
// level up (an entry deeper than that is taken one level below it), and
// reader windows open with the outline shown. Pages past the end are
// clamped to the last. False with `error` when the file cannot be read or
// written; `to` may then hold a partial file, so it should be a temporary
// one.
[[nodiscard]] bool CopyPdfWithOutline(const std::string& from, const std::string& to,
                                      const std::vector<PdfOutlineEntry>& entries, std::string& error);
