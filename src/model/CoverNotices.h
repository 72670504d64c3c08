#pragma once

#include <string>
#include <vector>

#include "CoverRecord.h"

class CSchool;
class CTermCalendar;

// A table as the notices and the tally are printed and exported: a heading,
// its columns and its rows of text, each row as many cells as there are
// columns. The same rows go on paper, into a PDF and into Excel.
struct CoverListing {
    std::string heading;  // "七年级(1) 调代课通知单", "王建国 调代课通知单", "代课统计"
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
};

// The 调代课通知单 of a stretch of days: one for each class with a change,
// in the school's order of classes, and one for each teacher concerned (the
// absent teacher, the substitute, the other side of an exchange, the
// supervisor of self-study), in the school's order of teachers. A change
// belongs to the stretch by the date of the absent teacher's lesson; an
// exchange gives a row at each of its two times. Rows are in time order.
struct CoverNotices {
    std::string days;  // "2026-09-03 星期四 至 2026-09-04 星期五", or the one day
    std::vector<CoverListing> classes;
    std::vector<CoverListing> teachers;

    [[nodiscard]] bool Empty() const { return classes.empty() && teachers.empty(); }
};

[[nodiscard]] CoverNotices CoverNoticesOf(const CSchool& school, const CCoverRecord& record,
                                          const CTermCalendar& calendar, TermDay from, TermDay to);

// The 代课统计 of a stretch of days: a row for each teacher with a part in
// its changes (TallyCovers), then "合计". No row but 合计 when there was no
// change.
[[nodiscard]] CoverListing CoverStatsOf(const CSchool& school, const CCoverRecord& record, TermDay from, TermDay to);

// "2026-09-03 星期四 至 2026-09-04 星期五", or the day alone when from is to.
[[nodiscard]] std::string DaysText(const CTermCalendar& calendar, TermDay from, TermDay to);
