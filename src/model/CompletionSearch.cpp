#include "CompletionSearch.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>

namespace {

constexpr long long kUnplacedKey = 1'000'000'000'000LL;  // one unplaced lesson outweighs any soft cost
constexpr long kPushCost = 10'000;                       // a lesson pushed out of its cell
constexpr long kFoughtCost = 2'000;                      // each earlier push out of that same cell
constexpr int kWalkPercent = 2;                          // repair: a random allowed cell now and then
constexpr int kChainPercent = 80;                        // repair: go on with the lesson pushed out last
constexpr double kHotTemperature = 200.0;
constexpr double kColdTemperature = 0.05;
constexpr auto kReportEvery = std::chrono::milliseconds(50);
constexpr int kChecksBetweenClockReads = 64;

size_t CellKey(int course, int slot)
{
    return static_cast<size_t>(course) * sked::kMaxCellsPerWeek + static_cast<size_t>(slot);
}

int Excess(long lessons, size_t cells)
{
    return static_cast<int>(std::max(0L, lessons - static_cast<long>(cells)));
}

}  // namespace

CCompletionSearch::CCompletionSearch(const CCompletionProblem& completion, const CompletionOptions& chosen)
    : problem(completion), options(chosen), state(completion), random(chosen.seed)
{
    allowedSlots.resize(problem.courses.size());
    for (size_t course = 0; course < problem.courses.size(); ++course)
        for (int slot = 0; slot < sked::kMaxCellsPerWeek; ++slot)
            if (problem.courses[course].allowed.test(static_cast<size_t>(slot)))
                allowedSlots[course].push_back(slot);
    tabuUntil.assign(problem.courses.size() * sked::kMaxCellsPerWeek, 0);
    pushes.assign(tabuUntil.size(), 0);
    floor = UnplacedFloor(problem);
    saveInterval = std::max(1, problem.LessonCount() / 4);
}

int CCompletionSearch::UnplacedFloor(const CCompletionProblem& problem)
{
    std::vector<long> classLessons(problem.classes.size(), 0);
    std::vector<SlotSet> classCells(problem.classes.size());
    std::vector<long> teacherLessons(problem.teacherNames.size(), 0);
    std::vector<SlotSet> teacherCells(problem.teacherNames.size());
    int byCourse = 0;
    for (const CompletionCourse& course : problem.courses) {
        byCourse += Excess(course.toPlace, course.allowed.count());
        classLessons[static_cast<size_t>(course.classIndex)] += course.toPlace;
        classCells[static_cast<size_t>(course.classIndex)] |= course.allowed;
        if (course.clashes) {
            teacherLessons[static_cast<size_t>(course.teacher)] += course.toPlace;
            teacherCells[static_cast<size_t>(course.teacher)] |= course.allowed;
        }
    }
    int byClass = 0;
    for (size_t k = 0; k < classLessons.size(); ++k)
        byClass += Excess(classLessons[k], classCells[k].count());
    int byTeacher = 0;
    for (size_t t = 0; t < teacherLessons.size(); ++t)
        byTeacher += Excess(teacherLessons[t], teacherCells[t].count());
    return std::max({byCourse, byClass, byTeacher});
}

CompletionOutcome CCompletionSearch::Run()
{
    start = std::chrono::steady_clock::now();
    deadline = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                           std::chrono::duration<double>(std::max(0.0, options.seconds)));
    nextReport = start;
    checks = kChecksBetweenClockReads - 1;  // the first question comes at once
    bestKey = savedKey = Key();
    bestSlots = state.Assignment();
    Construct();
    Repair();
    Improve();
    if (Key() > savedKey)
        state.Restore(bestSlots);
    if (progress)
        progress->SetProgress(0);

    CompletionOutcome outcome;
    outcome.lessonSlots = state.Assignment();
    outcome.lessons = problem.LessonCount();
    outcome.unplaced = state.UnplacedCount();
    outcome.softCost = state.SoftCost();
    outcome.cancelled = wasCancelled;
    outcome.timedOut = timedOut;
    outcome.milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    return outcome;
}

int CCompletionSearch::Random(int bound)
{
    return bound <= 1 ? 0 : static_cast<int>(random() % static_cast<unsigned>(bound));
}

long long CCompletionSearch::Key()
{
    return state.UnplacedCount() * kUnplacedKey + state.SoftCost();
}

// After every change: a better state becomes the best one, not yet copied.
void CCompletionSearch::NoteState()
{
    const long long key = Key();
    if (key < bestKey) {
        bestKey = key;
        bestSaved = false;
    }
}

// Before a change that may make things worse, the best state is copied if this is it; during
// annealing, where that happens all the time, only every so many iterations.
bool CCompletionSearch::WorthSaving(bool throttled)
{
    return !bestSaved && (!throttled || iteration - lastSave >= saveInterval) && Key() == bestKey;
}

void CCompletionSearch::SaveBest()
{
    bestSlots = state.Assignment();
    savedKey = bestKey;
    bestSaved = true;
    lastSave = iteration;
}

bool CCompletionSearch::ShouldStop()
{
    if (stopped)
        return true;
    if (++checks < kChecksBetweenClockReads)
        return false;
    checks = 0;
    const auto now = std::chrono::steady_clock::now();
    if (cancelled && cancelled())
        wasCancelled = stopped = true;
    else if (now >= deadline)
        timedOut = stopped = true;
    if (progress && now >= nextReport && !stopped) {
        nextReport = now + kReportEvery;
        const int lessons = std::max(1, problem.LessonCount());
        const int placed = lessons - state.UnplacedCount();
        ReportProgress(1 + static_cast<int>(static_cast<long long>(kProgressRange * 9 / 10 - 1) * placed / lessons));
    }
    return stopped;
}

void CCompletionSearch::ReportProgress(int position)
{
    reported = std::max(reported, std::min(position, kProgressRange));
    progress->SetProgress(reported);
}

// ---- 1. construction ----

void CCompletionSearch::Construct()
{
    std::vector<long> teacherLoad(problem.teacherNames.size(), 0);
    for (const CompletionCourse& course : problem.courses)
        if (course.clashes)
            teacherLoad[static_cast<size_t>(course.teacher)] += course.toPlace;
    std::vector<int> order = state.Unplaced();
    std::sort(order.begin(), order.end());
    std::shuffle(order.begin(), order.end(), random);
    // The fewest allowed cells first; among equals, the busiest teacher's.
    const auto hardness = [&](int lesson) {
        const CompletionCourse& course = state.CourseData(state.CourseOf(lesson));
        const long load = course.clashes ? teacherLoad[static_cast<size_t>(course.teacher)] : 0;
        return static_cast<long>(course.allowed.count()) * 1000 - load;
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return hardness(a) < hardness(b); });
    for (int lesson : order) {
        if (ShouldStop())
            return;
        int best = -1;
        long bestCost = LONG_MAX;
        for (int slot : allowedSlots[static_cast<size_t>(state.CourseOf(lesson))]) {
            if (!state.CanPlace(lesson, slot))
                continue;
            const long cost = state.PlacementDelta(lesson, slot) * 64 + Random(64);
            if (cost < bestCost) {
                bestCost = cost;
                best = slot;
            }
        }
        if (best >= 0)
            state.Place(lesson, best);
    }
    NoteState();
}

// ---- 2. repair ----

void CCompletionSearch::Repair()
{
    const long stallLimit = 20'000 + 40L * problem.LessonCount();
    long stall = 0;
    while (state.UnplacedCount() > floor && stall < stallLimit && !ShouldStop()) {
        ++iteration;
        const std::vector<int>& waiting = state.Unplaced();
        const int lesson = Random(100) < kChainPercent
                               ? waiting.back()
                               : waiting[static_cast<size_t>(Random(static_cast<int>(waiting.size())))];
        const int slot = ChooseSlot(lesson);
        if (slot < 0) {
            ++stall;
            continue;
        }
        const int courseIndex = state.CourseOf(lesson);
        const int inCell = state.Occupant(state.CourseData(courseIndex).classIndex, slot);
        const int clashing = state.ClashingLesson(lesson, slot);
        if ((inCell >= 0 || clashing >= 0) && WorthSaving(false))
            SaveBest();
        if (inCell >= 0)
            Eject(inCell, slot);
        if (clashing >= 0 && clashing != inCell)
            Eject(clashing, slot);
        state.Place(lesson, slot);
        const long long before = bestKey;
        NoteState();
        stall = bestKey < before ? 0 : stall + 1;
    }
}

void CCompletionSearch::Eject(int lesson, int fromSlot)
{
    const size_t key = CellKey(state.CourseOf(lesson), fromSlot);
    tabuUntil[key] = iteration + 5 + Random(10);
    ++pushes[key];
    state.Unplace(lesson);
}

// The allowed cell where the lesson costs least: each lesson in its way costs a push, more
// for a cell fought over before; then the soft rules; a little noise breaks ties. A cell the
// course was just pushed out of is left alone unless it is free.
int CCompletionSearch::ChooseSlot(int lesson)
{
    const int courseIndex = state.CourseOf(lesson);
    const CompletionCourse& course = state.CourseData(courseIndex);
    const bool walk = Random(100) < kWalkPercent;
    int best = -1;
    long bestCost = LONG_MAX;
    for (int slot : allowedSlots[static_cast<size_t>(courseIndex)]) {
        const int inCell = state.Occupant(course.classIndex, slot);
        if (inCell >= 0 && state.CourseOf(inCell) == courseIndex)
            continue;
        int clashing = state.ClashingLesson(lesson, slot);
        if (clashing == inCell)
            clashing = -1;
        const bool pushesSome = inCell >= 0 || clashing >= 0;
        if (pushesSome && tabuUntil[CellKey(courseIndex, slot)] > iteration)
            continue;
        long cost = Random(walk ? 1'000'000 : 100);
        if (!walk) {
            for (int other : {inCell, clashing})
                if (other >= 0)
                    cost += kPushCost + kFoughtCost * pushes[CellKey(state.CourseOf(other), slot)];
            cost += state.PlacementDelta(lesson, slot);
        }
        if (cost < bestCost) {
            bestCost = cost;
            best = slot;
        }
    }
    return best;
}

// ---- 3. improvement ----

void CCompletionSearch::Improve()
{
    const long budget = std::max(50'000L, 20L * problem.LessonCount());
    const long bound = state.SoftLowerBound();
    const double cooling = std::pow(kColdTemperature / kHotTemperature, 1.0 / static_cast<double>(budget));
    double temperature = kHotTemperature;
    lastSave = iteration;
    for (long step = 0; step < budget && problem.LessonCount() > 0; ++step) {
        if (state.SoftCost() <= bound || ShouldStop())
            break;
        ++iteration;
        temperature *= cooling;
        const int lesson = PickImprovableLesson();
        if (lesson < 0)
            break;
        const auto& cells = allowedSlots[static_cast<size_t>(state.CourseOf(lesson))];
        if (TrySwap(lesson, cells[static_cast<size_t>(Random(static_cast<int>(cells.size())))], temperature))
            NoteState();
        if (progress && (step & 1023) == 0 && !stopped)
            ReportProgress(kProgressRange * 9 / 10 + static_cast<int>(kProgressRange / 10 * step / budget));
    }
}

// A placed lesson, more often one that breaks a soft rule.
int CCompletionSearch::PickImprovableLesson()
{
    int lesson = -1;
    for (int tries = 0; tries < 8; ++tries) {
        const int candidate = Random(problem.LessonCount());
        const int slot = state.SlotOfLesson(candidate);
        if (slot < 0)
            continue;
        lesson = candidate;
        if (state.DayCostOf(state.CourseOf(candidate), DayOf(slot)) > 0 || state.AtNoonClash(candidate))
            break;
    }
    return lesson;
}

// Moves the lesson into the target cell of its class, swapping with the lesson there, when
// both may go where they would go; kept when the soft cost falls, or rises by chance.
bool CCompletionSearch::TrySwap(int lesson, int target, double temperature)
{
    const int from = state.SlotOfLesson(lesson);
    const int courseIndex = state.CourseOf(lesson);
    const CompletionCourse& course = state.CourseData(courseIndex);
    const int other = state.Occupant(course.classIndex, target);
    if (target == from || (other >= 0 && state.CourseOf(other) == courseIndex))
        return false;
    const int clashing = state.ClashingLesson(lesson, target);
    if (clashing >= 0 && clashing != other)
        return false;
    if (other >= 0) {
        const CompletionCourse& otherCourse = state.CourseData(state.CourseOf(other));
        const int otherClash = state.ClashingLesson(other, from);
        if (!otherCourse.allowed.test(static_cast<size_t>(from)) || (otherClash >= 0 && otherClash != lesson))
            return false;
    }
    const bool saveFirst = WorthSaving(true);
    const long before = state.SoftCost();
    const auto exchange = [&](int a, int aTo, int b, int bTo) {
        state.Unplace(a);
        if (b >= 0)
            state.Unplace(b);
        state.Place(a, aTo);
        if (b >= 0)
            state.Place(b, bTo);
    };
    exchange(lesson, target, other, from);
    const long delta = state.SoftCost() - before;
    const bool keep =
        delta <= 0 || std::generate_canonical<double, 32>(random) < std::exp(-static_cast<double>(delta) / temperature);
    if (!keep || (delta > 0 && saveFirst)) {
        exchange(lesson, from, other, target);
        (void)state.SoftCost();
        if (!keep)
            return false;
        SaveBest();  // the best state is about to be left for a worse one
        exchange(lesson, target, other, from);
        (void)state.SoftCost();
    }
    return true;
}
