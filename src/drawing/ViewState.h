#pragma once

#include "ClassTable.h"
#include "SwapMarks.h"
#include "ViewMode.h"

class ClassCell;

// What the main window shows and what the user has picked in it: the
// timetable shown, the grade chosen, the lesson chosen for a swap (marked
// "★") with the swap advice for it, the one being dragged and the swap
// partner the pointer names in the teacher's window. Owned by the view, shared by its windows; the
// school knows nothing of it.
struct ViewState {
    sked::ViewMode mode = sked::ViewMode::Class;
    int currentGrade = 0;  // gradeCount and up: the whole school
    const ClassCell* selectedCell = nullptr;
    sked::SwapMarks swapMarks;  // none while its table is null
    const ClassCell* draggedCell = nullptr;
    const ClassCell* targetCell = nullptr;
    bool showTeacherMiniTable = true;

    // Chooses the lesson for a swap and takes the advice for it.
    void ChooseForSwap(const ClassCell& cell)
    {
        selectedCell = &cell;
        swapMarks = cell.table->SwapTargets(cell);
    }
    // No lesson stays chosen for a swap, and no advice is shown.
    void ForgetSwap()
    {
        selectedCell = nullptr;
        swapMarks = {};
    }
    // The timetable was replaced: no lesson of it stays chosen or dragged.
    void ForgetChoice()
    {
        ForgetSwap();
        draggedCell = nullptr;
    }
};
