#pragma once

#include <ctime>
#include <string>
#include <vector>

class CSkedDoc;
class IProgressSink;

// What a publication wrote, and what its user should know about it.
struct PublishResult {
    int pages = 0;      // HTML pages, index.html included
    int calendars = 0;  // .ics files
    // Why no calendar was written, or which lessons it lacks: one text each.
    std::vector<std::string> notes;
};

// "发布网页..." and `sked-cli publish`: the school's timetables as a static
// web site in `folder`, for phones and the school's website: "index.html"
// (search and list), a page per class ("c1-3.html") and per teacher
// ("t12.html"), and, when the school gave "执行日期" and "作息", an
// iCalendar file beside each page ("c1-3.ics") holding its week as weekly
// lessons for the term. The folder must be new, empty or an earlier
// publication, which is replaced whole; it appears whole or not at all.
// False with `error` ("无法发布到 FOLDER: why") when nothing was published.
// `now` dates the pages and stamps the calendars; a progress sink, if
// given, is stepped per file and reset at the end.
[[nodiscard]] bool PublishSite(const CSkedDoc& doc, const std::string& folder, PublishResult& result,
                               std::string& error, IProgressSink* progress = nullptr,
                               std::time_t now = std::time(nullptr));
