#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Messages.h"
#include "SchoolContents.h"
#include "SkedDoc.h"

// A small school written as text, for tests. Grid rows are separated by
// newlines and cells by '|'; blanks around a cell are trimmed.
struct SchoolText {
    std::vector<std::pair<std::string, int>> grades;  // name, class count
    std::string hours;       // the lesson-hours sheet, header row first
    std::string assignment;  // the teaching-assignment sheet, header row first
    int morning = 5;
    int early = 1;
    int afternoon = 4;
    int evening = 1;
    int days = 5;
    // The rows of the sheet "排课规则" after its header, columns A-E; none when empty.
    std::string lessonRules;
};

class RecordingMessages : public IMessageSink {
public:
    void ShowMessage(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

void FillGrid(CDataTable& grid, const std::string& text);

// Rows of the sheet "排课规则" written as a grid, numbered from sheet row 2.
[[nodiscard]] std::vector<LessonRuleRow> LessonRuleRows(const std::string& text);

// Builds the school of `contents` in a fresh document as start-up does after
// the import (the model's CSchoolBuilder, the tables placed on the canvas),
// with an empty timetable and no teacher table filled yet.
void BuildSchoolFrom(CSkedDoc& doc, const SchoolContents& contents);

// Builds the school through the document's own steps (class tables,
// courses, teacher lists, assignments), as start-up does after the import.
std::unique_ptr<CSkedDoc> BuildSchool(const SchoolText& text, IMessageSink* messages = nullptr);
