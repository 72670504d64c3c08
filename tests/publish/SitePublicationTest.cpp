// "发布网页" of the sample school: a page per class and teacher with its
// lessons, a calendar per timetable with a weekly event per lesson, and
// the rules of the folder it goes to.
#include <gtest/gtest.h>

#include <set>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "CellWrites.h"
#include "ClassName.h"
#include "HtmlText.h"
#include "ICalendarText.h"
#include "PublishedSite.h"
#include "SchoolSetUp.h"
#include "SchoolText.h"
#include "ScratchFolder.h"
#include "SitePublication.h"
#include "Text.h"

namespace {

namespace fs = std::filesystem;
using published::ParseCalendar;
using published::ReadText;
using published::Value;
using sked::HtmlEscape;

// 2026-09-01 is a Tuesday; every row gets 45 minutes from 07:20 on, an hour apart.
SchoolInfo TermInfo(int rows)
{
    SchoolInfo info;
    info.schoolName = "阳光中学";
    info.term = "2026-2027学年第一学期";
    info.firstDay = CivilDate{2026, 9, 1};
    info.lastDay = CivilDate{2027, 1, 15};
    for (int row = 0; row < rows; ++row)
        info.periodTimes[row] = {7 * 60 + 20 + row * 60, 7 * 60 + 20 + row * 60 + 45};
    return info;
}

class SitePublicationTest : public testing::Test {
protected:
    // The sample school, every grade scheduled automatically.
    void SetUp() override
    {
        const fs::path examples(SKED_EXAMPLES_DIR);
        fs::create_directories(school);
        fs::copy_file(examples / "排课工作簿.xls", school / "排课工作簿.xls");
        fs::copy_file(examples / "pkdata.txt", school / "pkdata.txt");
        doc = std::make_unique<CSkedDoc>();
        SchoolOf(*doc).messages = &messages;
        doc->SetProgramFolder(school.string());
        ASSERT_TRUE(doc->OnNewDocument());
        for (int grade = 0; grade < SchoolOf(*doc).gradeCount; ++grade)
            doc->ScheduleGrade(grade);
    }

    bool Publish(PublishResult& result, std::string& error, const fs::path& where) const
    {
        return PublishSite(*doc, where.string(), result, error, nullptr, kNow);
    }

    static constexpr std::time_t kNow = 1788000000;  // 2026-08-29 10:40:00 UTC
    ScratchFolder folder{"sked-publish"};
    const fs::path school = folder.path / "school";
    const fs::path site = folder.path / "site";
    RecordingMessages messages;
    std::unique_ptr<CSkedDoc> doc;
};

// The events of a calendar as (day, row) -> summary, checking on the way
// that each starts on its weekday in the first week of term at its row's
// time and repeats weekly until the end of term.
std::map<std::pair<int, int>, std::string> EventsOf(const published::Calendar& calendar, const SchoolInfo& info)
{
    std::map<std::pair<int, int>, std::string> events;
    for (const published::Properties& event : calendar.events) {
        const std::string start = Value(event, "DTSTART");
        EXPECT_EQ(start.size(), 15U) << start;  // floating local time: no "Z", no TZID
        const CivilDate date{std::stoi(start.substr(0, 4)), std::stoi(start.substr(4, 2)),
                             std::stoi(start.substr(6, 2))};
        const int minute = std::stoi(start.substr(9, 2)) * 60 + std::stoi(start.substr(11, 2));
        const long long fromFirst = sked::DaysSinceEpoch(date) - sked::DaysSinceEpoch(*info.firstDay);
        EXPECT_TRUE(fromFirst >= 0 && fromFirst < 7) << start;
        int row = -1;
        for (const auto& [r, span] : info.periodTimes)
            if (span.startMinute == minute)
                row = r;
        EXPECT_GE(row, 0) << start;
        EXPECT_EQ(Value(event, "DTEND"), sked::IcsLocalTime(date, info.periodTimes.at(row).endMinute));
        EXPECT_EQ(Value(event, "RRULE"),
                  info.lastDay ? "FREQ=WEEKLY;UNTIL=" + sked::IcsDate(*info.lastDay) + "T235959" : "FREQ=WEEKLY");
        EXPECT_FALSE(Value(event, "UID").empty());
        EXPECT_EQ(Value(event, "DTSTAMP"), "20260829T104000Z");
        events[{sked::Weekday(date), row}] = Value(event, "SUMMARY");
    }
    return events;
}

TEST_F(SitePublicationTest, EveryClassAndTeacherHasAPageAndACalendarWithItsLessons)
{
    SchoolOf(*doc).schoolInfo = TermInfo(SchoolOf(*doc).PeriodCount());
    PublishResult result;
    std::string error;
    ASSERT_TRUE(Publish(result, error, site)) << error;
    EXPECT_TRUE(result.notes.empty());
    const std::string index = ReadText(site / "index.html");
    int classes = 0;
    for (int grade = 0; grade < SchoolOf(*doc).gradeCount; ++grade) {
        for (int c = 0; c < SchoolOf(*doc).ClassCount(grade); ++c, ++classes) {
            const CClassTable& table = *SchoolOf(*doc).ClassTable(grade, c);
            const std::string stem = "c" + std::to_string(grade + 1) + "-" + std::to_string(c + 1);
            SCOPED_TRACE(stem);
            EXPECT_NE(index.find("href=\"" + stem + ".html\">" + table.ClassName() + "班</a>"), std::string::npos);
            const std::string page = ReadText(site / (stem + ".html"));
            EXPECT_NE(page.find("<h1>" + table.ClassName() + "班课程表</h1>"), std::string::npos);
            EXPECT_NE(page.find("阳光中学 2026-2027学年第一学期"), std::string::npos);
            const std::vector<std::string> cells = published::GridCells(page);
            ASSERT_EQ(static_cast<int>(cells.size()), SchoolOf(*doc).PeriodCount() * SchoolOf(*doc).daysPerWeek);
            std::map<std::pair<int, int>, std::string> lessons;
            for (int row = 0; row < SchoolOf(*doc).PeriodCount(); ++row) {
                for (int day = 0; day < SchoolOf(*doc).daysPerWeek; ++day) {
                    const ClassCell& cell = table.Cell(row, day);
                    const std::string& shown = cells[static_cast<size_t>(row * SchoolOf(*doc).daysPerWeek + day)];
                    EXPECT_EQ(shown.find(cell.Lesson()), 0U) << shown;
                    if (cell.IsEmpty()) {
                        EXPECT_EQ(shown, "");
                        continue;
                    }
                    lessons[{day, row}] = cell.Lesson();
                    if (cell.Teacher() != sked::kOutsidePerson) {
                        EXPECT_NE(shown.find(cell.Teacher()), std::string::npos) << shown;
                    }
                }
            }
            ASSERT_FALSE(lessons.empty());
            EXPECT_EQ(EventsOf(ParseCalendar(ReadText(site / (stem + ".ics"))), SchoolOf(*doc).schoolInfo), lessons);
        }
    }
    for (size_t t = 0; t < SchoolOf(*doc).teacherTables.size(); ++t) {
        const CTeacherTable& teacher = *SchoolOf(*doc).teacherTables[t];
        const std::string stem = "t" + std::to_string(t + 1);
        SCOPED_TRACE(stem + " " + teacher.name);
        EXPECT_NE(index.find("href=\"" + stem + ".html\">" + teacher.name + "</a>"), std::string::npos);
        const std::vector<std::string> cells = published::GridCells(ReadText(site / (stem + ".html")));
        std::set<std::pair<int, int>> slots;
        for (const ClassCell* cell : teacher.cells) {
            const std::string& shown =
                cells[static_cast<size_t>(cell->period * SchoolOf(*doc).daysPerWeek + cell->day)];
            const int at = cell->period * sked::kMaxDays + cell->day;  // "七(1)", as printed
            EXPECT_EQ(shown.find(ShortClassName(teacher.gradeParts[at], teacher.classParts[at])), 0U) << shown;
            EXPECT_NE(shown.find("<small>" + cell->Lesson() + "</small>"), std::string::npos) << shown;
            slots.insert({cell->day, cell->period});
        }
        const auto events = EventsOf(ParseCalendar(ReadText(site / (stem + ".ics"))), SchoolOf(*doc).schoolInfo);
        EXPECT_EQ(events.size(), slots.size());
    }
    EXPECT_EQ(result.pages, classes + static_cast<int>(SchoolOf(*doc).teacherTables.size()) + 1);
    EXPECT_EQ(result.calendars, result.pages - 1);
}

// Names from the workbook are text on the page, never markup; in the
// calendars their separators are escaped.
TEST(SitePublication, EscapesEveryName)
{
    SchoolText text;
    text.grades = {{"高<一>", 1}};
    text.morning = 2;
    text.early = 0;
    text.afternoon = 0;
    text.evening = 0;
    text.days = 1;
    text.hours = "年级|班数|起|止|语,文\n高<一>|1|1|1|2";
    text.assignment = "年级|班级|语,文\n高<一>|1|王<b>&\"强\"";
    std::unique_ptr<CSkedDoc> doc = BuildSchool(text);
    for (int row = 0; row < 2; ++row) {
        ClassCell& cell = SchoolOf(*doc).ClassTable(0, 0)->Cell(row, 0);
        PutLesson(cell, "语,文");
    }
    SchoolOf(*doc).schoolInfo = TermInfo(2);
    SchoolOf(*doc).schoolInfo.schoolName = "<script>alert(1)</script>";
    const ScratchFolder folder("sked-publish");
    PublishResult result;
    std::string error;
    ASSERT_TRUE(PublishSite(*doc, (folder.path / "site").string(), result, error)) << error;
    for (const char* page : {"index.html", "c1-1.html", "t1.html"}) {
        SCOPED_TRACE(page);
        const std::string html = ReadText(folder.path / "site" / page);
        EXPECT_EQ(html.find("<script>alert"), std::string::npos);
        EXPECT_EQ(html.find("<b>"), std::string::npos);
        EXPECT_EQ(html.find("<一>"), std::string::npos);
        EXPECT_NE(html.find(HtmlEscape("王<b>&\"强\"")), std::string::npos);
    }
    const auto calendar = ParseCalendar(ReadText(folder.path / "site" / "t1.ics"));
    ASSERT_EQ(calendar.events.size(), 2U);
    EXPECT_EQ(Value(calendar.events[0], "SUMMARY"), "语\\,文 高<一>(1)班");
}

// Without the first day or the times no calendar is written, and the
// result says which is missing; a row without a time leaves its lessons
// out of the calendars, counted.
TEST_F(SitePublicationTest, CalendarsNeedTheFirstDayAndTheTimes)
{
    const SchoolInfo full = TermInfo(SchoolOf(*doc).PeriodCount());
    SchoolInfo timesOnly = full;
    timesOnly.firstDay.reset();
    SchoolInfo firstDayOnly = full;
    firstDayOnly.periodTimes.clear();
    const struct {
        const char* name;
        SchoolInfo info;
        std::string note;
    } cases[] = {
        {"nothing", SchoolInfo{}, "学校信息中没有“执行日期”和“作息”"},
        {"times only", timesOnly, "学校信息中没有“执行日期”，"},
        {"first day only", firstDayOnly, "学校信息中没有“作息”"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SchoolOf(*doc).schoolInfo = c.info;
        PublishResult result;
        std::string error;
        ASSERT_TRUE(Publish(result, error, site)) << error;
        EXPECT_EQ(result.calendars, 0);
        ASSERT_EQ(result.notes.size(), 1U);
        EXPECT_NE(result.notes[0].find("没有写日历文件 (.ics): " + c.note), std::string::npos) << result.notes[0];
        for (const fs::directory_entry& entry : fs::directory_iterator(site))
            EXPECT_NE(entry.path().extension(), ".ics") << entry.path();
        EXPECT_EQ(ReadText(site / "c1-1.html").find(".ics"), std::string::npos);
    }

    SchoolOf(*doc).schoolInfo = full;
    SchoolOf(*doc).schoolInfo.lastDay.reset();
    SchoolOf(*doc).schoolInfo.periodTimes.erase(SchoolOf(*doc).PeriodCount() - 1);  // the evening row: no time
    int evening = 0;
    for (int grade = 0; grade < SchoolOf(*doc).gradeCount; ++grade)
        for (int c = 0; c < SchoolOf(*doc).ClassCount(grade); ++c)
            for (int day = 0; day < SchoolOf(*doc).daysPerWeek; ++day)
                evening +=
                    SchoolOf(*doc).ClassTable(grade, c)->Cell(SchoolOf(*doc).PeriodCount() - 1, day).IsEmpty() ? 0 : 1;
    ASSERT_GT(evening, 0);
    PublishResult result;
    std::string error;
    ASSERT_TRUE(Publish(result, error, site)) << error;
    ASSERT_EQ(result.notes.size(), 1U);
    EXPECT_EQ(result.notes[0], "日历中少了 " + std::to_string(evening) + " 节课: “作息”没有给出这些节次的时间: 晚");
    const auto events = EventsOf(ParseCalendar(ReadText(site / "c1-1.ics")), SchoolOf(*doc).schoolInfo);  // no UNTIL
    for (const auto& [time, summary] : events)
        EXPECT_NE(time.second, SchoolOf(*doc).PeriodCount() - 1);
}

// A folder is published into when it is new, empty or an earlier
// publication; a folder of other files, an earlier publication with a file
// of someone else's, the school's folder and its backups are refused and
// stay as they were.
TEST_F(SitePublicationTest, PublishesOnlyIntoANewEmptyOrPublishedFolder)
{
    fs::create_directories(folder.path / "others");
    std::ofstream(folder.path / "others" / "报告.docx") << "mine";
    fs::create_directories(folder.path / "mixed");
    std::ofstream(folder.path / "mixed" / ".sked-publish") << "sked publish\n";
    std::ofstream(folder.path / "mixed" / "notes.txt") << "mine";
    fs::create_directories(school / "pkdatabak");
    fs::create_directories(folder.path / "empty");
    const struct {
        const char* name;
        fs::path where;
        std::string refusal;  // "" when published
    } cases[] = {
        {"other files", folder.path / "others", "文件夹里已有别的文件"},
        {"a stranger in a publication", folder.path / "mixed", "文件夹里有不是发布网页写的 notes.txt"},
        {"the school", school, "这是学校的文件夹或包含它"},
        {"above the school", folder.path, "这是学校的文件夹或包含它"},
        {"the backups", school / "pkdatabak" / "site", "这是学校的备份文件夹"},
        {"empty", folder.path / "empty", ""},
        {"new, in new folders", folder.path / "new" / "web", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PublishResult result;
        std::string error;
        const bool done = Publish(result, error, c.where);
        EXPECT_EQ(done, c.refusal.empty()) << error;
        if (!c.refusal.empty()) {
            EXPECT_EQ(error.find("无法发布到 " + c.where.string() + ": " + c.refusal), 0U) << error;
        }
        EXPECT_EQ(fs::exists(c.where / "index.html"), c.refusal.empty());
    }
    EXPECT_EQ(ReadText(folder.path / "others" / "报告.docx"), "mine");
    EXPECT_EQ(ReadText(folder.path / "mixed" / "notes.txt"), "mine");
    EXPECT_TRUE(fs::exists(school / "排课工作簿.xls"));
}

// Publishing again replaces the earlier publication whole: a page of a
// teacher no longer there goes, and nothing is left beside the folder, not
// even what a publication killed on the way left; one still running (its
// folder locked) is left alone. The earlier publication is removed while
// the new one is already in place.
TEST_F(SitePublicationTest, PublishingAgainReplacesTheEarlierPublication)
{
    const fs::path killed = folder.path / ".site.publishing-Ab12Cd";
    const fs::path running = folder.path / ".site.publishing-Ef34Gh";
    for (const fs::path& leftover : {killed, running}) {
        fs::create_directories(leftover);
        std::ofstream(leftover / "c1-1.html") << "half a site";
    }
    const int lock = ::open(running.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    PublishResult result;
    std::string error;
    ASSERT_TRUE(Publish(result, error, site)) << error;
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_TRUE(fs::exists(running / "c1-1.html"));
    ::close(lock);
    fs::remove_all(running);
    std::ofstream(site / "t999.html") << "a teacher who left";
    SchoolOf(*doc).schoolInfo = TermInfo(SchoolOf(*doc).PeriodCount());
    ASSERT_TRUE(Publish(result, error, site)) << error;
    EXPECT_FALSE(fs::exists(site / "t999.html"));
    EXPECT_TRUE(fs::exists(site / "c1-1.ics"));
    EXPECT_TRUE(fs::exists(site / ".sked-publish"));
    // The earlier publication goes in a process of its own, which holds its
    // folder's lock until the folder is gone.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.path)) {
        if (!entry.path().filename().string().starts_with(".site.publishing-"))
            continue;
        const int removing = ::open(entry.path().c_str(), O_RDONLY | O_DIRECTORY);
        if (removing < 0)
            continue;  // gone already
        // Free at once only when its remover has ended, the folder gone.
        if (::flock(removing, LOCK_EX | LOCK_NB) == 0)
            EXPECT_FALSE(fs::exists(entry.path())) << "a replaced publication left unlocked";
        else
            EXPECT_EQ(::flock(removing, LOCK_EX), 0);
        ::close(removing);
    }
    std::set<std::string> beside;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.path))
        beside.insert(entry.path().filename().string());
    EXPECT_EQ(beside, (std::set<std::string>{"school", "site"}));
}

}  // namespace
