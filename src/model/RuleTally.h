#pragma once

#include <cstddef>
#include <vector>

#include "TimetableQuality.h"

// The soft rules' figures as they are counted, for the whole of what is measured and for each
// class and teacher of the completion's problem (by their indices there).
class RuleTally {
public:
    RuleTally(size_t classes, size_t teachers) : classes(classes), teachers(teachers) {}

    // Counts for the class, the teacher, or both (-1: neither), and once for the whole.
    void Add(int classIndex, int teacher, int TimetableQuality::*figure, long count)
    {
        if (count == 0)
            return;
        const int n = static_cast<int>(count);
        if (classIndex >= 0)
            classes[static_cast<size_t>(classIndex)].*figure += n;
        if (teacher >= 0)
            teachers[static_cast<size_t>(teacher)].*figure += n;
        total.*figure += n;
    }
    void AddToClass(int classIndex, int TimetableQuality::*figure, long count) { Add(classIndex, -1, figure, count); }
    void AddToTeacher(int teacher, int TimetableQuality::*figure, long count) { Add(-1, teacher, figure, count); }

    TimetableQuality total;
    std::vector<TimetableQuality> classes;
    std::vector<TimetableQuality> teachers;
};
