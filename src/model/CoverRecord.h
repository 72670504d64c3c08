#pragma once

#include <compare>
#include <string>
#include <vector>

#include "TermCalendar.h"

// What happens to a lesson of a teacher who is away on a day: another
// teacher gives it (代课), it is exchanged with another lesson of the class
// in the same week (调课), or the class studies on its own (自习), with a
// supervisor or none.
enum class CoverKind { Substitute, Exchange, SelfStudy };

// One period row of one day of the term.
struct TermSlot {
    TermDay day;
    int row = 0;

    auto operator<=>(const TermSlot&) const = default;
};

// A lesson of one class at one time of the term, as the weekly timetable
// gives it.
struct ClassSlot {
    TermSlot at;
    int grade = 0;
    int classIndex = 0;

    auto operator<=>(const ClassSlot&) const = default;
};

// One change of the day-by-day timetable. The weekly timetable itself never
// changes; a change says what happens instead on that day.
struct CoverChange {
    ClassSlot lesson;     // the absent teacher's lesson
    std::string subject;  // its subject
    std::string absent;   // its teacher, away then
    CoverKind kind = CoverKind::Substitute;
    // 代课: the substitute; 调课: the teacher of the other lesson; 自习: the
    // supervisor, "" for none.
    std::string by;
    // 调课 only: the other lesson of the class, in the same week, and its
    // subject. The two lessons change places.
    TermSlot swapWith;
    std::string swapSubject;
    std::string note;

    // The slots of the class this change takes: the lesson's, and for an
    // exchange the other lesson's too.
    [[nodiscard]] bool Takes(const ClassSlot& slot) const;

    bool operator==(const CoverChange&) const = default;
};

// A teacher away from one day to another, whole days or some rows only.
struct Absence {
    std::string teacher;
    TermDay from;
    TermDay to;
    std::vector<int> rows;  // empty: every row of those days
    std::string note;

    [[nodiscard]] bool Covers(const TermSlot& slot) const;

    bool operator==(const Absence&) const = default;
};

// The absences entered and the changes made, the school's record of the
// term beside its weekly timetable. At most one change takes a slot of a
// class.
class CCoverRecord {
public:
    [[nodiscard]] const std::vector<Absence>& Absences() const { return absences; }
    [[nodiscard]] const std::vector<CoverChange>& Changes() const { return changes; }
    [[nodiscard]] bool Empty() const { return absences.empty() && changes.empty(); }

    void AddAbsence(Absence absence) { absences.push_back(std::move(absence)); }
    // False when the record holds no such absence.
    bool RemoveAbsence(const Absence& absence);
    // The changes that take one of the change's slots of the class.
    [[nodiscard]] std::vector<CoverChange> Displaced(const CoverChange& change) const;
    // Adds the change; every change that took one of its slots of the class
    // is taken out and handed back.
    std::vector<CoverChange> SetChange(CoverChange change);
    bool RemoveChange(const CoverChange& change);
    void Clear();

    // The change that takes that slot of the class, or null.
    [[nodiscard]] const CoverChange* ChangeAt(const ClassSlot& slot) const;
    [[nodiscard]] bool IsAbsent(const std::string& teacher, const TermSlot& slot) const;

private:
    std::vector<Absence> absences;
    std::vector<CoverChange> changes;  // in the order they were made
};

// No term is longer: a day further on is in no term.
inline constexpr int kMaxTermWeeks = 60;

// The next day of the timetable's week after `day` (the next week's Monday
// after the last day).
[[nodiscard]] TermDay NextTermDay(TermDay day, int daysPerWeek);
// "代课", "调课", "自习".
[[nodiscard]] const char* CoverKindWord(CoverKind kind);
