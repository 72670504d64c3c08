#pragma once

#include <chrono>
#include <functional>
#include <random>
#include <utility>
#include <vector>

#include "CompletionState.h"
#include "KempeChain.h"
#include "Messages.h"

struct CompletionOptions {
    // A ceiling only: the search ends by itself, after an amount of work that depends on the
    // school and not on the machine, unless this comes first; then the best timetable found.
    double seconds = 60.0;
    unsigned seed = 1;  // the same seed gives the same timetable when the search ends by itself
};

// What one search found: where each of the problem's lessons goes.
struct CompletionOutcome {
    std::vector<int> lessonSlots;  // per lesson of the problem: its cell, -1 when left unplaced
    int lessons = 0;               // lessons the completion had to place
    int unplaced = 0;
    SoftCosts softCost{};
    bool cancelled = false;
    bool timedOut = false;
    long long milliseconds = 0;
};

// Places every lesson of a completion problem that can be placed without breaking a hard
// rule, then mends the soft rules one after the other, in their order of importance, never
// making one worse to mend a later one. The school's "必须" lesson rules of one lesson (同时最多,
// 教师每天最多, 教师最多连上) are hard rules: no step below ever takes them further than the
// lessons that stay already do. Over one CCompletionState:
//  1. construction: each lesson, hardest first, into its cheapest free allowed cell;
//  2. repair (iterated forward search): an unplaced lesson takes the allowed cell that
//     costs least, and the lessons in its way (the cell's lesson, its teacher's lesson
//     elsewhere then, a lesson of another class where a 同时最多 rule is full) become
//     unplaced in turn; a short tabu keeps a lesson out of the cell it was just pushed from,
//     and a count of pushes steers away from cells fought over;
//  3. for each soft rule while it stays above what it cannot go below: a lesson at fault
//     trades times with another time of its class together with every lesson that must move
//     with it so that no teacher is in two classes (a Kempe chain); a trade is kept when it
//     breaks no hard rule, leaves the earlier rules as they were and the rule no worse, or
//     worse by chance. The double lessons of the "必须" 连堂 rules are the first of these
//     rules: a lesson of such a course goes beside another of it.
// Random choices come from one generator seeded from the options, and the work is counted in
// moves: the clock only says when to stop early, so a search that ends by itself always gives
// the same result on any machine under any load.
class CCompletionSearch {
public:
    static constexpr int kProgressRange = 10000;  // SetProgress positions run 1 ... this

    CCompletionSearch(const CCompletionProblem& problem, const CompletionOptions& options);

    // Told the search's progress about every 50 ms and what it works on, and SetProgress(0) at
    // the end; may be null.
    IProgressSink* progress = nullptr;
    // Asked now and then; true stops the search with the best timetable found so far.
    std::function<bool()> cancelled;

    CompletionOutcome Run();

    // The fewest lessons that must stay unplaced whatever the search does: more lessons
    // than allowed cells in a course, a class or a teacher's week.
    [[nodiscard]] static int UnplacedFloor(const CCompletionProblem& problem);

private:
    using Key = std::pair<int, SoftCosts>;  // unplaced lessons, then the soft costs

    void Construct();
    void Repair();
    void Mend(size_t rule);
    [[nodiscard]] bool AtBound(size_t rule);
    [[nodiscard]] int ChooseTarget(int lesson, size_t rule);
    [[nodiscard]] bool TryTrade(size_t rule, int lesson, int target, double temperature);
    [[nodiscard]] int ChooseSlot(int lesson);
    [[nodiscard]] int CrowdingLesson(int lesson, int slot, int inCell, int clashing) const;
    [[nodiscard]] int ChooseBeside(int lesson);
    void Eject(int lesson, int fromSlot);
    void Place(int lesson, int slot);
    void Unplace(int lesson);
    [[nodiscard]] bool ShouldStop();
    void ReportProgress(int position);
    void ShowStage(const char* stage);
    [[nodiscard]] Key CurrentKey();
    void NoteState();
    void ReturnToBest();
    [[nodiscard]] int Random(int bound);

    const CCompletionProblem& problem;
    CompletionOptions options;
    CCompletionState state;
    std::mt19937 random;
    CKempeChain chain;
    std::vector<std::vector<int>> allowedSlots;  // per course
    std::vector<long> tabuUntil;                 // per course and cell
    std::vector<int> pushes;                     // per course and cell
    std::vector<int> culprits;
    SoftCosts bounds{};
    long iteration = 0;
    int floor = 0;

    std::chrono::steady_clock::time_point start;
    std::chrono::steady_clock::time_point deadline;
    std::chrono::steady_clock::time_point nextReport;
    int checks = 0;
    int reported = 0;
    int stageBase = 0;  // where the progress of the present stage starts
    int stageSpan = 0;
    bool stopped = false;
    bool wasCancelled = false;
    bool timedOut = false;

    // The best state seen, and the way back to it: every change of a lesson since then, as
    // the lesson and the cell it left (-1: it was unplaced).
    Key bestKey;
    std::vector<std::pair<int, int>> sinceBest;
};
