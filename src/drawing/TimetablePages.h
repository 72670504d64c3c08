#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QSize>

#include "PageFrame.h"
#include "PdfOutline.h"
#include "PrintChoice.h"
#include "PrintedPages.h"
#include "SchoolInfo.h"
#include "ViewMode.h"

class CClassTable;
class CMasterPrint;
class CSchool;
class CTeacherTable;
class QPainter;

// The pages one print job of a view mode puts on paper, the same for the
// printer, the print preview and a PDF file:
// - class timetables: every class of the school, grade by grade, two a page;
// - teacher timetables: every teacher in list order, two a page;
// - the whole-school table of one grade (or of every grade for "全校"),
//   each grade from a new page under its name (CMasterPrint);
// or only what a PrintChoice keeps of them. Every page has its frame
// (CPageFrame): the school's name and term, the page number, the day it was
// printed and the first day of the timetable. Built when a job is
// prepared; holds no timetable of its own.
class CTimetablePages : public IPrintedPages {
public:
    // `grade` is the grade selector's entry, used by the whole-school table;
    // `printedOn` the date the frames give, today when not given.
    CTimetablePages(const CSchool& school, sked::ViewMode mode, int grade,
                    std::optional<CivilDate> printedOn = std::nullopt);
    // Only what `choice` keeps; a grade, class or teacher the school does
    // not have leaves nothing to print.
    CTimetablePages(const CSchool& school, sked::ViewMode mode, const PrintChoice& choice,
                    std::optional<CivilDate> printedOn = std::nullopt);

    [[nodiscard]] sked::ViewMode Mode() const { return mode; }
    // The resolution of the pages, which sets how many device pixels a
    // point of text is: 600 (a PDF) unless the printer says otherwise.
    void SetResolution(int pixelsPerInch) { dotsPerInch = pixelsPerInch; }
    [[nodiscard]] int Resolution() const { return dotsPerInch; }
    // The whole-school table is printed across the page.
    [[nodiscard]] std::string Title() const override { return "课程表"; }
    [[nodiscard]] bool WantsLandscape() const override { return mode == sked::ViewMode::WholeSchool; }
    // The class timetables printed, in print order (class mode only).
    [[nodiscard]] const std::vector<const CClassTable*>& PrintList() const { return printList; }
    // The teacher timetables printed, in print order (teacher mode only).
    [[nodiscard]] const std::vector<const CTeacherTable*>& TeacherList() const { return teacherList; }
    // Pages for a printable area of that many device pixels; 0 when there is
    // nothing to print (no class, no teacher).
    [[nodiscard]] int PageCount(QSize page) const override;
    // Draws page `page` (from 1) onto a printable area of `size` pixels at
    // the painter's origin, frame included. The grid pen is thinner in
    // print preview. Class and teacher timetables keep the page's own
    // figures: their margins hold the frame's bands.
    void DrawPage(QPainter& painter, int page, QSize size, bool preview) const override;
    // The bookmarks of these pages for a printable area of that size: grade
    // then class for class timetables, subject then teacher for teacher
    // timetables (a teacher of two subjects under both), the grades of the
    // whole-school table.
    [[nodiscard]] std::vector<PdfOutlineEntry> Outline(QSize page) const override;

private:
    [[nodiscard]] int TimetableCount() const;
    [[nodiscard]] static int PageOfTimetable(int item);
    void ChooseClasses(const PrintChoice& choice);
    void ChooseTeachers(const PrintChoice& choice);
    [[nodiscard]] std::vector<PdfOutlineEntry> ClassOutline() const;
    [[nodiscard]] std::vector<PdfOutlineEntry> TeacherOutline() const;
    [[nodiscard]] std::vector<PdfOutlineEntry> MasterOutline(QSize page) const;
    void DrawTimetable(QPainter& painter, QSize page, int item, int slot, bool preview) const;
    void DrawMasterPage(QPainter& painter, QSize page, int number, bool preview) const;
    [[nodiscard]] const CMasterPrint& MasterPrint(QSize page) const;

    const CSchool& school;
    sked::ViewMode mode;
    std::vector<const CClassTable*> printList;
    std::vector<const CTeacherTable*> teacherList;
    int masterGrade;  // the grade selector's entry; -1: a grade the school lacks
    int dotsPerInch = 600;
    mutable std::shared_ptr<const CMasterPrint> masterPrint;  // for masterPage
    mutable QSize masterPage;
    PageFrameText frameText;
};
