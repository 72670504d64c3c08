/*
 * Publishes the site in one pass. PublishSite checks the folder with PublishRefusal and creates a
 * CPublishFolder. WriteFiles then collects the timetables, decides once whether calendars can be
 * made, builds one SiteContext shared by every page, and writes each page and calendar, with
 * index.html last, counting them into the result. Before the swap the folder is checked again. On
 * any failure the result is emptied and the reason is reported with the folder.
 */
#include "SitePublication.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "CalendarFile.h"
#include "PublishFolder.h"
#include "PublishedTimetable.h"
#include "SitePages.h"
#include "SkedDoc.h"

namespace {

std::string UtcStamp(std::time_t now)
{
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[20];
    // The "YYYYMMDDTHHMMSSZ" form takes 16 characters plus the terminator, which fits the 20-byte
    // buffer.
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Why no calendar can be written for this school, or "".
std::string NoCalendarReason(const SchoolInfo& info)
{
    const char* missing = nullptr;
    // When both are missing, a single note names both.
    if (!info.firstDay && info.periodTimes.empty())
        missing = "“执行日期”和“作息”";
    else if (!info.firstDay)
        missing = "“执行日期”";
    else if (info.periodTimes.empty())
        missing = "“作息”";
    if (missing)
        return std::string("没有写日历文件 (.ics): 学校信息中没有") + missing + "，日历不知道课从哪天起、几点上";
    // This line is reached only with firstDay set, since the missing-data branch has already
    // returned.
    if (info.lastDay && *info.lastDay < *info.firstDay)
        return "没有写日历文件 (.ics): “结束日期” " + DateText(*info.lastDay) + " 早于“执行日期” " +
               DateText(*info.firstDay);
    return "";
}

SiteContext MakeSite(const CSkedDoc& doc, std::time_t now, bool calendars,
                     const std::vector<PublishedTimetable>& timetables)
{
    const CSchool& school = doc.School();
    SiteContext site;
    site.info = &school.schoolInfo;
    site.periodLabels = school.periodLabels;
    // The labels are cut or padded to the period count, and padding gives "" labels. The max keeps
    // a negative count from becoming a huge size.
    site.periodLabels.resize(static_cast<size_t>(std::max(0, school.PeriodCount())));
    // The clamp keeps the day count within the grids and the day names that pages index by it.
    site.days = std::clamp(school.daysPerWeek, 0, sked::kMaxDays);
    site.morningRows = school.morningLessons;
    site.publishedOn = DateText(LocalDateOf(now));
    site.calendars = calendars;
    for (const PublishedTimetable& timetable : timetables)
        if (timetable.kind == PublishedTimetable::Kind::Teacher)
            site.teacherPages.emplace(timetable.name, timetable.fileStem);
    return site;
}

// The rows whose lessons a calendar left out, for the note: "第5节, 晚".
std::string UntimedRows(const std::vector<PublishedTimetable>& timetables, const SiteContext& site)
{
    // The set holds each untimed row once, in ascending order, however many lessons fall in it.
    std::set<int> rows;
    for (const PublishedTimetable& timetable : timetables)
        for (int row = 0; row < static_cast<int>(site.periodLabels.size()); ++row)
            for (int day = 0; day < site.days; ++day)
                if (!timetable.Cell(row, day).Empty() && site.info->PeriodTime(row) == nullptr)
                    rows.insert(row);
    std::string text;
    for (const int row : rows) {
        const std::string& label = site.periodLabels[static_cast<size_t>(row)];
        // An all-digit label is read as a numbered period: "5" gives "第5节", while "晚" stays as it
        // is.
        const bool number = !label.empty() && label.find_first_not_of("0123456789") == std::string::npos;
        text += (text.empty() ? "" : ", ") + (number ? "第" + label + "节" : label);
    }
    return text;
}

// Steps the progress sink once for each file that is written successfully, so its count matches
// the `total` that WriteFiles works out.
class Writer {
public:
    Writer(sked::CPublishFolder& folder, IProgressSink* progress, int total)
        : folder(folder), progress(progress), total(total)
    {}

    bool Write(const std::string& name, const std::string& bytes, std::string& reason)
    {
        if (!folder.Write(name, bytes, reason))
            return false;
        if (progress)
            progress->ShowDone(++done, total);
        return true;
    }

private:
    sked::CPublishFolder& folder;
    IProgressSink* progress;
    int total;
    int done = 0;
};

bool WriteFiles(const CSkedDoc& doc, sked::CPublishFolder& folder, std::time_t now, PublishResult& result,
                std::string& reason, IProgressSink* progress)
{
    const CSchool& school = doc.School();
    const std::vector<PublishedTimetable> timetables = CollectTimetables(doc);
    const std::string noCalendar = NoCalendarReason(school.schoolInfo);
    const bool calendars = noCalendar.empty();
    const SiteContext site = MakeSite(doc, now, calendars, timetables);
    const CalendarTerm term{&school.schoolInfo, site.periodLabels, UtcStamp(now)};
    // One page per timetable, plus a calendar each when calendars are written, plus index.html: 30
    // timetables with calendars give 61.
    Writer writer(folder, progress, static_cast<int>(timetables.size()) * (calendars ? 2 : 1) + 1);
    int untimed = 0;
    for (const PublishedTimetable& timetable : timetables) {
        if (!writer.Write(timetable.fileStem + ".html", TimetablePage(site, timetable), reason))
            return false;
        ++result.pages;
        if (!calendars)
            continue;
        const CalendarFile calendar = MakeCalendarFile(timetable, TimetableTitle(timetable), site.days, term);
        if (!writer.Write(timetable.fileStem + ".ics", calendar.text, reason))
            return false;
        ++result.calendars;
        if (timetable.kind == PublishedTimetable::Kind::Class)  // a teacher's are the same lessons again
            untimed += calendar.untimedLessons;
    }
    // The index is written after every page it links to.
    if (!writer.Write("index.html", IndexPage(site, timetables), reason))
        return false;
    ++result.pages;
    if (!calendars)
        result.notes.push_back(noCalendar);
    else if (untimed > 0)
        result.notes.push_back("日历中少了 " + std::to_string(untimed) +
                               " 节课: “作息”没有给出这些节次的时间: " + UntimedRows(timetables, site));
    return true;
}

}  // namespace

bool PublishSite(const CSkedDoc& doc, const std::string& folder, PublishResult& result, std::string& error,
                 IProgressSink* progress, std::time_t now)
{
    // The result is cleared first, so counts from an earlier call never carry over.
    result = {};
    std::string target;
    // `target` is filled only when `reason` comes back empty.
    std::string reason = sked::PublishRefusal(folder, &doc, target);
    if (reason.empty()) {
        // The publication is destroyed at the end of this block, and it is removed unless
        // PutInPlace placed it.
        sked::CPublishFolder publication(target);
        // The && chain stops at the first failure, leaving `reason` from the step that failed.
        bool done = publication.Create(reason) && WriteFiles(doc, publication, now, result, reason, progress);
        // The folder may have changed while the files were written.
        done = done && (reason = sked::PublishRefusal(folder, &doc, target)).empty() && publication.PutInPlace(reason);
        // The progress is reset whether the publication succeeded or failed.
        if (progress)
            progress->SetProgress(0);
        if (done)
            return true;
    }
    // Files were written, but none were placed, so the counts are cleared to report nothing
    // published.
    result = {};
    error = "无法发布到 " + folder + ": " + reason;
    return false;
}
