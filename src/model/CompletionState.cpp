/*
 * Keeps where each lesson of the completion sits, and keeps the bookkeeping that the rules read:
 * class cells, teacher times, row masks per course and per teacher day, "at once" counts and the
 * hard excess. Place and Unplace go through Put and TakeOut, which change only that bookkeeping,
 * and then through Touch, which gives each rule key the move may affect to its cache's Mark.
 * SoftCost later works out again only the keys on each cache's dirty list and adds the differences
 * into `total`. Between BeginTrial and RollBack, every move and every recomputed cost is logged so
 * that RollBack can undo them without working anything out. The rules of the school's rule sheet
 * run in a separate path, and only when `problem.lessonRules.Any()`.
 */
#include "CompletionState.h"

#include <algorithm>
#include <tuple>
#include <type_traits>

namespace {
// Marks an empty cell or teacher time, an unplaced lesson and a missing rule.
constexpr int kNone = -1;

// Calls visit(cache, index) for each rule's cache, in the list's order.
template <class Caches, class Visit> void ForEachRule(Caches& caches, Visit&& visit)
{
    // The fold over the comma operator runs left to right, so `index` is each cache's position in
    // the tuple, which is also its position in SoftCosts.
    std::apply(
        [&](auto&... cache) {
            size_t index = 0;
            (visit(cache, index++), ...);
        },
        caches);
}

// The same for the rules of the school's rule sheet (kSchool) or for the others only: the
// work of the rules every timetable has is compiled apart, as small as without the school's.
template <bool kSchool, class Caches, class Visit> void ForEachRuleOf(Caches& caches, Visit&& visit)
{
    ForEachRule(caches, [&](auto& rules, size_t index) {
        using Rule = typename std::decay_t<decltype(rules)>::RuleType;
        // With `if constexpr`, `visit` is only instantiated for rules of the requested group.
        if constexpr (kOfSchool<Rule> == kSchool)
            visit(rules, index);
    });
}
}  // namespace

// The order of steps matters: StartLessonRules reads `teacherRows`, so that must be filled first;
// the caches and the unplaced list must exist before the first Place, because Put removes the
// lesson from `unplaced` and Touch marks keys.
CCompletionState::CCompletionState(const CCompletionProblem& completion, Start start) : problem(completion)
{
    const auto lessons = static_cast<size_t>(problem.LessonCount());
    const size_t courses = problem.courses.size();
    const auto teachers = static_cast<size_t>(problem.TeacherCount());
    lessonSlot.assign(lessons, kNone);
    occupant.resize(problem.classes.size());
    for (auto& cells : occupant)
        cells.fill(kNone);
    teacherLesson.resize(teachers);
    for (auto& times : teacherLesson)
        times.fill(kNone);
    courseLessons.resize(courses);
    for (size_t course = 0; course < courses; ++course)
        spreadBounds.push_back(CourseSpreadBound::Of(problem, static_cast<int>(course)));
    // Cells fixed to the course in its class are set from the start, so CourseRows matches
    // HoldsCourse, which counts fixed cells too.
    courseRows.assign(courses * sked::kMaxDays, 0);
    for (size_t course = 0; course < courses; ++course) {
        const auto& fixed = problem.classes[static_cast<size_t>(problem.courses[course].classIndex)].fixedCourse;
        for (int slot = 0; slot < sked::kMaxCellsPerWeek; ++slot)
            if (fixed[static_cast<size_t>(slot)] == static_cast<int>(course))
                courseRows[course * sked::kMaxDays + static_cast<size_t>(DayOf(slot))] |= RowBit(RowOf(slot));
    }
    // Every cell the teacher's timetable already shows is set, and TakeOut keeps these bits when a
    // lesson leaves.
    teacherRows.assign(teachers * sked::kMaxDays, 0);
    for (size_t teacher = 0; teacher < teachers; ++teacher)
        for (int slot = 0; slot < sked::kMaxCellsPerWeek; ++slot)
            if (problem.teacherCells[teacher].test(static_cast<size_t>(slot)))
                teacherRows[teacher * sked::kMaxDays + static_cast<size_t>(DayOf(slot))] |= RowBit(RowOf(slot));
    StartLessonRules();
    unplacedAt.assign(lessons, kNone);
    // Every lesson starts unplaced, and `courseLessons` lists each course's lessons in ascending
    // order.
    for (int lesson = 0; lesson < problem.LessonCount(); ++lesson) {
        courseLessons[static_cast<size_t>(CourseOf(lesson))].push_back(lesson);
        unplacedAt[static_cast<size_t>(lesson)] = static_cast<int>(unplaced.size());
        unplaced.push_back(lesson);
    }
    std::apply(
        [this](auto&... cache) {
            const auto prepare = [this](auto& rules) {
                using Rule = typename std::decay_t<decltype(rules)>::RuleType;
                // A rule with no keys gets an empty `cost`, which RollBack, Guess and LowerBounds
                // treat as the rule being off.
                rules.cost.assign(Rule::KeyCount(problem), 0);
                rules.isDirty.assign(rules.cost.size(), 0);
                rules.costlyAt.assign(rules.cost.size(), kNone);
                // Every key is marked, so the first SoftCost works out each cost from nothing.
                Rule::AllKeys(*this, [&rules](size_t key) { rules.Mark(key); });
            };
            (prepare(cache), ...);
        },
        caches);

    // With KeepingRules, CanPlace is checked against the lessons placed earlier in this loop, so
    // the lower index wins. For example, if two lessons of one class both start in slot 5, the
    // second stays unplaced.
    for (int lesson = 0; lesson < problem.LessonCount(); ++lesson) {
        const int slot = problem.initialSlots[static_cast<size_t>(lesson)];
        if (slot >= 0 && (start == Start::AsInCells || CanPlace(lesson, slot)))
            Place(lesson, slot);
    }
    // With AsInCells, the marked keys wait for the caller's first SoftCost.
    if (start == Start::KeepingRules)
        (void)SoftCost();
}

int CCompletionState::Occupant(int classIndex, int slot) const
{
    return occupant[static_cast<size_t>(classIndex)][static_cast<size_t>(slot)];
}

int CCompletionState::TeacherLesson(int teacher, int slot) const
{
    // A negative teacher means the course has no teacher, so that time counts as free.
    return teacher < 0 ? kNone : teacherLesson[static_cast<size_t>(teacher)][static_cast<size_t>(slot)];
}

int CCompletionState::ClashingLesson(int lesson, int slot) const
{
    // A course that does not clash never reports a clash, and the lesson itself at that time is
    // not one.
    const CompletionCourse& course = CourseData(CourseOf(lesson));
    if (!course.clashes)
        return kNone;
    const int other = TeacherLesson(course.teacher, slot);
    return other == lesson ? kNone : other;
}

bool CCompletionState::CanPlace(int lesson, int slot) const
{
    const CompletionCourse& course = CourseData(CourseOf(lesson));
    // The teacher is checked only for a course that clashes. The costlier hard-rule test comes
    // last and runs only when everything else allows the cell.
    return course.allowed.test(static_cast<size_t>(slot)) && Occupant(course.classIndex, slot) == kNone &&
           (!course.clashes || TeacherLesson(course.teacher, slot) == kNone) && !BreaksHardRule(lesson, slot);
}

// The counts of the lesson rules over the lessons that stay, and how far these already go
// beyond the hard ones.
void CCompletionState::StartLessonRules()
{
    // `atOnceCount` starts from each rule's fixed counts. Required rules add their excess over the
    // limit: for example, a fixed count of 3 against a limit of 2 adds 1 to `hardExcess`.
    const CompletionLessonRules& rules = problem.lessonRules;
    dayHalves = TeacherDayRows::Of(problem);
    atOnceCount.clear();
    for (const CompletionAtOnce& rule : rules.atOnce) {
        atOnceCount.push_back(rule.fixed);
        if (rule.required)
            for (const int count : rule.fixed)
                hardExcess += std::max(0, count - rule.limit);
    }
    // One list of placed lessons for each rule and cell, all empty because no lesson is placed
    // yet.
    atOnceLessons.assign(rules.atOnce.size() * sked::kMaxCellsPerWeek, {});
    for (int teacher = 0; teacher < problem.TeacherCount(); ++teacher)
        for (int day = 0; day < problem.days; ++day)
            hardExcess += TeacherHardExcess(teacher, TeacherRegularRows(teacher, day));
}

long CCompletionState::TeacherHardExcess(int teacher, RowMask rows) const
{
    const CompletionTeacherLimits& limits = problem.lessonRules.teachers[static_cast<size_t>(teacher)];
    if (!limits.AnyHard())
        return 0;
    // The excess beyond the teacher's most lessons in a day, plus the excess beyond the longest
    // run, both taken on the given rows.
    return TeacherDayRows::DayExcess(rows, limits.dayMost) + dayHalves.RunExcess(rows, limits.runMost);
}

bool CCompletionState::BreaksHardRule(int lesson, int slot, std::initializer_list<int> leaving) const
{
    // When the problem has no hard rule, neither costly test runs.
    return problem.lessonRules.anyHard && (OverTeacherLimits(lesson, slot) || FullAtOnce(lesson, slot, leaving) >= 0);
}

// A lesson that leaves the teacher's cell at that time leaves the teacher's rows as they were:
// the lessons leaving never matter here.
bool CCompletionState::OverTeacherLimits(int lesson, int slot) const
{
    const CompletionCourse& course = CourseData(CourseOf(lesson));
    // A course without a teacher clash, or a teacher without hard limits, can never go over.
    if (!course.clashes || !problem.lessonRules.teachers[static_cast<size_t>(course.teacher)].AnyHard())
        return false;
    const RowMask now = TeacherRegularRows(course.teacher, DayOf(slot));
    // If the row is not regular, or the teacher already shows a lesson there, then `then` equals
    // `now`. The test only fails when the excess grows, so a teacher who is already over may still
    // take a lesson that leaves the excess unchanged.
    const auto then = static_cast<RowMask>((now | RowBit(RowOf(slot))) & problem.RegularRows());
    return then != now && TeacherHardExcess(course.teacher, then) > TeacherHardExcess(course.teacher, now);
}

int CCompletionState::FullAtOnce(int lesson, int slot, std::initializer_list<int> leaving) const
{
    // Counts the leaving lessons whose course belongs to `rule`, skipping -1. If 3 of 3 places are
    // taken and one member leaves, 2 < 3 and there is room.
    const auto leavingMembers = [&](int rule) {
        int count = 0;
        for (const int other : leaving) {
            if (other < 0)
                continue;
            const auto& rules = CourseData(CourseOf(other)).atOnce;
            count += std::find(rules.begin(), rules.end(), rule) != rules.end() ? 1 : 0;
        }
        return count;
    };
    // Returns the first full required rule in the order of the course's own list.
    for (const int rule : CourseData(CourseOf(lesson)).atOnce) {
        const CompletionAtOnce& data = problem.lessonRules.atOnce[static_cast<size_t>(rule)];
        if (data.required && AtOnceCount(rule, slot) - leavingMembers(rule) >= data.limit)
            return rule;
    }
    return kNone;
}

// The lesson rules' counts as the lesson comes into (change 1) or leaves (-1) the cell, before
// the teacher's rows change.
void CCompletionState::CountLessonRules(int lesson, int slot, int change)
{
    const CompletionCourse& course = CourseData(CourseOf(lesson));
    // Only a required rule's excess changes `hardExcess`, clipped at zero on both sides. With
    // limit 2, going from 2 to 3 adds 1, and going from 1 to 2 adds 0.
    for (const int rule : course.atOnce) {
        const CompletionAtOnce& data = problem.lessonRules.atOnce[static_cast<size_t>(rule)];
        int& count = atOnceCount[static_cast<size_t>(rule)][static_cast<size_t>(slot)];
        const int before = count;
        count += change;
        if (data.required)
            hardExcess += std::max(0, count - data.limit) - std::max(0, before - data.limit);
        auto& lessons = atOnceLessons[static_cast<size_t>(rule) * sked::kMaxCellsPerWeek + static_cast<size_t>(slot)];
        // When the lesson leaves, this removes the one entry that its Put added.
        if (change > 0)
            lessons.push_back(lesson);
        else
            lessons.erase(std::find(lessons.begin(), lessons.end(), lesson));
    }
}

void CCompletionState::Place(int lesson, int slot)
{
    // The slot the lesson had before is logged, so RollBack can put it back there.
    if (inTrial)
        trialMoves.emplace_back(lesson, lessonSlot[static_cast<size_t>(lesson)]);
    Put(lesson, slot);
    // Touch comes after Put, so the keys are marked for the cell the lesson now holds.
    Touch(lesson, slot);
}

void CCompletionState::Unplace(int lesson)
{
    const int slot = lessonSlot[static_cast<size_t>(lesson)];
    // A lesson that is already unplaced changes nothing and logs nothing.
    if (slot < 0)
        return;
    if (inTrial)
        trialMoves.emplace_back(lesson, slot);
    TakeOut(lesson);
    Touch(lesson, slot);
}

void CCompletionState::BeginTrial()
{
    (void)SoftCost();
    inTrial = true;
    trialMoves.clear();
    trialCosts.clear();
    totalBeforeTrial = total;
}

void CCompletionState::RollBack()
{
    // `inTrial` is cleared first. The undo calls Put and TakeOut directly, which neither log nor
    // mark keys.
    inTrial = false;
    // Going backwards, the lesson's earliest logged slot is the last one restored, which is where
    // it was before the trial.
    for (auto move = trialMoves.rbegin(); move != trialMoves.rend(); ++move) {
        if (lessonSlot[static_cast<size_t>(move->first)] >= 0)
            TakeOut(move->first);
        if (move->second >= 0)
            Put(move->first, move->second);
    }
    ForEachRule(caches, [this](auto& rules, size_t index) {
        if (rules.cost.empty())
            return;  // a rule that is off has nothing to take back
        // Marks still pending belong to moves that were just undone, and their keys still hold the
        // costs from before the trial.
        for (const int key : rules.dirty)
            rules.isDirty[static_cast<size_t>(key)] = 0;
        rules.dirty.clear();
        // Also backwards, so a key recomputed twice ends up at the cost it had before the first
        // recomputation.
        for (auto change = trialCosts.rbegin(); change != trialCosts.rend(); ++change)
            if (change->rule == static_cast<int>(index))
                rules.SetCost(static_cast<size_t>(change->key), change->was);
    });
    total = totalBeforeTrial;
}

// The lesson into the cell, the costs left alone.
void CCompletionState::Put(int lesson, int slot)
{
    // Only the placement bookkeeping changes here. Place and RollBack decide whether keys are
    // marked and moves logged.
    const CompletionCourse& course = CourseData(CourseOf(lesson));
    occupant[static_cast<size_t>(course.classIndex)][static_cast<size_t>(slot)] = lesson;
    courseRows[static_cast<size_t>(CourseOf(lesson)) * sked::kMaxDays + static_cast<size_t>(DayOf(slot))] |=
        RowBit(RowOf(slot));
    // The "at once" counts change before the teacher's rows, as CountLessonRules expects.
    if (!course.atOnce.empty())
        CountLessonRules(lesson, slot, 1);
    if (course.clashes) {
        teacherLesson[static_cast<size_t>(course.teacher)][static_cast<size_t>(slot)] = lesson;
        RowMask& rows =
            teacherRows[static_cast<size_t>(course.teacher) * sked::kMaxDays + static_cast<size_t>(DayOf(slot))];
        const RowMask before = rows;
        rows |= RowBit(RowOf(slot));
        // Only the change in the teacher's excess is added. If the row was already set (shown
        // fixed), the difference is 0.
        if (problem.lessonRules.anyHard)
            hardExcess += TeacherHardExcess(course.teacher, static_cast<RowMask>(rows & problem.RegularRows())) -
                          TeacherHardExcess(course.teacher, static_cast<RowMask>(before & problem.RegularRows()));
    }
    lessonSlot[static_cast<size_t>(lesson)] = slot;
    // Out of the unplaced list: the last one takes its place.
    const int at = unplacedAt[static_cast<size_t>(lesson)];
    const int last = unplaced.back();
    unplaced[static_cast<size_t>(at)] = last;
    unplacedAt[static_cast<size_t>(last)] = at;
    unplaced.pop_back();
    unplacedAt[static_cast<size_t>(lesson)] = kNone;
}

void CCompletionState::TakeOut(int lesson)
{
    const int slot = lessonSlot[static_cast<size_t>(lesson)];
    const CompletionCourse& course = CourseData(CourseOf(lesson));
    occupant[static_cast<size_t>(course.classIndex)][static_cast<size_t>(slot)] = kNone;
    const auto notRow = static_cast<RowMask>(~RowBit(RowOf(slot)));
    courseRows[static_cast<size_t>(CourseOf(lesson)) * sked::kMaxDays + static_cast<size_t>(DayOf(slot))] &= notRow;
    if (!course.atOnce.empty())
        CountLessonRules(lesson, slot, -1);
    if (course.clashes) {
        teacherLesson[static_cast<size_t>(course.teacher)][static_cast<size_t>(slot)] = kNone;
        RowMask& rows =
            teacherRows[static_cast<size_t>(course.teacher) * sked::kMaxDays + static_cast<size_t>(DayOf(slot))];
        const RowMask before = rows;
        // A time that the teacher's timetable already shows keeps its bit, because those bits came
        // from `teacherCells` when the state was built.
        if (!problem.teacherCells[static_cast<size_t>(course.teacher)].test(static_cast<size_t>(slot)))
            rows &= notRow;
        if (problem.lessonRules.anyHard)
            hardExcess += TeacherHardExcess(course.teacher, static_cast<RowMask>(rows & problem.RegularRows())) -
                          TeacherHardExcess(course.teacher, static_cast<RowMask>(before & problem.RegularRows()));
    }
    lessonSlot[static_cast<size_t>(lesson)] = kNone;
    // The lesson goes back at the end of the unplaced list, so the list's order changes as lessons
    // move.
    unplacedAt[static_cast<size_t>(lesson)] = static_cast<int>(unplaced.size());
    unplaced.push_back(lesson);
}

// The costs a lesson coming into or leaving the cell may change.
void CCompletionState::Touch(int lesson, int slot)
{
    // The common rules always see the move; the school's rules see it only when the sheet has any
    // rules.
    TouchRules<false>(lesson, slot);
    if (problem.lessonRules.Any())
        TouchSchoolRules(lesson, slot);
}

void CCompletionState::TouchSchoolRules(int lesson, int slot)
{
    TouchRules<true>(lesson, slot);
}

template <bool kSchool> void CCompletionState::TouchRules(int lesson, int slot)
{
    ForEachRuleOf<kSchool>(caches, [&](auto& rules, size_t) {
        using Rule = typename std::decay_t<decltype(rules)>::RuleType;
        // Each rule chooses its own keys. For example, SpreadRule marks the course and day key
        // unless the course is self-study.
        Rule::Touched(*this, lesson, slot, [&rules](size_t key) { rules.Mark(key); });
    });
}

bool CCompletionState::HoldsCourse(int classIndex, int slot, int course) const
{
    const int lesson = Occupant(classIndex, slot);
    // A cell holds the course when a placed lesson of the course is there or the class's fixed
    // timetable has the course there.
    return (lesson >= 0 && CourseOf(lesson) == course) ||
           problem.classes[static_cast<size_t>(classIndex)].fixedCourse[static_cast<size_t>(slot)] == course;
}

bool CCompletionState::TeacherBusy(int teacher, int slot) const
{
    // Fixed teacher times and placed lessons both count as busy.
    return problem.teacherFixed[static_cast<size_t>(teacher)].test(static_cast<size_t>(slot)) ||
           TeacherLesson(teacher, slot) != kNone;
}

// A self-study lesson goes into self-study rows alone, so a lesson of the completion with a
// teacher in a regular row is one that clashes, and it is in the teacher's list.
bool CCompletionState::TeacherShown(int teacher, int slot, bool inScope) const
{
    // `inScope` limits the shown cells to the classes being worked on. Placed lessons count in
    // either case.
    const auto& cells = inScope ? problem.teacherCellsInScope : problem.teacherCells;
    return cells[static_cast<size_t>(teacher)].test(static_cast<size_t>(slot)) || TeacherLesson(teacher, slot) != kNone;
}

TimetableQuality CCompletionState::Reported() const
{
    // The tally has one entry per class and per teacher, and `total` gathers them.
    RuleTally tally(problem.classes.size(), static_cast<size_t>(problem.TeacherCount()));
    Report(tally);
    return tally.total;
}

void CCompletionState::Report(RuleTally& tally) const
{
    // Every key of every rule is reported, not only those that cost something.
    ForEachRule(caches, [&](const auto& rules, size_t) {
        using Rule = typename std::decay_t<decltype(rules)>::RuleType;
        Rule::AllKeys(*this, [&](size_t key) { Rule::Report(*this, key, tally); });
    });
    // The bound the repeat rule sets for each course is added to its class, so the user can
    // compare the repeats shown against it.
    for (size_t course = 0; course < problem.courses.size(); ++course)
        tally.AddToClass(problem.courses[course].classIndex, &TimetableQuality::sameDayBound,
                         RepeatRule::Bound(problem, static_cast<int>(course)));
    // Each unplaced lesson counts once for its class and its teacher.
    for (const int lesson : unplaced) {
        const CompletionCourse& course = CourseData(CourseOf(lesson));
        tally.Add(course.classIndex, course.teacher, &TimetableQuality::lessonsLeft, 1);
    }
}

const SoftCosts& CCompletionState::SoftCost()
{
    UpdateCosts<false>();
    if (problem.lessonRules.Any())
        UpdateSchoolCosts();
    return total;
}

void CCompletionState::UpdateSchoolCosts()
{
    UpdateCosts<true>();
}

template <bool kSchool> void CCompletionState::UpdateCosts()
{
    ForEachRuleOf<kSchool>(caches, [&](auto& rules, size_t index) {
        using Rule = typename std::decay_t<decltype(rules)>::RuleType;
        // Each dirty key is worked out again. Its old cost is logged during a trial, and the
        // difference is added to the total: an old cost of 100 and a new one of 1100 add 1000.
        for (int key : rules.dirty) {
            const auto at = static_cast<size_t>(key);
            const long cost = Rule::Cost(*this, at);
            if (inTrial)
                trialCosts.push_back({static_cast<int>(index), key, rules.cost[at]});
            total[index] += cost - rules.cost[at];
            rules.SetCost(at, cost);
            rules.isDirty[at] = 0;
        }
        // The list is emptied only after the loop, so no key is lost while the loop runs.
        rules.dirty.clear();
    });
}

SoftCosts CCompletionState::FreshSoftCost() const
{
    // Reads every key and ignores the caches and dirty lists, so it is slow but independent of the
    // incremental path.
    SoftCosts fresh{};
    ForEachRule(caches, [&](const auto& rules, size_t index) {
        using Rule = typename std::decay_t<decltype(rules)>::RuleType;
        Rule::AllKeys(*this, [&](size_t key) { fresh[index] += Rule::Cost(*this, key); });
    });
    return fresh;
}

long CCompletionState::PlacementDelta(int lesson, int slot, size_t lastRule) const
{
    long delta = Guess<false>(lesson, slot, lastRule);
    if (problem.lessonRules.Any())
        delta += GuessSchoolRules(lesson, slot, lastRule);
    return delta;
}

long CCompletionState::GuessSchoolRules(int lesson, int slot, size_t lastRule) const
{
    return Guess<true>(lesson, slot, lastRule);
}

template <bool kSchool> long CCompletionState::Guess(int lesson, int slot, size_t lastRule) const
{
    long delta = 0;
    ForEachRuleOf<kSchool>(caches, [&](const auto& rules, size_t index) {
        using Rule = typename std::decay_t<decltype(rules)>::RuleType;
        // Rules with a position above `lastRule` and rules that are off add nothing. Each Delta is
        // weighted by its rule's kWeight, so a split of 1000 counts for 1000 × 1000 in SplitRule's
        // share.
        if (index <= lastRule && !rules.cost.empty())
            delta += Rule::kWeight * Rule::Delta(*this, lesson, slot);
    });
    return delta;
}

SoftCosts CCompletionState::LowerBounds() const
{
    SoftCosts bounds{};
    ForEachRule(caches, [&](const auto& rules, size_t index) {
        using Rule = typename std::decay_t<decltype(rules)>::RuleType;
        // A rule that is off has a bound of 0, which matches its cost.
        bounds[index] = rules.cost.empty() ? 0 : Rule::LowerBound(problem);
    });
    return bounds;
}

int CCompletionState::CostlyKeyCount(size_t rule) const
{
    int count = 0;
    // A rule index with no cache gives 0.
    ForEachRule(caches, [&](const auto& rules, size_t index) {
        if (index == rule)
            count = static_cast<int>(rules.costly.size());
    });
    return count;
}

void CCompletionState::CulpritsOfCostlyKey(size_t rule, int n, std::vector<int>& lessons) const
{
    lessons.clear();
    ForEachRule(caches, [&](const auto& rules, size_t index) {
        using Rule = typename std::decay_t<decltype(rules)>::RuleType;
        if (index == rule)
            Rule::Culprits(*this, static_cast<size_t>(rules.costly[static_cast<size_t>(n)]),
                           [&lessons](int lesson) { lessons.push_back(lesson); });
    });
}

void CCompletionState::Restore(const std::vector<int>& assignment)
{
    // Every lesson is taken out before any is placed, so no lesson finds its target cell still
    // held by another. A slot of -1 leaves the lesson unplaced, and CanPlace is not checked.
    for (int lesson = 0; lesson < problem.LessonCount(); ++lesson)
        Unplace(lesson);
    for (int lesson = 0; lesson < problem.LessonCount(); ++lesson)
        if (const int slot = assignment[static_cast<size_t>(lesson)]; slot >= 0)
            Place(lesson, slot);
    (void)SoftCost();
}
