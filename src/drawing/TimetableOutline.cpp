// The bookmarks of a print job's pages (CTimetablePages::Outline).

#include <algorithm>
#include <string>
#include <vector>

#include "School.h"
#include "TimetablePages.h"

std::vector<PdfOutlineEntry> CTimetablePages::Outline(QSize page) const
{
    // Every mode other than class and whole school gets the teacher outline.
    switch (mode) {
    case sked::ViewMode::Class:
        return ClassOutline();
    case sked::ViewMode::WholeSchool:
        return MasterOutline(page);
    default:
        return TeacherOutline();
    }
}

std::vector<PdfOutlineEntry> CTimetablePages::ClassOutline() const
{
    std::vector<PdfOutlineEntry> outline;
    const std::string* grade = nullptr;
    for (size_t i = 0; i < printList.size(); ++i) {
        const CClassTable& table = *printList[i];
        const int page = PageOfTimetable(static_cast<int>(i));
        // A grade entry is added each time the grade name differs from the previous table's.
        // Tables listed grade by grade therefore give one entry per grade, at its first class's
        // page, but a grade that comes back later gets a second entry.
        if (!grade || *grade != table.GradeName()) {
            grade = &table.GradeName();
            outline.push_back({*grade, page, 0});
        }
        outline.push_back({table.ClassName() + "班", page, 1});
    }
    return outline;
}

namespace {

// The subjects the teacher is given, each once, in the order given; a
// teacher with none is filed under "其他".
std::vector<std::string> SubjectsOf(const CTeacherTable& teacher)
{
    std::vector<std::string> subjects;
    // Empty subject names are skipped, so a teacher with only empty ones falls under 其他.
    for (const std::string& subject : teacher.slotSubjects)
        if (!subject.empty() && std::find(subjects.begin(), subjects.end(), subject) == subjects.end())
            subjects.push_back(subject);
    if (subjects.empty())
        subjects.emplace_back("其他");
    return subjects;
}

}  // namespace

std::vector<PdfOutlineEntry> CTimetablePages::TeacherOutline() const
{
    // Subjects in the order their first teacher is printed; under each, its
    // teachers in print order.
    std::vector<std::string> subjects;
    std::vector<std::vector<PdfOutlineEntry>> teachers;
    for (size_t i = 0; i < teacherList.size(); ++i) {
        const int page = PageOfTimetable(static_cast<int>(i));
        for (const std::string& subject : SubjectsOf(*teacherList[i])) {
            auto found = std::find(subjects.begin(), subjects.end(), subject);
            if (found == subjects.end()) {
                subjects.push_back(subject);
                teachers.emplace_back();
                found = subjects.end() - 1;
            }
            // A teacher with several subjects appears under each of them, and every one of those
            // entries points at the same page.
            teachers[static_cast<size_t>(found - subjects.begin())].push_back({teacherList[i]->name, page, 1});
        }
    }
    std::vector<PdfOutlineEntry> outline;
    for (size_t s = 0; s < subjects.size(); ++s) {
        // teachers[s] is never empty, because each subject is added together with the teacher who
        // brought it. front() is therefore the page of the subject's first printed teacher.
        outline.push_back({subjects[s], teachers[s].front().page, 0});
        outline.insert(outline.end(), teachers[s].begin(), teachers[s].end());
    }
    return outline;
}
