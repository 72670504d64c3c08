/*
 * Builds the published site's HTML as whole strings. Head, SchoolLine and Footer wrap every page
 * in the same way, with the style inline. IndexPage puts consecutive timetables of one group into
 * a section of links, and the inline script filters those sections. TimetablePage adds navigation,
 * a title, a subtitle and the Grid. Grid draws one row per period label and one column per day,
 * and asks LessonCell for each cell. Text that comes from the school passes through HtmlEscape.
 */
#include "SitePages.h"

#include "HtmlText.h"
#include "Text.h"

using sked::HtmlEscape;

namespace {

// One style for every page: readable at 360 pixels, the grid scrolling
// inside its box when a week of 7 days does not fit, and paper without the
// page's controls.
constexpr const char* kStyle = R"(
*{box-sizing:border-box}
body{margin:0 auto;max-width:1100px;padding:12px;font-family:"Noto Sans CJK SC","WenQuanYi Micro Hei","Microsoft YaHei","PingFang SC",sans-serif;color:#222;background:#fff;line-height:1.4}
a{color:#1a5fb4}
header p{margin:0;color:#555;font-size:15px}
h1{font-size:22px;margin:4px 0 6px}
h2{font-size:17px;margin:18px 0 8px;border-bottom:1px solid #ddd;padding-bottom:2px}
nav{display:flex;flex-wrap:wrap;gap:8px 16px;margin:6px 0 10px;font-size:15px}
.sub{margin:0 0 8px;color:#444;font-size:15px;white-space:pre-wrap}
.grid{overflow-x:auto;-webkit-overflow-scrolling:touch;margin:0 0 8px}
table{border-collapse:collapse;width:100%;table-layout:fixed}
th,td{border:1px solid #9aa3ad;padding:5px 3px;text-align:center;vertical-align:middle;font-size:15px;overflow-wrap:anywhere;word-break:break-all}
thead th{background:#e8eef5;font-weight:600}
th.p{width:3.6em;background:#f4f6f8;font-weight:600}
.t{display:block;font-size:11px;font-weight:normal;color:#555;line-height:1.25;white-space:nowrap;word-break:normal}
td small{display:block;font-size:12px;color:#555}
td small a{color:#555}
tr.gap th{background:#fafafa;font-weight:normal;color:#777;font-size:12px;padding:2px}
.search{width:100%;font-size:17px;padding:10px;border:1px solid #9aa3ad;border-radius:6px}
ul.list{display:grid;grid-template-columns:repeat(auto-fill,minmax(7.5em,1fr));gap:6px;list-style:none;padding:0;margin:0}
ul.list a{display:block;padding:9px 4px;border:1px solid #c7d0da;border-radius:6px;text-decoration:none;text-align:center;color:#1a3a5f;background:#f7f9fb}
[hidden]{display:none!important}
footer{margin-top:14px;color:#666;font-size:13px}
@media (max-width:480px){body{padding:8px}h1{font-size:19px}th,td{font-size:13px;padding:4px 1px}th.p{width:3em}}
@media print{body{max-width:none;padding:0}nav,.search,.noprint{display:none!important}.grid{overflow:visible}
table{page-break-inside:avoid}th,td{font-size:11pt}a{color:#000;text-decoration:none}thead th,th.p{background:none}}
)";

// Keeps the classes and teachers whose name holds what was typed, ignoring
// blanks, brackets and the words 年级 and 班: "七1", "七(1)" and "七年级1"
// all find 七年级(1)班.
constexpr const char* kSearchScript = R"(
(function(){
var box=document.getElementById('q'),none=document.getElementById('none');
function norm(s){return s.replace(/[\s()（）]|年级|班/g,'');}
function filter(){
  var v=norm(box.value),shown=0,sections=document.querySelectorAll('section');
  for(var s=0;s<sections.length;s++){
    var items=sections[s].querySelectorAll('li'),left=0;
    for(var i=0;i<items.length;i++){
      var hit=!v||norm(items[i].getAttribute('data-n')).indexOf(v)>=0;
      items[i].hidden=!hit;if(hit)left++;
    }
    sections[s].hidden=left==0;shown+=left;
  }
  none.hidden=shown>0;
}
box.addEventListener('input',filter);filter();
})();
)";

std::string Head(const std::string& title)
{
    return "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">\n<title>" +
           HtmlEscape(title) + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n";
}

// The school's name and term above the page's title, when given.
std::string SchoolLine(const SiteContext& site)
{
    // `site.info` is dereferenced here and throughout, so it must be set (MakeSite sets it).
    std::string line = site.info->schoolName;
    if (!site.info->term.empty())
        line += (line.empty() ? "" : " ") + site.info->term;
    return line.empty() ? "" : "<header><p>" + HtmlEscape(line) + "</p></header>\n";
}

std::string Footer(const SiteContext& site)
{
    std::string text = "发布于 " + site.publishedOn;
    // The effective-date note appears only when the school gave a first day.
    if (site.info->firstDay)
        text += " · 自" + DateText(*site.info->firstDay) + "起执行";
    return "<footer>" + HtmlEscape(text) + "</footer>\n</body>\n</html>\n";
}

std::string PageTitle(const SiteContext& site, const std::string& title)
{
    // The school's name is appended only when there is one, so an unnamed school's pages are
    // titled with the timetable alone.
    return site.info->schoolName.empty() ? title : title + " - " + site.info->schoolName;
}

std::string ListItem(const PublishedTimetable& timetable)
{
    const std::string name = HtmlEscape(timetable.name);
    // `data-n` holds the escaped name, which the browser unescapes when it reads the attribute, so
    // the search script compares against the plain name.
    return "<li data-n=\"" + name + "\"><a href=\"" + timetable.fileStem + ".html\">" + name + "</a></li>\n";
}

}  // namespace

std::string TimetableTitle(const PublishedTimetable& timetable)
{
    // A class name runs straight into the word ("七年级(1)班课程表"), while a teacher's name is set apart
    // by a space.
    return timetable.kind == PublishedTimetable::Kind::Class ? timetable.name + "课程表" : timetable.name + " 课程表";
}

std::string IndexPage(const SiteContext& site, const std::vector<PublishedTimetable>& timetables)
{
    const std::string title = site.info->schoolName.empty() ? "课程表" : site.info->schoolName + " 课程表";
    std::string page = Head(title) + SchoolLine(site) + "<h1>课程表</h1>\n";
    page +=
        "<input id=\"q\" class=\"search\" type=\"search\" placeholder=\"输入班级或教师的名字查找\" "
        "aria-label=\"查找班级或教师\" autocomplete=\"off\">\n";
    page += "<p id=\"none\" hidden>没有找到这个班级或教师。</p>\n";
    // A new section opens whenever the group changes, so the grouping relies on the input order;
    // CollectTimetables yields grade by grade and then the teachers.
    std::string group;
    for (const PublishedTimetable& timetable : timetables) {
        if (group.empty() || timetable.group != group) {
            if (!group.empty())
                page += "</ul>\n</section>\n";
            group = timetable.group;
            page += "<section>\n<h2>" + HtmlEscape(group) + "</h2>\n<ul class=\"list\">\n";
        }
        page += ListItem(timetable);
    }
    // The last section is closed only if one was opened. With no timetables the page has no
    // sections, and the script then shows the "not found" line at once, because it counts zero
    // shown.
    if (!group.empty())
        page += "</ul>\n</section>\n";
    // The script comes after the search box and the list, so the getElementById and
    // querySelectorAll calls find them when it runs.
    page += std::string("<script>") + kSearchScript + "</script>\n";
    return page + Footer(site);
}

namespace {

std::string Label(const SiteContext& site, int row)
{
    // A row past the labels gets an empty label instead of an out-of-range read.
    return row < static_cast<int>(site.periodLabels.size()) ? site.periodLabels[static_cast<size_t>(row)] : "";
}

// The row's label and, under it, its time when the school gave one: start
// above end, as a narrow column has room for.
std::string RowHeader(const SiteContext& site, int row)
{
    std::string cell = "<th class=\"p\" scope=\"row\">" + HtmlEscape(Label(site, row));
    // PeriodTime returns null for a row without a time, and such a row then shows only its label.
    if (const ClockSpan* span = site.info->PeriodTime(row)) {
        const std::string text = ClockSpanText(*span);  // "07:20-07:50"
        // The text is split at its first '-': "07:20-07:50" gives "07:20" above "07:50". With no
        // dash, substr(0, npos) keeps the whole text above and leaves nothing under it.
        const size_t dash = text.find('-');
        const std::string end = dash == std::string::npos ? "" : text.substr(dash + 1);
        cell += "<span class=\"t\">" + HtmlEscape(text.substr(0, dash)) + "<br>" + HtmlEscape(end) + "</span>";
    }
    return cell + "</th>";
}

// A class's cell: the subject, its teacher under it (a link to the
// teacher's page). A teacher's cell: the class, the subject under it.
std::string LessonCell(const SiteContext& site, const PublishedTimetable& timetable, const PublishedLesson& lesson)
{
    if (lesson.Empty())
        return "<td></td>";
    if (timetable.kind == PublishedTimetable::Kind::Teacher)
        return "<td>" + HtmlEscape(lesson.shortWith) + "<small>" + HtmlEscape(lesson.subject) + "</small></td>";
    // The teacher's name becomes a link only when a teacher page exists under exactly that name.
    std::string teacher = HtmlEscape(lesson.with);
    if (const auto page = site.teacherPages.find(lesson.with); page != site.teacherPages.end())
        teacher = "<a href=\"" + page->second + ".html\">" + teacher + "</a>";
    // With no teacher, as for an outsider, `teacher` is "" and the small line is left out.
    return "<td>" + HtmlEscape(lesson.subject) + (teacher.empty() ? "" : "<small>" + teacher + "</small>") + "</td>";
}

std::string Grid(const SiteContext& site, const PublishedTimetable& timetable)
{
    // Wide enough to read every day (3.5em a day: 5 days fit a phone 360
    // pixels wide); on a narrower screen or with 7 days the box scrolls.
    const int tenths = 30 + site.days * 35;
    // The width is built in integer tenths so it needs no floating-point formatting: 5 days give
    // 30 + 175 = 205, written "20.5"; 7 days give "27.5".
    const std::string minWidth = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
    std::string grid =
        "<div class=\"grid\"><table style=\"min-width:" + minWidth + "em\">\n<thead><tr><th class=\"p\">节次</th>";
    for (int day = 0; day < site.days; ++day)
        grid += "<th scope=\"col\">" + std::string(sked::kDayNames[static_cast<size_t>(day)]) + "</th>";
    grid += "</tr></thead>\n<tbody>\n";
    const int rows = static_cast<int>(site.periodLabels.size());
    // Every period label gets a row, even a row with no lessons in it, up to the grid's limit.
    for (int row = 0; row < rows && row < sked::kMaxPeriodRows; ++row) {
        // The lunch-break row goes before the first afternoon row: with morningRows 5 it precedes
        // row 5. A school with no morning rows gets none, because of `row > 0`. Its colspan is the
        // number of days plus the label column.
        if (row == site.morningRows && row > 0)
            grid += "<tr class=\"gap\"><th colspan=\"" + std::to_string(site.days + 1) + "\">午休</th></tr>\n";
        grid += "<tr>" + RowHeader(site, row);
        for (int day = 0; day < site.days; ++day)
            grid += LessonCell(site, timetable, timetable.Cell(row, day));
        grid += "</tr>\n";
    }
    return grid + "</tbody>\n</table></div>\n";
}

// Under the title: the class teacher of a class, the weekly lessons of a teacher.
std::string SubTitle(const SiteContext& site, const PublishedTimetable& timetable)
{
    if (timetable.kind == PublishedTimetable::Kind::Teacher)
        return "<p class=\"sub\">每周 " + std::to_string(timetable.lessonCount) + " 节: " + HtmlEscape(timetable.load) +
               "</p>\n";
    // ClassTeacher gives null when the class has none, and the subtitle is then empty.
    if (const std::string* teacher = site.info->ClassTeacher(timetable.grade, timetable.classIndex))
        return "<p class=\"sub\">班主任: " + HtmlEscape(*teacher) + "</p>\n";
    return "";
}

}  // namespace

std::string TimetablePage(const SiteContext& site, const PublishedTimetable& timetable)
{
    const std::string title = TimetableTitle(timetable);
    std::string page = Head(PageTitle(site, title)) + SchoolLine(site);
    page += "<nav><a href=\"index.html\">← 全部课程表</a>";
    // The .ics link is shown only when calendars were written, and it shares the page's stem.
    if (site.calendars)
        page += "<a href=\"" + timetable.fileStem + ".ics\">加入手机日历 (.ics)</a>";
    page += "</nav>\n<h1>" + HtmlEscape(title) + "</h1>\n" + SubTitle(site, timetable);
    return page + Grid(site, timetable) + Footer(site);
}
