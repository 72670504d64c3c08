/*
 * Turns a school written as text into a built document. FillGrid splits newline-separated rows and
 * '|'-separated cells into a CDataTable, and LessonRuleRows reads the rule grid into numbered
 * rows. BuildSchool copies the grade list, the day shape and both grids into SchoolContents and
 * hands them to BuildSchoolFrom. BuildSchoolFrom runs the builder, then the document's
 * class-table, teacher-list and assignment steps in that order, and resolves the lesson rules last
 * against the school those steps have built.
 */
#include "SchoolText.h"

#include <sstream>

#include "SchoolBuilder.h"
#include "SchoolSetUp.h"

namespace {
// Strips spaces, tabs and carriage returns from both ends, so text with Windows line ends reads
// the same; an all-blank string gives an empty one.
std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}
}  // namespace

void FillGrid(CDataTable& grid, const std::string& text)
{
    std::istringstream lines(text);
    std::string line;
    int row = 0;
    while (std::getline(lines, line)) {
        // Blank lines take no row number, so the first non-blank line is always row 0 and a
        // leading newline does not shift the header.
        if (Trim(line).empty())
            continue;
        std::istringstream cells(line);
        std::string cell;
        int column = 0;
        while (std::getline(cells, cell, '|')) {
            const std::string value = Trim(cell);
            // An empty cell still advances the column but is left unset, so "a||b" puts b in
            // column 2; a trailing '|' adds no column, since getline yields nothing after it.
            if (!value.empty())
                grid.SetAt(row, column, value);
            ++column;
        }
        ++row;
    }
}

void BuildSchoolFrom(CSkedDoc& doc, const SchoolContents& contents)
{
    CSchoolBuilder(SchoolOf(doc)).SetContents(contents);
    doc.BuildClassTables();
    doc.BuildTeacherLists();
    doc.InitTeacherClassInfo();
    SchoolOf(doc).lessonRules.Resolve(SchoolOf(doc), contents.lessonRuleRows);
}

std::vector<LessonRuleRow> LessonRuleRows(const std::string& text)
{
    CDataTable grid;
    FillGrid(grid, text);
    std::vector<LessonRuleRow> rows;
    // Every grid row gives one rule row; only the first cells.size() columns are copied and any
    // further columns are dropped.
    for (int row = 0; row < grid.RowCount(); ++row) {
        LessonRuleRow& read = rows.emplace_back();
        read.sheetRow = row + 2;  // below the header
        for (int column = 0; column < static_cast<int>(read.cells.size()); ++column)
            read.cells[static_cast<size_t>(column)] = grid.GetAt(row, column);
    }
    return rows;
}

std::unique_ptr<CSkedDoc> BuildSchool(const SchoolText& text, IMessageSink* messages)
{
    auto doc = std::make_unique<CSkedDoc>();
    // Set before BuildSchoolFrom so that anything the build reports goes to this sink.
    SchoolOf(*doc).messages = messages;
    SchoolContents contents;
    for (const auto& [name, count] : text.grades) {
        contents.gradeNames.push_back(name);
        contents.classCounts.push_back(count);
    }
    contents.morningLessons = text.morning;
    contents.earlyStudyCount = text.early;
    contents.afternoonLessons = text.afternoon;
    contents.eveningStudyCount = text.evening;
    contents.daysPerWeek = text.days;
    FillGrid(contents.hoursGrid, text.hours);
    FillGrid(contents.assignmentGrid, text.assignment);
    contents.lessonRuleRows = LessonRuleRows(text.lessonRules);
    BuildSchoolFrom(*doc, contents);
    // BuildSchoolFrom leaves the teacher tables unfilled; rebuilding them here hands callers a
    // document ready for teacher queries.
    SchoolOf(*doc).RebuildTeacherTables();
    return doc;
}
