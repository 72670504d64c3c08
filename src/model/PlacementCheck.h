#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Text.h"

class CClassTable;
class CClassCourse;
struct LessonRule;
class CSchool;
class ClassCell;

// By hand the check applies every rule but one: a class may not run ahead
// of a parallel class that the same teacher teaches the same subject, which
// only automatic scheduling keeps.
enum class PlacementMode : std::uint8_t { ByHand, Automatic };

// What the check says of one course for one cell: a refusal, most important
// first, or an allowed placement (with or without the noon warning).
enum class PlacementVerdict : std::uint8_t {
    SameDay,           // the subject is already taught that day
    ProgressConflict,  // the class would run ahead of a parallel class
    TimeMismatch,      // self-study and regular lessons in the other kind of row
    TeacherClash,      // the teacher teaches another class then
    TimeExcluded,      // a time rule keeps the subject out of the cell
    RoomFull,          // a lesson rule's room holds as many classes as it may then
    TeacherDayFull,    // the teacher has as many lessons that day as a lesson rule allows
    RunTooLong,        // the teacher would teach more lessons in a row than a lesson rule allows
    NoonAdjacent,      // allowed, but the teacher would teach through the noon break
    Allowed,
};

[[nodiscard]] constexpr bool IsAllowed(PlacementVerdict verdict)
{
    return verdict == PlacementVerdict::NoonAdjacent || verdict == PlacementVerdict::Allowed;
}

// One course of the class as the check sees it for the examined cell.
struct PlacementCandidate {
    const CClassCourse* course = nullptr;
    int remaining = 0;  // lessons left to place if the cell is (re)filled
    PlacementVerdict verdict = PlacementVerdict::Allowed;
    // The lesson rule behind a RoomFull, TeacherDayFull or RunTooLong verdict.
    const LessonRule* rule = nullptr;
    // The check's own working values: the flags it found and the rank.
    std::uint16_t flags = 0;
    double score = 0.0;  // lower is better; 10 or more is not offered first
};

// The courses with lessons left, best first: the offered ones by rank, then
// the refused ones in the order of the course list.
using PlacementCandidates = std::vector<PlacementCandidate>;

// The placement check for one cell of a table: which courses of the class
// may go there, and how well. Reads the table and its school, changes
// nothing; the caller's list keeps its capacity between runs.
class CPlacementCheck {
public:
    // One bit per finding, in `flags`.
    enum Flag : std::uint16_t {
        kSameDay = 1,
        kProgressConflict = 2,
        kTimeMismatch = 4,
        kTeacherClash = 8,
        kTimeExcluded = 16,
        kNoonAdjacent = 32,
        kRoomFull = 64,
        kTeacherDayFull = 128,
        kRunTooLong = 256,
        kDoubleTwin = 512,  // not a refusal: the lesson would make a double lesson a rule asks for
    };

    CPlacementCheck(const CClassTable& table, const ClassCell& cell, PlacementMode mode);

    // Runs every step into `out`; a cell of another table gives none.
    void Run(PlacementCandidates& out) const;
    // The same for every course, those with no lesson left included.
    void RunForEveryCourse(PlacementCandidates& out) const;

    // The verdict the flags give, most important flag first.
    [[nodiscard]] static PlacementVerdict VerdictOf(unsigned flags);

private:
    void CountPlaced(PlacementCandidates& all) const;
    void MarkSameDay(PlacementCandidates& all) const;
    void MarkTimeMismatch(PlacementCandidates& all) const;
    void MarkTeacherClash(PlacementCandidates& all) const;
    void MarkTimeExcluded(PlacementCandidates& all) const;
    void MarkNoonAdjacent(PlacementCandidates& all) const;
    void MarkLessonRules(PlacementCandidates& all) const;
    void MarkDoubleTwin(PlacementCandidate& candidate) const;
    void MarkProgressConflict(PlacementCandidates& all) const;
    void MarkProgressConflict(PlacementCandidate& candidate) const;
    void Score(PlacementCandidate& candidate) const;
    static void Rank(PlacementCandidates& all);

    const CClassTable& table;
    const ClassCell& cell;
    const CSchool* school;
    PlacementMode mode;
    int row;
    int day;
    sked::StudyKind rowKind;  // early or evening self-study row, from its label
};

// The check of the cell in its own table, into a list the caller reuses.
void ListCandidates(const ClassCell& cell, PlacementMode mode, PlacementCandidates& out);
[[nodiscard]] PlacementCandidates ListCandidates(const ClassCell& cell, PlacementMode mode = PlacementMode::ByHand);

// The texts the user reads, all made here from the typed results:
// "数学(剩4节)×(重课)" and the like. A verdict of a lesson rule says its
// number where the rule has one: "×(连上超过3节)".
[[nodiscard]] std::string VerdictText(PlacementVerdict verdict, const LessonRule* rule);
// The same without the rule: "×(连上超过N节)" stands for any number.
[[nodiscard]] const char* VerdictText(PlacementVerdict verdict);
[[nodiscard]] std::string CandidateText(const PlacementCandidate& candidate);
[[nodiscard]] std::vector<std::string> CandidateTexts(const PlacementCandidates& candidates);
// A refusal's name as the lists of unplaced lessons and the notices say it
// ("重课"); "" for an allowed verdict.
[[nodiscard]] std::string RefusalName(PlacementVerdict verdict, const LessonRule* rule = nullptr);
// The same for a candidate, naming the lesson rule's row where one refused
// it: "场地已满(排课规则第3行)".
[[nodiscard]] std::string RefusalName(const PlacementCandidate& candidate);
// The verdict of the first "必须" lesson rule that the lesson, taught by the teacher, would break
// in the cell ("×(场地已满)", …), or "" when it breaks none: what the teacher's window adds to
// an offered class.
[[nodiscard]] std::string LessonRuleVerdict(const ClassCell& cell, const std::string& subject,
                                            const std::string& teacher);
// The first candidate of the subject; null when none is listed.
[[nodiscard]] const PlacementCandidate* FindCandidate(const PlacementCandidates& candidates,
                                                      const std::string& subject);
