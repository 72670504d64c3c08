/*
 * Builds one timetable's iCalendar text. MakeCalendarFile writes the calendar header and derives a
 * UID base from the file stem and a hash of school, term, first day, group and name. It then walks
 * rows and days, handing each timed lesson to AppendEvent as one weekly recurring event. Along the
 * way it counts events and untimed lessons. Every line goes through AppendContentLine, so it is
 * folded and CRLF-ended.
 */
#include "CalendarFile.h"

#include <cstdint>
#include <cstdio>

#include "ICalendarText.h"
#include "Text.h"

namespace {

// FNV-1a: the same number for the same text on every machine and run, so
// that a calendar published again has the same UIDs and a phone that
// imports it again updates its events instead of doubling them.
std::string StableHash(const std::string& text)
{
    // The 64-bit FNV-1a offset basis and prime; each byte is XORed in, then the hash is
    // multiplied, wrapping modulo 2^64.
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    char hex[20];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

std::string RowLabel(const CalendarTerm& term, int row)
{
    // A row beyond the labels gets an empty label.
    return row < static_cast<int>(term.periodLabels.size()) ? term.periodLabels[static_cast<size_t>(row)] : "";
}

// "第3节", "早读 (早)": how the event's note names the row.
std::string RowName(const std::string& label)
{
    // Only an all-digit label gets the "第…节" form: "3" becomes "第3节", "晚2" stays as it is, and an
    // empty label stays empty.
    if (!label.empty() && label.find_first_not_of("0123456789") == std::string::npos)
        return "第" + label + "节";
    return label;
}

struct EventPlace {
    int row = 0;
    int day = 0;
    CivilDate first;
    const ClockSpan* span = nullptr;
};

void AppendEvent(std::string& out, const PublishedTimetable& timetable, const PublishedLesson& lesson,
                 const EventPlace& place, const CalendarTerm& term, const std::string& uidBase)
{
    using namespace sked;
    const bool forClass = timetable.kind == PublishedTimetable::Kind::Class;
    out += "BEGIN:VEVENT\r\n";
    AppendContentLine(out, "UID",
                      uidBase + "-d" + std::to_string(place.day + 1) + "-r" + std::to_string(place.row + 1) + "@sked");
    AppendContentLine(out, "DTSTAMP", term.stamp);
    AppendContentLine(out, "DTSTART", IcsLocalTime(place.first, place.span->startMinute));
    AppendContentLine(out, "DTEND", IcsLocalTime(place.first, place.span->endMinute));
    std::string rule = "FREQ=WEEKLY";
    if (term.info->lastDay)
        rule += ";UNTIL=" + IcsDate(*term.info->lastDay) + "T235959";  // floating, as DTSTART is
    AppendContentLine(out, "RRULE", rule);
    // A class's event is titled by the subject alone; otherwise the subject is followed by `with`
    // when that is set.
    const std::string summary = forClass || lesson.with.empty() ? lesson.subject : lesson.subject + " " + lesson.with;
    AppendContentLine(out, "SUMMARY", IcsEscapeText(summary));
    const std::string row = RowName(RowLabel(term, place.row));
    // A class event takes the timetable's name as location and names `with` as teacher in the
    // note; otherwise `with` is the location.
    if (forClass) {
        AppendContentLine(out, "LOCATION", IcsEscapeText(timetable.name));
        const std::string note = lesson.with.empty() ? row : row + " 教师: " + lesson.with;
        AppendContentLine(out, "DESCRIPTION", IcsEscapeText(note));
    } else {
        AppendContentLine(out, "LOCATION", IcsEscapeText(lesson.with));
        AppendContentLine(out, "DESCRIPTION", IcsEscapeText(row));
    }
    out += "END:VEVENT\r\n";
}

}  // namespace

CalendarFile MakeCalendarFile(const PublishedTimetable& timetable, const std::string& title, int days,
                              const CalendarTerm& term)
{
    using namespace sked;
    CalendarFile file;
    std::string& out = file.text;
    out += "BEGIN:VCALENDAR\r\n";
    AppendContentLine(out, "VERSION", "2.0");
    AppendContentLine(out, "PRODID", "-//sked//sked timetable//ZH");
    AppendContentLine(out, "CALSCALE", "GREGORIAN");
    AppendContentLine(out, "METHOD", "PUBLISH");
    AppendContentLine(out, "X-WR-CALNAME", IcsEscapeText(title));
    const SchoolInfo& info = *term.info;
    const std::string uidBase = timetable.fileStem + "-" +
                                StableHash(info.schoolName + '\n' + info.term + '\n' + DateText(*info.firstDay) + '\n' +
                                           timetable.group + '\n' + timetable.name);
    // Rows are the outer loop and days the inner one: events appear by row, then by weekday, up to
    // the smaller of `days` and kMaxDays.
    for (int row = 0; row < sked::kMaxPeriodRows; ++row) {
        for (int day = 0; day < days && day < sked::kMaxDays; ++day) {
            const PublishedLesson& lesson = timetable.Cell(row, day);
            if (lesson.Empty())
                continue;
            // A row that the school's times don't cover is counted in untimedLessons and gets no
            // event.
            const ClockSpan* span = info.PeriodTime(row);
            if (span == nullptr) {
                ++file.untimedLessons;
                continue;
            }
            // Requires info.firstDay to be set, and term.info must not be null.
            const CivilDate first = FirstOnOrAfter(*info.firstDay, day);
            if (info.lastDay && first > *info.lastDay)
                continue;  // a term shorter than a week: this weekday never comes
            AppendEvent(out, timetable, lesson, {row, day, first, span}, term, uidBase);
            ++file.events;
        }
    }
    out += "END:VCALENDAR\r\n";
    return file;
}
