#include "CompletionSearch.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <compare>
#include <iterator>
#include <numeric>

namespace {

constexpr long kPushCost = 10'000;                       // a lesson pushed out of its cell
constexpr long kFoughtCost = 2'000;                      // each earlier push out of that same cell
constexpr int kWalkPercent = 2;                          // repair: a random allowed cell now and then
constexpr int kChainPercent = 80;                        // repair: go on with the lesson pushed out last
// Mending a rule: how far a chain of trading lessons may grow, how likely a trade that makes
// the rule one worse is kept, and the work allowed, in moves per lesson to place.
constexpr int kChainLimit = 16;
constexpr double kTemperature = 0.5;
constexpr int kTargetTries = 4;
constexpr int kKeyDraws = 8;
constexpr long kPreviousWeight = 2;  // a rule mended with the one before it weighs this
constexpr long kMendMovesPerLesson[] = {20, 60, 60, 4, 4, 4, 4, 4, 4, 4, 4};
constexpr long kMendStallPerLesson[] = {4, 10, 10, 1, 1, 1, 1, 1, 1, 1, 1};
constexpr int kBlocked = -2;  // repair: no lesson may make room under a 同时最多 rule
constexpr long kMendMinimumMoves = 2000;
constexpr const char* kPlacingStage = "安排课程";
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
    : problem(completion), options(chosen), state(completion), random(chosen.seed), chain(completion.LessonCount())
{
    static_assert(std::size(kMendMovesPerLesson) == CCompletionState::kRuleCount);
    static_assert(std::size(kMendStallPerLesson) == CCompletionState::kRuleCount);
    allowedSlots.resize(problem.courses.size());
    for (size_t course = 0; course < problem.courses.size(); ++course)
        for (int slot = 0; slot < sked::kMaxCellsPerWeek; ++slot)
            if (problem.courses[course].allowed.test(static_cast<size_t>(slot)))
                allowedSlots[course].push_back(slot);
    tabuUntil.assign(problem.courses.size() * sked::kMaxCellsPerWeek, 0);
    pushes.assign(tabuUntil.size(), 0);
    floor = UnplacedFloor(problem);
    bounds = state.LowerBounds();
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
    bestKey = CurrentKey();
    ShowStage(kPlacingStage);
    stageSpan = kProgressRange / 2;
    Construct();
    Repair();
    ReturnToBest();
    for (size_t rule = 0; rule < CCompletionState::kRuleCount && !stopped; ++rule) {
        stageBase = kProgressRange / 2 +
                    static_cast<int>(rule) * (kProgressRange / 2) / static_cast<int>(CCompletionState::kRuleCount);
        stageSpan = kProgressRange / 2 / static_cast<int>(CCompletionState::kRuleCount);
        Mend(rule);
        ReturnToBest();
    }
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

CCompletionSearch::Key CCompletionSearch::CurrentKey()
{
    return {state.UnplacedCount(), state.SoftCost()};
}

// After every change: a better state becomes the best one, and the way back to it starts anew.
void CCompletionSearch::NoteState()
{
    Key key = CurrentKey();
    if (key < bestKey) {
        bestKey = std::move(key);
        sinceBest.clear();
    }
}

// Undoes every change since the best state, the last first.
void CCompletionSearch::ReturnToBest()
{
    if (CurrentKey() != bestKey)
        for (auto change = sinceBest.rbegin(); change != sinceBest.rend(); ++change) {
            state.Unplace(change->first);
            if (change->second >= 0)
                state.Place(change->first, change->second);
        }
    sinceBest.clear();
    (void)state.SoftCost();
}

void CCompletionSearch::Place(int lesson, int slot)
{
    sinceBest.emplace_back(lesson, state.SlotOfLesson(lesson));
    state.Place(lesson, slot);
}

void CCompletionSearch::Unplace(int lesson)
{
    sinceBest.emplace_back(lesson, state.SlotOfLesson(lesson));
    state.Unplace(lesson);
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
    // While placing, the share of lessons placed moves the bar over the placing stage's part;
    // the rules' stages move it by their moves.
    if (progress && now >= nextReport && !stopped && stageBase == 0) {
        nextReport = now + kReportEvery;
        const int lessons = std::max(1, problem.LessonCount());
        const int placed = lessons - state.UnplacedCount();
        ReportProgress(1 + static_cast<int>(static_cast<long long>(stageSpan - 1) * placed / lessons));
    }
    return stopped;
}

void CCompletionSearch::ReportProgress(int position)
{
    reported = std::max(reported, std::min(position, kProgressRange));
    progress->SetProgress(reported);
}

void CCompletionSearch::ShowStage(const char* stage)
{
    if (progress)
        progress->ShowStage(stage);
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
            Place(lesson, best);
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
        const int crowding =
            problem.lessonRules.anyHard ? CrowdingLesson(lesson, slot, inCell, clashing == inCell ? -1 : clashing) : -1;
        if (inCell >= 0)
            Eject(inCell, slot);
        if (clashing >= 0 && clashing != inCell)
            Eject(clashing, slot);
        if (crowding >= 0)
            Eject(crowding, slot);
        Place(lesson, slot);
        const Key before = bestKey;
        NoteState();
        stall = bestKey < before ? 0 : stall + 1;
    }
}

void CCompletionSearch::Eject(int lesson, int fromSlot)
{
    const size_t key = CellKey(state.CourseOf(lesson), fromSlot);
    tabuUntil[key] = iteration + 5 + Random(10);
    ++pushes[key];
    Unplace(lesson);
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
        int crowding = -1;
        if (problem.lessonRules.anyHard) {
            if (state.OverTeacherLimits(lesson, slot))
                continue;
            crowding = CrowdingLesson(lesson, slot, inCell, clashing);
            if (crowding == kBlocked)
                continue;
        }
        const bool pushesSome = inCell >= 0 || clashing >= 0 || crowding >= 0;
        if (pushesSome && tabuUntil[CellKey(courseIndex, slot)] > iteration)
            continue;
        long cost = Random(walk ? 1'000'000 : 100);
        if (!walk) {
            for (int other : {inCell, clashing, crowding})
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

// A lesson of another class to push out of the time too when a "必须" 同时最多 rule has no room
// there for the lesson, the lessons in its way gone: -1 when the rule has room, kBlocked when
// no lesson of the completion may make it.
int CCompletionSearch::CrowdingLesson(int lesson, int slot, int inCell, int clashing) const
{
    const int full = state.FullAtOnce(lesson, slot, {inCell, clashing});
    if (full < 0)
        return -1;
    for (const int other : state.AtOnceLessons(full, slot))
        if (other != inCell && other != clashing && state.FullAtOnce(lesson, slot, {inCell, clashing, other}) < 0)
            return other;
    return kBlocked;
}

// ---- 3. mending the soft rules ----

// Trades lessons at fault with the rule while it stays above its bound and the rule's share of
// work lasts; when trades stop finding better timetables the search starts again from the best
// one found, and at the end the best is kept.
void CCompletionSearch::Mend(size_t rule)
{
    const long lessons = problem.LessonCount();
    const long budget = kMendMinimumMoves + kMendMovesPerLesson[rule] * lessons;
    const long stallLimit = kMendMinimumMoves / 2 + kMendStallPerLesson[rule] * lessons;
    if (lessons == 0 || AtBound(rule))
        return;
    ShowStage(kCompletionStages[rule]);
    long stall = 0;
    for (long move = 0; move < budget; ++move) {
        if (AtBound(rule) || ShouldStop())
            break;
        if (stall >= stallLimit) {
            ReturnToBest();
            stall = 0;
        }
        ++iteration;
        ++stall;
        if (progress && (move & 1023) == 0)
            ReportProgress(stageBase + static_cast<int>(stageSpan * move / budget));
        // What was let in of the rule before, when mended with it, is mended on the way.
        const size_t mended =
            kMendedWithPrevious[rule] && state.CostlyKeyCount(rule - 1) > 0 && Random(2) == 0 ? rule - 1 : rule;
        const int keys = state.CostlyKeyCount(mended);
        if (keys == 0)
            break;
        // Keys that cost no more than they must give no culprits: another is drawn.
        culprits.clear();
        for (int draws = 0; draws < kKeyDraws && culprits.empty(); ++draws)
            state.CulpritsOfCostlyKey(mended, Random(keys), culprits);
        if (culprits.empty())
            continue;
        const int lesson = culprits[static_cast<size_t>(Random(static_cast<int>(culprits.size())))];
        const int target = ChooseTarget(lesson, rule);
        if (!TryTrade(rule, lesson, target, kTemperature))
            continue;
        const Key before = bestKey;
        NoteState();
        if (bestKey < before)
            stall = 0;
    }
}

// Whether the rule, and the one before it when mended with it, is as low as it can be. An
// earlier rule left above its bound does not keep a later one at work once that one is done.
bool CCompletionSearch::AtBound(size_t rule)
{
    const SoftCosts& costs = state.SoftCost();
    const size_t first = kMendedWithPrevious[rule] ? rule - 1 : rule;
    for (size_t mended = first; mended <= rule; ++mended)
        if (costs[mended] > bounds[mended])
            return false;
    return true;
}

// A time of its class for the lesson to go to: the likeliest of a few drawn at random.
int CCompletionSearch::ChooseTarget(int lesson, size_t rule)
{
    if (rule == kRuleIndex<DoubleNeedRule> || rule == kRuleIndex<DoubleWishRule>)
        if (const int beside = ChooseBeside(lesson); beside >= 0)
            return beside;
    const auto& cells = allowedSlots[static_cast<size_t>(state.CourseOf(lesson))];
    int best = -1;
    long bestGuess = LONG_MAX;
    for (int tries = 0; tries < kTargetTries; ++tries) {
        const int slot = cells[static_cast<size_t>(Random(static_cast<int>(cells.size())))];
        const long guess = state.PlacementDelta(lesson, slot, rule);
        if (guess < bestGuess) {
            bestGuess = guess;
            best = slot;
        }
    }
    return best;
}

// A time beside another lesson of the course where the lesson would make a double lesson on a
// day without one, drawn at random; -1 when there is none.
int CCompletionSearch::ChooseBeside(int lesson)
{
    const int course = state.CourseOf(lesson);
    const int from = state.SlotOfLesson(lesson);
    const CompletionCourse& data = state.CourseData(course);
    int found = 0;
    int chosen = -1;
    for (int day = 0; day < problem.days; ++day) {
        RowMask rows = state.CourseRows(course, day);
        if (DayOf(from) == day)
            rows = static_cast<RowMask>(rows & ~RowBit(RowOf(from)));
        if (problem.HoldsDouble(rows))
            continue;
        for (int row = problem.firstRegularRow; row < problem.endRegularRow; ++row) {
            const int slot = SlotOf(row, day);
            if (slot == from || !data.allowed.test(static_cast<size_t>(slot)) ||
                !problem.HoldsDouble(static_cast<RowMask>(rows | RowBit(row))))
                continue;
            // One of the times found so far, each as likely.
            if (Random(++found) == 0)
                chosen = slot;
        }
    }
    return chosen;
}

// Moves the lesson to the target time with its chain; kept when no earlier rule gets worse
// and this one gets no worse, or worse by chance.
bool CCompletionSearch::TryTrade(size_t rule, int lesson, int target, double temperature)
{
    if (!chain.Find(state, lesson, target, kChainLimit))
        return false;
    state.BeginTrial();
    const SoftCosts before = state.SoftCost();
    const long hardBefore = state.HardExcess();
    const size_t mark = sinceBest.size();
    const std::vector<int>& moving = chain.Lessons();
    const std::vector<int>& targets = chain.Targets();
    for (int other : moving)
        Unplace(other);
    for (size_t i = 0; i < moving.size(); ++i)
        Place(moving[i], targets[i]);
    // The chain may bring a teacher's day or a 同时最多 time beyond a hard rule at either time.
    if (state.HardExcess() > hardBefore) {
        state.RollBack();
        sinceBest.resize(mark);
        return false;
    }
    const SoftCosts& after = state.SoftCost();
    // A rule mended with the one before it weighs that one too, twice its own, so that the
    // search may pass through a worse state of it; the best state kept is never worse.
    const bool together = kMendedWithPrevious[rule];
    const auto earlier = static_cast<std::ptrdiff_t>(together ? rule - 1 : rule);
    const auto order = std::lexicographical_compare_three_way(after.begin(), after.begin() + earlier, before.begin(),
                                                              before.begin() + earlier);
    bool keep = false;
    if (order != 0) {
        keep = order < 0;
    } else {
        const long delta =
            after[rule] - before[rule] + (together ? kPreviousWeight * (after[rule - 1] - before[rule - 1]) : 0);
        keep = delta <= 0 ||
               std::generate_canonical<double, 32>(random) < std::exp(-static_cast<double>(delta) / temperature);
    }
    if (keep) {
        state.EndTrial();
        return true;
    }
    state.RollBack();
    sinceBest.resize(mark);
    return false;
}
