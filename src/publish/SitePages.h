#pragma once

#include <map>
#include <string>
#include <vector>

#include "PublishedTimetable.h"
#include "SchoolInfo.h"

// What every page of one publication shares.
struct SiteContext {
    const SchoolInfo* info = nullptr;
    std::vector<std::string> periodLabels;  // "早", "1", … "晚2"
    int days = 5;
    int morningRows = 0;                              // rows of the morning, early self-study included
    std::string publishedOn;                          // "2026-12-13"
    bool calendars = false;                           // a .ics beside every page
    std::map<std::string, std::string> teacherPages;  // teacher name -> file stem
};

// The pages of the published site, each a whole HTML document that needs
// nothing else: its style and script inline, no font, script or style from
// the network, every name from the workbook escaped. They read on a phone
// 360 pixels wide (the grid scrolls within itself when the week does not
// fit) and print on paper without the links and the search box.

// The start page: a search box (class or teacher name, typed in part) over
// the list of every class, grade by grade, and every teacher.
[[nodiscard]] std::string IndexPage(const SiteContext& site, const std::vector<PublishedTimetable>& timetables);

// The title of a timetable's page and calendar: "七年级(1)班课程表", "王建国 课程表".
[[nodiscard]] std::string TimetableTitle(const PublishedTimetable& timetable);

// One class's or teacher's week: the grid with the period labels and, when
// the school gave them, their times.
[[nodiscard]] std::string TimetablePage(const SiteContext& site, const PublishedTimetable& timetable);
