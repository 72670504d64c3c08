#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "CoverRecord.h"

class ClassCell;

// The lesson and lock of one cell at one moment.
struct CellState {
    ClassCell* cell = nullptr;
    std::string lesson;
    bool locked = false;
};

// What an edit of the day-by-day record took out of it and put in.
struct CoverStep {
    std::vector<Absence> absencesOut;
    std::vector<Absence> absencesIn;
    std::vector<CoverChange> changesOut;
    std::vector<CoverChange> changesIn;

    [[nodiscard]] bool Empty() const
    {
        return absencesOut.empty() && absencesIn.empty() && changesOut.empty() && changesIn.empty();
    }
};

// One user edit as it can be undone: the cells it touched as they were
// before and after it.
struct EditStep {
    std::string description;  // "放置 七年级(1)班 星期一 第1节 英语"
    std::vector<CellState> before;
    std::vector<CellState> after;
    bool writesFile = false;  // the edit wrote "pkdata.txt" at once, and so do its undo and redo
    CoverStep cover;          // an edit of the record "调代课.txt" (no cells then), written at once
};

// The undo and redo stacks of the timetable's edits. It stores states only;
// the document applies them. Cells are the document's, which outlive the
// history (it is cleared when the timetable is replaced as a whole).
class CEditHistory {
public:
    // At most this many steps are kept; the oldest go first.
    static constexpr std::size_t kMaxSteps = 200;

    void Record(EditStep step);
    void Clear(bool savedNow);

    [[nodiscard]] bool CanUndo() const { return position > 0; }
    [[nodiscard]] bool CanRedo() const { return position < steps.size(); }
    // The step the next undo or redo applies; call only when it can.
    [[nodiscard]] const EditStep& NextUndo() const { return steps[position - 1]; }
    [[nodiscard]] const EditStep& NextRedo() const { return steps[position]; }
    void StepBack() { --position; }
    void StepForward() { ++position; }

    // The working file now holds the timetable at this point of the history.
    void MarkSaved() { savedAt = static_cast<long>(position); }
    [[nodiscard]] bool AtSavedPoint() const { return savedAt == static_cast<long>(position); }

private:
    std::vector<EditStep> steps;
    std::size_t position = 0;  // steps before it are done, from it on undone
    long savedAt = 0;          // -1: no point of the history is in the file
};
