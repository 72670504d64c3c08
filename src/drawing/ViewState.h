#pragma once

#include "ViewMode.h"

class ClassCell;

// What the main window shows and what the user has picked in it: the
// timetable shown, the grade chosen, the lesson chosen for a swap (marked
// "★"), the one being dragged and the swap partner the pointer names in
// the teacher's window. Owned by the view, shared by its windows; the
// school knows nothing of it.
struct ViewState {
    sked::ViewMode mode = sked::ViewMode::Class;
    int currentGrade = 0;  // gradeCount and up: the whole school
    ClassCell* selectedCell = nullptr;
    ClassCell* draggedCell = nullptr;
    ClassCell* targetCell = nullptr;
    bool showTeacherMiniTable = true;

    // The timetable was replaced: no lesson of it stays chosen or dragged.
    void ForgetChoice()
    {
        selectedCell = nullptr;
        draggedCell = nullptr;
    }
};
