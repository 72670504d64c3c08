#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "CoverDay.h"
#include "CoverRecord.h"
#include "TermCalendar.h"

class CSchool;
class ClassCell;

// A lesson an absent teacher was to give, and how it is covered so far.
struct AbsentLesson {
    ClassSlot slot;
    std::string subject;
    std::string teacher;                  // the absent teacher
    const CoverChange* change = nullptr;  // null while nothing is decided
};

// Why a teacher may not take a lesson, or an exchange may not be made.
enum class CoverRefusal {
    None,
    NotATeacher,  // no teacher of the school
    OwnLesson,    // the lesson's own teacher
    Absent,       // away at that time too
    Busy,         // has a lesson then
    TimeRule,     // a time-exclusion rule forbids it
    DayLimit,     // a "教师每天最多" rule that must be kept
    NoLesson,     // 调课: the other time holds no lesson of the class to exchange
    OutOfWeek,    // 调课: the other time is not in the same week, or not in the term
    RowKind,      // 调课: a regular lesson and a self-study row
};

// Why a substitute is offered where it is: the same subject first, then a
// teacher of the class, then anyone free.
enum class SubstituteRank { SameSubject, SameClass, Other };

struct SubstituteOffer {
    std::string teacher;
    SubstituteRank rank = SubstituteRank::Other;
    int substitutions = 0;  // lessons given for others this term so far
};

struct ExchangeOffer {
    TermSlot other;       // the other lesson, in the same week
    std::string subject;  // its subject
    std::string teacher;  // its teacher
};

// What can be done with one absent lesson, best first: substitutes,
// exchanges, and self-study with the best substitute as supervisor.
struct CoverOffers {
    std::vector<SubstituteOffer> substitutes;
    std::vector<ExchangeOffer> exchanges;
    std::string supervisor;  // "" when nobody is free
};

// Suggestions for covering the lessons of absent teachers, from the weekly
// timetable, the term's calendar and the changes already made. It reads the
// record as it is when asked; make a new one after changing it.
class CCoverAdvisor {
public:
    CCoverAdvisor(const CSchool& school, const CCoverRecord& record, const CTermCalendar& calendar);
    ~CCoverAdvisor();

    // Every lesson of the teacher in the slots the absence covers, day by
    // day within the term, with the change covering it when there is one.
    [[nodiscard]] std::vector<AbsentLesson> LessonsOf(const Absence& absence) const;
    [[nodiscard]] CoverOffers Offers(const AbsentLesson& lesson) const;

    [[nodiscard]] CoverRefusal CheckSubstitute(const AbsentLesson& lesson, const std::string& teacher) const;
    [[nodiscard]] CoverRefusal CheckExchange(const AbsentLesson& lesson, const TermSlot& other) const;

    // The change that taking an offer makes.
    [[nodiscard]] static CoverChange SubstituteChange(const AbsentLesson& lesson, const std::string& teacher);
    [[nodiscard]] static CoverChange ExchangeChange(const AbsentLesson& lesson, const ExchangeOffer& offer);
    [[nodiscard]] static CoverChange SelfStudyChange(const AbsentLesson& lesson, const std::string& supervisor);
    // The exchange with the lesson of the class at that time, as an offer.
    [[nodiscard]] ExchangeOffer ExchangeWith(const AbsentLesson& lesson, const TermSlot& other) const;

private:
    [[nodiscard]] const CCoverDay& Day(TermDay day) const;
    [[nodiscard]] bool InTerm(TermDay day) const;
    [[nodiscard]] const ClassCell* WeeklyCell(const ClassSlot& slot) const;
    // The teacher can give `subject` in the class's cell at that time.
    [[nodiscard]] CoverRefusal CheckTeacherAt(const std::string& teacher, const std::string& subject,
                                              const ClassSlot& slot, bool addsLessonToDay) const;
    [[nodiscard]] bool OverDayLimit(const std::string& teacher, TermDay day) const;
    [[nodiscard]] SubstituteRank RankOf(const std::string& teacher, const AbsentLesson& lesson) const;
    [[nodiscard]] std::vector<ExchangeOffer> Exchanges(const AbsentLesson& lesson) const;

    const CSchool& school;
    const CCoverRecord& record;
    const CTermCalendar& calendar;
    std::unordered_set<std::string> teachers;         // the school's
    std::unordered_set<std::string> teacherSubjects;  // "teacher\tsubject" of every course
    std::unordered_map<std::string, int> substitutions;
    mutable std::map<TermDay, std::unique_ptr<CCoverDay>> days;
};

// Why, as the user reads it: "当时有课", "当时也不在校", …; "" for None.
[[nodiscard]] const char* CoverRefusalText(CoverRefusal refusal);
