#pragma once

#include <vector>

class CClassTable;

// What one edit of the timetable changed: the class tables whose cells now
// hold other lessons, teachers or locks, or the whole timetable at once.
// Teacher tables follow the class tables they draw from.
struct TimetableChange {
    std::vector<const CClassTable*> tables;
    bool everything = false;  // "新建", "打开", lock all, a grade scheduled...
    bool replaced = false;    // every lesson cleared first ("新建", "打开")
    bool covers = false;      // the day-by-day record changed (the weekly timetable did not)
};

// Told after every edit of the timetable made through the document, so
// that whoever shows it redraws what changed and nothing else.
class ITimetableObserver {
public:
    virtual ~ITimetableObserver() = default;
    virtual void TimetableChanged(const TimetableChange& change) = 0;
};
