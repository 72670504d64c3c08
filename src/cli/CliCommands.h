#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <utility>

#include "SkedDoc.h"
#include "TimetableExport.h"

struct CompletionOptions;

// The commands of sked-cli over a loaded document. Each writes its result
// to `out` (UTF-8) and returns the process exit code: 0 done, 1 failed.
namespace cli {

// The school in a few lines on `out`; the workbook's warnings on `err`, one
// "警告: " line each.
int Info(const CSkedDoc& doc, std::ostream& out, std::ostream& err);
// CLASS is the class name as in its title less "班课程表", e.g. 七年级(1).
int ShowClass(const CSkedDoc& doc, const std::string& className, std::ostream& out, std::ostream& err);
int ShowTeacher(const CSkedDoc& doc, const std::string& name, std::ostream& out, std::ostream& err);
int Save(CSkedDoc& doc, std::ostream& out);

// DAY is 1-7 or a day name (星期三); PERIOD a period label as the grids
// show it (早, 3, 晚2). A day or period the school does not have is a
// message on `err` and 1.

// The placement check of the cell by hand: its candidate texts, best first.
int Candidates(CSkedDoc& doc, const std::string& className, const std::string& day, const std::string& period,
               std::ostream& out, std::ostream& err);
// The class grid as ShowClass prints it, with the swap advice for the cell
// after each marked lesson: "数学[√]", "-[≈]", the cell itself "[★]".
int Marks(CSkedDoc& doc, const std::string& className, const std::string& day, const std::string& period,
          std::ostream& out, std::ostream& err);
// The teacher's offer texts for that time, one a line.
int Offers(CSkedDoc& doc, const std::string& name, const std::string& day, const std::string& period, std::ostream& out,
           std::ostream& err);
// Schedules a grade (its name or 1-based number) or "all", writes the data
// file, then prints "CLASS placed/required" for each class scheduled and
// "total: placed/required (N ms)", self-study not counted. `showProgress`
// draws a progress bar on `err`.
int AutoSchedule(CSkedDoc& doc, const std::string& grade, bool showProgress, std::ostream& out, std::ostream& err);
// "完成排课" of a grade (its name or 1-based number) or "all", writes the data file, then
// prints the placed counts as AutoSchedule does, the soft-rule counts, and "left: N" when
// lessons remain, and last the whole's quality figures as Quality prints them first.
// `showProgress` draws a progress bar on `err`, with the search's stage; otherwise each stage
// is a line on `err`.
int Complete(CSkedDoc& doc, const std::string& grade, const CompletionOptions& options, bool showProgress,
             std::ostream& out, std::ostream& err);
// How well the grade's (or "all": the school's) timetable keeps the soft rules: the whole's
// figures on one line, then the classes and the teachers the worst first, at most 20 of each
// with a fault and a count of the others.
int Quality(const CSkedDoc& doc, const std::string& grade, std::ostream& out, std::ostream& err);
// Every course with lessons still to place and why, one a line, then "left: N".
int Unplaced(CSkedDoc& doc, std::ostream& out);
// For every class "CLASS: subject 剩n, subject 多n, …" when a course has
// lessons still to place or more than its weekly count, then a line
// "WHY: CLASS DAY LABEL subject" for every lesson that must not be in its
// cell (不是本班课程, 时间不匹配, 某时间不排某课); then "重课: TEACHER DAY
// LABEL: CLASS subject, …" for every teacher in two classes at once, then
// "clashes: N". 1 when a hard rule is broken (lessons left are none).
int Check(const CSkedDoc& doc, std::ostream& out);

// Writes the class, teacher and whole-school timetables to the .xlsx at
// `path` (replacing an older export, never the school's own files).
// "总表" is laid out for `paper`.
int ExportXlsx(const CSkedDoc& doc, const std::string& path, ExportPaper paper, std::ostream& out, std::ostream& err);
// Writes the timetables as a static web site with a calendar file per
// timetable into FOLDER (new, empty or an earlier publication); what the
// calendars lack goes to `err` as "注意: " lines. `showProgress` draws a
// progress bar on `err`.
int Publish(const CSkedDoc& doc, const std::string& folder, bool showProgress, std::ostream& out, std::ostream& err);
// Writes a new school's "排课工作簿.xlsx" into an empty or new folder; needs
// no school.
int WriteTemplate(const std::string& folder, std::ostream& out, std::ostream& err);

// A cell as typed: CLASS DAY PERIOD.
struct CellArgs {
    std::string className;
    std::string day;
    std::string period;
};
// The edits: each changes the timetable through the document and writes
// "pkdata.txt" (0), or changes nothing and says why on `err` (1).
// Places SUBJECT when the placement check allows it in the empty cell;
// `force` places it anyway, over an unlocked lesson. A locked cell never changes.
int Place(CSkedDoc& doc, const CellArgs& where, const std::string& subject, bool force, std::ostream& err);
int Clear(CSkedDoc& doc, const CellArgs& where, std::ostream& err);
// Swaps the cell with the class's cell at DAY PERIOD when that one is
// marked "√" or "≈" for it; `force` swaps anyway. Locked cells never move.
int Swap(CSkedDoc& doc, const CellArgs& first, const std::string& day, const std::string& period, bool force,
         std::ostream& err);
int SetLock(CSkedDoc& doc, const CellArgs& where, bool locked, std::ostream& err);
// A fixed lesson, as "排课设定" in the window: SUBJECT, a course of the
// class whatever the placement check says of it, at the cell's time in the
// class, its grade or the whole school, replacing what those cells held,
// locked ones included (they stay locked). Refused when it would change nothing.
int Fix(CSkedDoc& doc, const CellArgs& where, const std::string& subject, FixedRange range, std::ostream& err);

// ---- 调代课: covering absent teachers' lessons ----
// DATE is "2026-09-03" (the term needs its 执行日期) or "第3周星期四";
// PERIOD a period label.
struct AbsentArgs {
    std::string teacher;
    std::string from;
    std::string to;       // "" for one day
    std::string periods;  // "" for whole days, else labels "1,2"
};
// Enters the absence (once) and prints every lesson of it with how it is
// covered, or the top suggestions of each: substitutes, exchanges, self-study.
int Absent(CSkedDoc& doc, const AbsentArgs& args, std::ostream& out, std::ostream& err);
struct CoverArgs {
    std::string date;
    std::string period;
    std::string className;
    std::string by;                                               // --by
    std::optional<std::pair<std::string, std::string>> swapDate;  // --swap DATE PERIOD
    bool selfStudy = false;                                       // --self-study
    std::string note;                                             // --note
};
// Covers the class's lesson at that time: by a substitute, by an exchange
// with another lesson of the week, or by self-study; refused, with why,
// when a teacher is busy, away, bound by a rule or at the day's limit.
int Cover(CSkedDoc& doc, const CoverArgs& args, std::ostream& out, std::ostream& err);
// The timetable of a date with its changes: a class's rows, a teacher's
// lessons, or every class on a line each.
int DayTimetable(const CSkedDoc& doc, const std::string& date, const std::string& who, std::ostream& out,
                 std::ostream& err);
// The changes from one date to another, in time order, then "调代课: N".
int Changes(const CSkedDoc& doc, const std::string& from, const std::string& to, std::ostream& out, std::ostream& err);
// The dates from..to as typed; none after a message to `err` (a date not
// of the term, TO before FROM).
std::optional<std::pair<TermDay, TermDay>> CoverDays(const CSkedDoc& doc, const std::string& from,
                                                     const std::string& to, std::ostream& err);
// The notices and the tally of the dates from..to as an Excel workbook
// (ExportCoversXlsx).
int ExportCovers(const CSkedDoc& doc, const std::string& path, const std::string& from, const std::string& to,
                 std::ostream& out, std::ostream& err);
// Each teacher's substitute lessons, exchanges, supervised self-study and
// lessons given away over the dates, then the totals.
int CoverStats(const CSkedDoc& doc, const std::string& from, const std::string& to, std::ostream& out,
               std::ostream& err);

}  // namespace cli
