#pragma once

#include <chrono>
#include <functional>
#include <random>
#include <vector>

#include "CompletionState.h"
#include "Messages.h"

struct CompletionOptions {
    double seconds = 10.0;  // the search stops then with the best timetable found
    unsigned seed = 1;      // the same seed gives the same timetable when the search ends by itself
};

// What one search found: where each of the problem's lessons goes.
struct CompletionOutcome {
    std::vector<int> lessonSlots;  // per lesson of the problem: its cell, -1 when left unplaced
    int lessons = 0;               // lessons the completion had to place
    int unplaced = 0;
    long softCost = 0;
    bool cancelled = false;
    bool timedOut = false;
    long long milliseconds = 0;
};

// Places every lesson of a completion problem that can be placed without breaking a hard
// rule, then improves the soft rules. Three phases over one CCompletionState:
//  1. construction: each lesson, hardest first, into its cheapest free allowed cell;
//  2. repair (iterated forward search): an unplaced lesson takes the allowed cell that
//     costs least, and the lessons in its way (the cell's lesson, its teacher's lesson
//     elsewhere then) become unplaced in turn; a short tabu keeps a lesson out of the cell
//     it was just pushed from, and a count of pushes steers away from cells fought over;
//  3. improvement (simulated annealing): moves and swaps inside a class, biased towards
//     lessons that break a soft rule.
// Random choices come from one generator seeded from the options, and the clock only
// decides when to stop, so a search that ends by itself always gives the same result.
class CCompletionSearch {
public:
    static constexpr int kProgressRange = 10000;  // SetProgress positions run 1 ... this

    CCompletionSearch(const CCompletionProblem& problem, const CompletionOptions& options);

    // Told the search's progress about every 50 ms, and SetProgress(0) at the end; may be null.
    IProgressSink* progress = nullptr;
    // Asked now and then; true stops the search with the best timetable found so far.
    std::function<bool()> cancelled;

    CompletionOutcome Run();

    // The fewest lessons that must stay unplaced whatever the search does: more lessons
    // than allowed cells in a course, a class or a teacher's week.
    [[nodiscard]] static int UnplacedFloor(const CCompletionProblem& problem);

private:
    void Construct();
    void Repair();
    void Improve();
    [[nodiscard]] int ChooseSlot(int lesson);
    void Eject(int lesson, int fromSlot);
    [[nodiscard]] bool TrySwap(int lesson, int target, double temperature);
    [[nodiscard]] int PickImprovableLesson();
    [[nodiscard]] bool ShouldStop();
    void ReportProgress(int position);
    [[nodiscard]] long long Key();
    void NoteState();
    [[nodiscard]] bool WorthSaving(bool throttled);
    void SaveBest();
    [[nodiscard]] int Random(int bound);

    const CCompletionProblem& problem;
    CompletionOptions options;
    CCompletionState state;
    std::mt19937 random;
    std::vector<std::vector<int>> allowedSlots;  // per course
    std::vector<long> tabuUntil;                 // per course and cell
    std::vector<int> pushes;                     // per course and cell
    long iteration = 0;
    int floor = 0;

    std::chrono::steady_clock::time_point start;
    std::chrono::steady_clock::time_point deadline;
    std::chrono::steady_clock::time_point nextReport;
    int checks = 0;
    int reported = 0;
    bool stopped = false;
    bool wasCancelled = false;
    bool timedOut = false;

    // The best state seen: its key (unplaced first, then the soft cost), and a copy taken
    // lazily, just before the search leaves it for a worse one.
    long long bestKey = 0;
    long long savedKey = 0;
    bool bestSaved = true;
    std::vector<int> bestSlots;
    long lastSave = 0;
    long saveInterval = 0;
};
