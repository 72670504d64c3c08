// The lists of "调代课", filled from the document as it is now.

#include <algorithm>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QStandardItemModel>

#include "CoverDay.h"
#include "CoverTexts.h"
#include "CoverWindow.h"
#include "SkedDoc.h"

using namespace sked::cover_texts;

namespace {

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

// Worked example: one day with no rows gives "<teacher> <day> 全天". A span with two rows and a note
// gives "<teacher> <from> 至 <to> 第<label>,<label>节 (<note>)".
std::string AbsenceText(const CSchool& school, const CTermCalendar& calendar, const Absence& absence)
{
    std::string text = absence.teacher + " " + calendar.DayName(absence.from);
    if (absence.to != absence.from)
        text += " 至 " + calendar.DayName(absence.to);
    if (absence.rows.empty()) {
        text += " 全天";
    } else {
        text += " 第";
        for (size_t i = 0; i < absence.rows.size(); ++i)
            text += (i > 0 ? "," : "") + RowLabel(school, absence.rows[i]);
        text += "节";
    }
    return absence.note.empty() ? text : text + " (" + absence.note + ")";
}

// "第3节" of a time on the day shown; the whole time for a slot on another day.
std::string TimeOnDay(const CSchool& school, const CTermCalendar& calendar, const TermSlot& at, TermDay day)
{
    const std::string time = TimeText(school, calendar, at);
    const std::string dayName = calendar.DayName(at.day);
    // Assumes TimeText starts with the day name and one separator, and strips both for a slot on
    // the day shown; the size check keeps substr in range.
    return at.day == day && time.size() > dayName.size() ? time.substr(dayName.size() + 1) : time;
}

}  // namespace

void CCoverWindow::FillWeeks()
{
    const CTermCalendar calendar = doc.Calendar();
    const int weeks = WeeksOffered();
    // Labels are rebuilt only when the week count changes, not on every refresh. Each label takes
    // the date of the first weekday of that week that has one.
    if (weekChooser->count() != weeks) {
        weekChooser->clear();
        for (int week = 1; week <= weeks; ++week) {
            QString text = QStringLiteral("第%1周").arg(week);
            for (int d = 0; d < doc.School().daysPerWeek; ++d)
                if (const std::optional<CivilDate> date = calendar.DateOf({week, d})) {
                    text += QStringLiteral(" (%1月%2日起)").arg(date->month).arg(date->day);
                    break;
                }
            weekChooser->addItem(text);
        }
    }
    // With zero weeks the clamp still leaves week 1.
    day.week = std::clamp(day.week, 1, std::max(1, weeks));
    weekChooser->setCurrentIndex(day.week - 1);
}

void CCoverWindow::FillDays()
{
    const CTermCalendar calendar = doc.Calendar();
    const int days = std::max(1, doc.School().daysPerWeek);
    day.day = std::clamp(day.day, 0, days - 1);
    // Rebuilt on each refresh, because the per-day counts of changes follow the record.
    dayChooser->clear();
    // A QComboBox's default model is a QStandardItemModel, which is what lets an item be disabled.
    auto* model = static_cast<QStandardItemModel*>(dayChooser->model());
    for (int d = 0; d < days; ++d) {
        const TermDay each{day.week, d};
        const size_t changes = CCoverDay(doc.School(), doc.Covers(), each).Changes().size();
        QString text = Text(calendar.DayName(each));
        if (changes > 0)
            text += QStringLiteral("  (调代课 %1)").arg(changes);
        dayChooser->addItem(text);
        // A day of the first or last week outside the term: nothing happens on it.
        if (calendar.HasDates() && !calendar.DateOf(each))
            model->item(d)->setEnabled(false);
    }
    dayChooser->setCurrentIndex(day.day);
}

void CCoverWindow::FillAbsences()
{
    const CTermCalendar calendar = doc.Calendar();
    const std::vector<Absence>& absences = doc.Covers().Absences();
    // An absence no longer in the record is dropped; the one entered last is then shown by
    // default.
    if (absenceShown && std::find(absences.begin(), absences.end(), *absenceShown) == absences.end())
        absenceShown.reset();
    if (!absenceShown && !absences.empty())
        absenceShown = absences.back();  // the one entered last
    absenceList->clear();
    for (const Absence& absence : absences)
        absenceList->addItem(Text(AbsenceText(doc.School(), calendar, absence)));
    const auto shown = absenceShown ? std::find(absences.begin(), absences.end(), *absenceShown) : absences.end();
    // Row -1 clears the choice when there are no absences.
    absenceList->setCurrentRow(shown == absences.end() ? -1 : static_cast<int>(shown - absences.begin()));
}

void CCoverWindow::FillLessons()
{
    const CTermCalendar calendar = doc.Calendar();
    const CSchool& school = doc.School();
    lessons = absenceShown ? CCoverAdvisor(school, doc.Covers(), calendar).LessonsOf(*absenceShown)
                           : std::vector<AbsentLesson>();
    const auto shown = std::find_if(lessons.begin(), lessons.end(), [this](const AbsentLesson& lesson) {
        return lessonShown && lesson.slot == *lessonShown;
    });
    // A shown lesson that is still listed stays chosen. Otherwise the first uncovered lesson is
    // chosen, then the first lesson, then none.
    if (shown == lessons.end()) {
        const auto open = std::find_if(lessons.begin(), lessons.end(), [](const AbsentLesson& l) { return !l.change; });
        lessonShown = open != lessons.end()       ? std::optional<ClassSlot>(open->slot)
                      : !lessons.empty()          ? std::optional<ClassSlot>(lessons.front().slot)
                                                  : std::nullopt;
    }
    lessonList->clear();
    int current = -1;
    for (const AbsentLesson& lesson : lessons) {
        const std::string outcome = lesson.change ? OutcomeText(school, calendar, *lesson.change) : "未安排";
        auto* item = new QListWidgetItem(Text(SlotText(school, calendar, lesson.slot) + " " + lesson.subject + ": " +
                                              outcome),
                                         lessonList);
        if (!lesson.change)
            item->setForeground(QColor(170, 0, 0));
        if (lessonShown && lesson.slot == *lessonShown)
            current = lessonList->count() - 1;
    }
    lessonList->setCurrentRow(current);
    // Added after the choice is set, so this line is never chosen and sits past lessons.size().
    if (absenceShown && lessons.empty())
        new QListWidgetItem(QStringLiteral("这次请假没有要安排的课"), lessonList);
}

const AbsentLesson* CCoverWindow::ChosenLesson() const
{
    const auto shown = std::find_if(lessons.begin(), lessons.end(), [this](const AbsentLesson& lesson) {
        return lessonShown && lesson.slot == *lessonShown;
    });
    // Points into lessons and is valid only until the next FillLessons.
    return shown == lessons.end() ? nullptr : &*shown;
}

// Offers come in a fixed order: substitutes, then exchanges, then always one self-study change
// last, whenever a lesson is chosen.
void CCoverWindow::FillOffers()
{
    offers.clear();
    offerList->clear();
    chosenLine->clear();
    const AbsentLesson* lesson = ChosenLesson();
    if (!lesson)
        return;
    const CTermCalendar calendar = doc.Calendar();
    const CSchool& school = doc.School();
    const CoverOffers found = CCoverAdvisor(school, doc.Covers(), calendar).Offers(*lesson);
    for (const SubstituteOffer& offer : found.substitutes) {
        QString text = QStringLiteral("代课: ") + Text(offer.teacher);
        const std::string rank = RankWord(offer.rank);
        // An empty rank word leaves just the count inside the parentheses.
        text += QStringLiteral(" (%1本学期已代 %2 节)")
                    .arg(rank.empty() ? QString() : Text(rank) + QStringLiteral(", "))
                    .arg(offer.substitutions);
        offers.push_back({text, CCoverAdvisor::SubstituteChange(*lesson, offer.teacher)});
    }
    for (const ExchangeOffer& offer : found.exchanges) {
        CoverChange change = CCoverAdvisor::ExchangeChange(*lesson, offer);
        offers.push_back({QStringLiteral("调课: ") + Text(OutcomeText(school, calendar, change)), std::move(change)});
    }
    CoverChange selfStudy = CCoverAdvisor::SelfStudyChange(*lesson, found.supervisor);
    offers.push_back({Text(OutcomeText(school, calendar, selfStudy)), std::move(selfStudy)});
    offerList->scrollToTop();  // the best first, whatever was scrolled to for the last lesson
    for (size_t i = 0; i < offers.size(); ++i)
        offerList->addItem((i < 9 ? QStringLiteral("%1. ").arg(i + 1) : QStringLiteral("    ")) + offers[i].text);
    // What the lesson is now; an offer taken replaces it.
    chosenLine->setText(Text(SlotText(school, calendar, lesson->slot) + " " + lesson->subject + " " +
                             lesson->teacher + ": " +
                             (lesson->change ? OutcomeText(school, calendar, *lesson->change) + " (另选一项即替换)"
                                             : std::string("未安排"))));
}

void CCoverWindow::FillDayChanges()
{
    const CTermCalendar calendar = doc.Calendar();
    const CSchool& school = doc.School();
    const CCoverDay today(school, doc.Covers(), day);
    dayChangesBox->setTitle(Text(calendar.DayName(day)) + QStringLiteral(" 的调代课 (按班级)"));
    std::vector<const CoverChange*> changes = today.Changes();
    const auto rowToday = [this](const CoverChange* change) {
        // A change reaches this day either through its lesson or through the slot it swaps with;
        // its row on this day is the one used to sort it.
        return change->lesson.at.day == day ? change->lesson.at.row : change->swapWith.row;
    };
    // Sorted by grade, class and then row today, so each class is contiguous and gets a single
    // heading; stable_sort keeps CCoverDay's order for ties.
    std::stable_sort(changes.begin(), changes.end(), [&](const CoverChange* a, const CoverChange* b) {
        return std::tuple(a->lesson.grade, a->lesson.classIndex, rowToday(a)) <
               std::tuple(b->lesson.grade, b->lesson.classIndex, rowToday(b));
    });
    dayChangeList.clear();
    dayChanges->clear();
    const CClassTable* classShown = nullptr;
    for (const CoverChange* change : changes) {
        const CClassTable* table = school.ClassTable(change->lesson.grade, change->lesson.classIndex);
        if (table != classShown) {
            classShown = table;
            auto* heading = new QListWidgetItem(Text(table ? table->ClassName() : "?"), dayChanges);
            QFont bold = heading->font();
            bold.setBold(true);
            heading->setFont(bold);
            heading->setFlags(Qt::ItemIsEnabled);  // a heading, never chosen
            // A blank change is kept for the heading, so that list rows and dayChangeList indices
            // stay aligned.
            dayChangeList.push_back(CoverChange{});
        }
        std::string text = "  " + TimeOnDay(school, calendar, change->lesson.at, day) + " " + change->subject + " " +
                           change->absent + ": " + OutcomeText(school, calendar, *change);
        if (!change->note.empty())
            text += " (" + change->note + ")";
        dayChanges->addItem(Text(text));
        dayChangeList.push_back(*change);
    }
    // dayChangeList stays empty, so removing this line is refused.
    if (changes.empty())
        new QListWidgetItem(QStringLiteral("这一天没有调代课"), dayChanges);
}
