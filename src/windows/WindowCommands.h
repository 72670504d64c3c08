#pragma once

// The timetable windows' named numbers in one place: the class window's two ways of working
// and the commands of the popup menus.

// The class window's ways of working, as the options at its top left offer them (in that
// order: the option's index is the value).
enum class ClassWindowMode : int {
    Scheduling = 0,  // 排课: a click lists the candidates of the cell
    Adjusting = 1,   // 调课: lessons are dragged onto the cells they may swap with
};

// The commands of the class and teacher windows' popup menus, each entry's data: the numbers
// the menus have always given them. Candidates and offers are numbered on from their first,
// one per entry, up to their last.
namespace popup_command {
enum Id : int {
    kFixedLesson = 32773,     // 排课 (right click on an empty cell)
    kBlank = 32789,           // [空白] above the class window's candidates
    kFirstCandidate = 32790,  // the class window's candidates
    kLastCandidate = 32808,
    kFirstOffer = 32789,  // the teacher window's offers of a free time
    kLastOffer = 32808,
    kLock = 32900,  // 锁定/解锁 (right click on a lesson)
};
}  // namespace popup_command
