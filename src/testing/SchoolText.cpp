#include "SchoolText.h"

#include <sstream>

namespace {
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
        if (Trim(line).empty())
            continue;
        std::istringstream cells(line);
        std::string cell;
        int column = 0;
        while (std::getline(cells, cell, '|')) {
            const std::string value = Trim(cell);
            if (!value.empty())
                grid.SetAt(row, column, value);
            ++column;
        }
        ++row;
    }
}

std::unique_ptr<CSkedDoc> BuildSchool(const SchoolText& text, IMessageSink* messages)
{
    auto doc = std::make_unique<CSkedDoc>();
    doc->messages = messages;
    for (const auto& [name, count] : text.grades) {
        doc->gradeNames.push_back(name);
        doc->classCounts.push_back(static_cast<unsigned>(count));
        ++doc->gradeCount;
    }
    doc->morningLessons = text.morning;
    doc->earlyStudyCount = text.early;
    doc->afternoonLessons = text.afternoon;
    doc->eveningStudyCount = text.evening;
    doc->daysPerWeek = text.days;
    FillGrid(doc->hoursGrid, text.hours);
    FillGrid(doc->assignmentGrid, text.assignment);
    doc->BuildClassTables();
    doc->BuildTeacherLists();
    doc->InitTeacherClassInfo();
    doc->RebuildTeacherTables();
    doc->currentGrade = 0;
    return doc;
}
