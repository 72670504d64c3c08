// The edits of "调代课": each one a step of the document, undone by Ctrl+Z.

#include <algorithm>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include "CannotPkOnTime.h"
#include "CoverFile.h"
#include "CoverTexts.h"
#include "CoverWindow.h"
#include "SkedDoc.h"

// Only the four edit buttons are disabled. The Delete and digit keys still reach the handlers:
// TakeOffer checks read-only itself, and the removals report whatever result the document returns.
void CCoverWindow::ShowEditable()
{
    const bool writable = !doc.IsReadOnly();
    for (QWidget* part : {static_cast<QWidget*>(addButton), static_cast<QWidget*>(removeAbsenceButton),
                          static_cast<QWidget*>(removeLessonChangeButton), static_cast<QWidget*>(removeDayChangeButton)})
        part->setEnabled(writable);
    readOnlyLine->setText(writable ? QString()
                                   : QString::fromStdString(doc.WorkingFileRefusal()) +
                                         QStringLiteral("；可以查看调代课，修改的命令已停用"));
    readOnlyLine->setVisible(!writable);
}

// Edited is emitted for every outcome, refusals included. Only Done returns true. NotWritten keeps
// the done text and adds a warning.
bool CCoverWindow::Report(EditResult result, const QString& done)
{
    switch (result) {
    case EditResult::Done:
        status->setText(done);
        break;
    case EditResult::ReadOnly:
        status->setText(QString::fromStdString(doc.WorkingFileRefusal()) + QStringLiteral("；没有修改"));
        break;
    case EditResult::NotWritten:
        status->setText(done + QStringLiteral("，但调代课.txt 没有写成 (原因见提示)"));
        break;
    }
    emit Edited();
    return result == EditResult::Done;
}

// The teacher must match a school teacher exactly after trimming. The absence spans from the
// chosen day to the day reached by advancing days-1 term days, so days=1 gives to equal to from.
bool CCoverWindow::AddAbsence(const QString& teacher, int days, const QString& periods, const QString& note)
{
    const CSchool& school = doc.School();
    const std::string name = teacher.trimmed().toStdString();
    if (std::find(school.allTeachers.begin(), school.allTeachers.end(), name) == school.allTeachers.end()) {
        status->setText(QStringLiteral("没有这位教师: ") + teacher);
        return false;
    }
    Absence absence{name, day, day, {}, note.trimmed().toStdString()};
    for (int i = 1; i < days; ++i)
        absence.to = NextTermDay(absence.to, school.daysPerWeek);
    // Empty periods give no rows, which AbsenceText shows as the whole day. One unreadable label
    // refuses the whole absence and shows the reason.
    for (const std::string& label : CCannotPkOnTime::SplitNames(periods.toStdString())) {
        std::string why;
        const std::optional<int> row = coverfile::ReadRow(label, school, why);
        if (!row) {
            status->setText(QString::fromStdString(why));
            return false;
        }
        absence.rows.push_back(*row);
    }
    const std::vector<Absence>& entered = doc.Covers().Absences();
    // An absence equal in every field to one already entered is refused.
    if (std::find(entered.begin(), entered.end(), absence) != entered.end()) {
        status->setText(QStringLiteral("这次请假已经记下了"));
        return false;
    }
    // Set before the document edit, so the next refresh lists the new absence's lessons and
    // chooses its first open one.
    absenceShown = absence;
    lessonShown.reset();
    return Report(doc.AddAbsence(absence), QStringLiteral("已记下请假: ") + QString::fromStdString(name));
}

void CCoverWindow::OnAddAbsence()
{
    if (AddAbsence(teacherChooser->currentText(), dayCount->value(), periodsField->text(), noteField->text())) {
        // Only the note is cleared; teacher, day count and periods stay for the next entry.
        noteField->clear();
        lessonList->setFocus();  // the keys 1-9 take offers from here
    }
}

std::optional<Absence> CCoverWindow::ChosenAbsence() const
{
    // Relies on the list rows being in the same order as the document's absences.
    const int row = absenceList->currentRow();
    const std::vector<Absence>& absences = doc.Covers().Absences();
    if (row < 0 || row >= static_cast<int>(absences.size()))
        return std::nullopt;
    return absences[static_cast<size_t>(row)];
}

void CCoverWindow::OnRemoveAbsence()
{
    const std::optional<Absence> absence = ChosenAbsence();
    if (!absence) {
        status->setText(QStringLiteral("先选中一次请假"));
        return;
    }
    // Its lessons' changes stay: they are the record of what was done, each removed on its own.
    Report(doc.RemoveAbsence(*absence), QStringLiteral("已删除请假: ") + QString::fromStdString(absence->teacher));
}

bool CCoverWindow::TakeOffer(int number)
{
    // Numbers outside 1..offers.size() are refused quietly, without touching the status line.
    if (number < 1 || number > static_cast<int>(offers.size()))
        return false;
    if (doc.IsReadOnly()) {
        Report(EditResult::ReadOnly, QString());
        return false;
    }
    // The change and its text are taken before the document edit.
    const CoverChange change = offers[static_cast<size_t>(number - 1)].change;
    const QString text =
        QStringLiteral("已安排: ") + QString::fromStdString(sked::cover_texts::ChangeText(doc.School(), doc.Calendar(), change));
    // On refusal the chosen lesson stays, so another offer can be tried.
    if (!Report(doc.SetCoverChange(change), text))
        return false;
    ChooseNextOpenLesson();
    return true;
}

// After a lesson is covered the next one still open is chosen, so that a
// day's lessons are covered key after key.
void CCoverWindow::ChooseNextOpenLesson()
{
    // Worked example: lessons A (covered), B (shown, just covered) and C (open) give C; if C were
    // covered and A open, the search wraps round to A.
    const auto shown = std::find_if(lessons.begin(), lessons.end(), [this](const AbsentLesson& lesson) {
        return lessonShown && lesson.slot == *lessonShown;
    });
    const auto open = [](const AbsentLesson& lesson) { return !lesson.change; };
    auto next = std::find_if(shown == lessons.end() ? lessons.begin() : shown, lessons.end(), open);
    if (next == lessons.end())
        next = std::find_if(lessons.begin(), lessons.end(), open);
    if (next == lessons.end()) {
        // Every lesson covered: the last one stays in view.
        status->setText(status->text() + QStringLiteral("；这次请假的课都安排好了"));
        return;
    }
    lessonShown = next->slot;
    // The day follows the newly chosen lesson, so its day's changes show beside it.
    day = next->slot.at.day;
    Refresh();
}

void CCoverWindow::OnRemoveLessonChange()
{
    const AbsentLesson* lesson = ChosenLesson();
    // Only a lesson that already has a change can have it cancelled.
    if (!lesson || !lesson->change) {
        status->setText(QStringLiteral("选中的课还没有安排"));
        return;
    }
    const CoverChange change = *lesson->change;
    Report(doc.RemoveCoverChange(change),
           QStringLiteral("已取消: ") +
               QString::fromStdString(sked::cover_texts::ChangeText(doc.School(), doc.Calendar(), change)));
}

void CCoverWindow::OnRemoveDayChange()
{
    const int row = dayChanges->currentRow();
    // Headings are only enabled, not selectable, and the placeholder row lies past dayChangeList,
    // so choosing either is refused.
    if (row < 0 || row >= static_cast<int>(dayChangeList.size()) ||
        !(dayChanges->item(row)->flags() & Qt::ItemIsSelectable)) {
        status->setText(QStringLiteral("先选中一项调代课"));
        return;
    }
    const CoverChange change = dayChangeList[static_cast<size_t>(row)];
    Report(doc.RemoveCoverChange(change),
           QStringLiteral("已取消: ") +
               QString::fromStdString(sked::cover_texts::ChangeText(doc.School(), doc.Calendar(), change)));
}
