#pragma once

#include <string>

class CClassTable;

// How far one (class, subject) assignment of a teacher is placed.
class CTeacherPaiKeProgressInfo {
public:
    ~CTeacherPaiKeProgressInfo() = default;

    const CClassTable* table = nullptr;
    std::string subject;
    int lessonsPerWeek = 0;
    int placed = 0;
    std::string text;  // offer text for the last examined time; "" when not offered
    bool refused = false;  // a "必须" lesson rule keeps the lesson out of that time
};
