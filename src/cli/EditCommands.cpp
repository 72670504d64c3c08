// The edits of sked-cli: place, clear, swap, lock and unlock one cell, and
// fix a lesson over a class, a grade or the school.
// Each goes through the document's edit operations, as the window's do,
// and writes "pkdata.txt" when it changed something.
#include <optional>
#include <ostream>

#include "CliCommands.h"
#include "CliSupport.h"
#include "PlacementCheck.h"

namespace cli {
namespace {

// Writes the working file after an edit that only marked it unsaved.
int Written(CSkedDoc& doc)
{
    return doc.WriteDataFile(doc.DataFilePath()) ? 0 : 1;
}

// The exit status of an edit; a refusal is said (a failed write was said
// when it failed).
int Ended(const CSkedDoc& doc, EditResult result, std::ostream& err)
{
    if (result == EditResult::ReadOnly)
        err << doc.WorkingFileRefusal() << '\n';
    return result == EditResult::Done ? 0 : 1;
}

// What the placement check says of the subject in the cell, by hand (no
// teaching-progress refusals); none when the subject is not among them.
std::optional<PlacementCandidate> CandidateOf(const ClassCell& cell, const std::string& subject)
{
    const PlacementCandidates candidates = ListCandidates(cell, PlacementMode::ByHand);
    const PlacementCandidate* found = FindCandidate(candidates, subject);
    return found ? std::optional(*found) : std::nullopt;
}

// Why the placement check lists no candidate of the subject for the cell:
// the class has no course of it, or none of its lessons is left to place.
std::string NotOffered(const ClassCell& cell, const std::string& subject)
{
    const CClassTable& table = *cell.table;
    const CClassCourse* course = table.courses.FindCourse(subject);
    if (!course)
        return subject + " 不是 " + table.ClassName() + " 的课程";
    // As the check counts: the lesson of the cell itself is not placed yet.
    const int placed = table.CountSubject(subject) - (cell.Lesson() == subject ? 1 : 0);
    return table.ClassName() + " 的 " + subject + " 没有剩下的课: 每周 " + std::to_string(course->lessonsPerWeek) +
           " 节, 已排 " + std::to_string(placed) + " 节";
}

// Whether fixing the subject would change any cell of the range.
bool ChangesSomething(const CSkedDoc& doc, const ClassCell& cell, const std::string& subject, FixedRange range)
{
    for (const ClassCell* target : doc.CellsOfRange(cell, range))
        if (target->Lesson() != subject)
            return true;
    return false;
}

}  // namespace

int Place(CSkedDoc& doc, const CellArgs& where, const std::string& subject, bool force, std::ostream& err)
{
    const ClassCell* cell = FindCell(doc, where.className, where.day, where.period, err);
    if (!cell)
        return 1;
    if (cell->Locked()) {
        err << where.className << " " << where.day << " " << where.period << " 已锁定: " << cell->Lesson() << '\n';
        return 1;
    }
    if (!force) {
        if (!cell->IsEmpty()) {
            err << "这一节已有课: " << cell->Lesson() << " (用 --force 替换)\n";
            return 1;
        }
        const std::optional<PlacementCandidate> candidate = CandidateOf(*cell, subject);
        if (!candidate) {
            err << NotOffered(*cell, subject) << " (用 --force 仍然放置)\n";
            return 1;
        }
        if (!IsAllowed(candidate->verdict)) {
            err << "不能放置: " << CandidateText(*candidate) << " (用 --force 仍然放置)\n";
            return 1;
        }
    }
    return Ended(doc, doc.PlaceLesson(*cell, subject, CSkedDoc::EditWrite::Now), err);
}

int Clear(CSkedDoc& doc, const CellArgs& where, std::ostream& err)
{
    const ClassCell* cell = FindCell(doc, where.className, where.day, where.period, err);
    if (!cell)
        return 1;
    if (cell->Locked()) {
        err << "已锁定, 不能清除: " << cell->Lesson() << '\n';
        return 1;
    }
    if (cell->IsEmpty()) {
        err << "这一节没有课\n";
        return 1;
    }
    return Ended(doc, doc.ClearLesson(*cell, CSkedDoc::EditWrite::Now), err);
}

int Swap(CSkedDoc& doc, const CellArgs& first, const std::string& day, const std::string& period, bool force,
         std::ostream& err)
{
    const ClassCell* chosen = FindCell(doc, first.className, first.day, first.period, err);
    const ClassCell* other = chosen ? FindCell(doc, first.className, day, period, err) : nullptr;
    if (!chosen || !other)
        return 1;
    if (chosen == other || (chosen->IsEmpty() && other->IsEmpty())) {
        err << "没有可交换的课\n";
        return 1;
    }
    if (chosen->Locked() || other->Locked()) {
        err << "锁定的课不能移动\n";
        return 1;
    }
    if (!force && !sked::IsPartner(chosen->table->SwapTargets(*chosen).At(*other))) {
        err << "不建议交换: " << day << " " << period << " 没有 √ 或 ≈ 标记 (用 --force 仍然交换)\n";
        return 1;
    }
    if (const EditResult result = doc.SwapLessons(*chosen, *other); result != EditResult::Done)
        return Ended(doc, result, err);
    return Written(doc);
}

int SetLock(CSkedDoc& doc, const CellArgs& where, bool locked, std::ostream& err)
{
    const ClassCell* cell = FindCell(doc, where.className, where.day, where.period, err);
    if (!cell)
        return 1;
    if (locked && cell->IsEmpty()) {
        err << "这一节没有课, 不能锁定\n";
        return 1;
    }
    if (cell->Locked() == locked) {
        err << (locked ? "已经锁定\n" : "没有锁定\n");
        return 1;
    }
    if (const EditResult result = doc.SetLocked(*cell, locked); result != EditResult::Done)
        return Ended(doc, result, err);
    return Written(doc);
}

int Fix(CSkedDoc& doc, const CellArgs& where, const std::string& subject, FixedRange range, std::ostream& err)
{
    const ClassCell* cell = FindCell(doc, where.className, where.day, where.period, err);
    if (!cell)
        return 1;
    if (subject.empty() || subject == "[空白]") {
        err << "请选择科目\n";
        return 1;
    }
    // What the window's dialog offers: the cell's candidates, refused ones
    // too. So a typing mistake does not fill a whole school with a subject
    // nobody has, and a class does not get a lesson more than its course asks.
    if (!CandidateOf(*cell, subject)) {
        err << NotOffered(*cell, subject) << '\n';
        return 1;
    }
    if (!ChangesSomething(doc, *cell, subject, range)) {
        err << "已经都是 " << subject << ", 没有改变\n";
        return 1;
    }
    if (!doc.PlaceFixedLesson(*cell, subject, range))
        return 1;
    return Written(doc);
}

}  // namespace cli
