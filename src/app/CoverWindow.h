#pragma once

#include <optional>
#include <vector>

#include <QDialog>
#include <QStringList>

#include "CoverAdvice.h"
#include "CoverRecord.h"
#include "TimetableObserver.h"

class CSkedDoc;
enum class EditResult;
class QComboBox;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSpinBox;

// "调代课": the day-by-day covering of absent teachers' lessons. A day of the
// term is chosen by week and weekday at the top; the absences entered are listed, with
// a way to add one (from the chosen day) and to remove one; the lessons of
// the absence chosen, and for the lesson chosen what may be done with it,
// numbered: a key 1-9 or a double-click takes one. The day's changes are
// listed class by class. Every edit goes through the document, so Ctrl+Z
// undoes it; the window follows the document while it is open.
class CCoverWindow : public QDialog, public ITimetableObserver {
    Q_OBJECT
public:
    // `shared`: the main window's commands that work here too (撤消, 重做).
    CCoverWindow(CSkedDoc& doc, QWidget* parent, const QList<QAction*>& shared);
    ~CCoverWindow() override;

    void TimetableChanged(const TimetableChange& change) override;
    // Works everything out again from the document and shows the window.
    void ShowWindow();

    // The day shown; a day outside the weeks offered is refused.
    bool ChooseDay(TermDay day);
    [[nodiscard]] TermDay ChosenDay() const { return day; }
    // Enters an absence from the chosen day, `days` days long, through the
    // form's fields; false, with the reason in the status line, when refused.
    bool AddAbsence(const QString& teacher, int days, const QString& periods, const QString& note);
    // Takes the offer of the chosen lesson numbered `number` (from 1).
    bool TakeOffer(int number);

    [[nodiscard]] QStringList AbsenceLines() const;
    [[nodiscard]] QStringList LessonLines() const;
    [[nodiscard]] QStringList OfferLines() const;
    [[nodiscard]] QStringList DayLines() const;
    // The lesson whose offers are listed, and what it is now.
    [[nodiscard]] QString ChosenLessonLine() const;
    [[nodiscard]] QString StatusLine() const;
    [[nodiscard]] QListWidget* AbsenceList() const { return absenceList; }
    [[nodiscard]] QListWidget* LessonList() const { return lessonList; }
    [[nodiscard]] QListWidget* OfferList() const { return offerList; }
    [[nodiscard]] QListWidget* DayList() const { return dayChanges; }

signals:
    // An edit was asked for (done or refused): the main window brings its commands up to date.
    void Edited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One thing the chosen lesson may become, in the order offered.
    struct Offer {
        QString text;
        CoverChange change;
    };

    [[nodiscard]] QLayout* MakeDayPart();
    [[nodiscard]] QWidget* MakeAbsencePart();
    [[nodiscard]] QWidget* MakeLessonPart();
    [[nodiscard]] QWidget* MakeDayChangesPart();
    void FillWeeks();
    void FillDays();
    void FillAbsences();
    void FillLessons();
    void FillOffers();
    void FillDayChanges();
    void Refresh();
    void ShowEditable();

    void OnAddAbsence();
    void OnRemoveAbsence();
    void OnRemoveLessonChange();
    void OnRemoveDayChange();
    // Tells what an edit came to; true when done.
    bool Report(EditResult result, const QString& done);
    void ChooseNextOpenLesson();

    [[nodiscard]] int WeeksOffered() const;
    [[nodiscard]] std::optional<Absence> ChosenAbsence() const;
    [[nodiscard]] const AbsentLesson* ChosenLesson() const;

    CSkedDoc& doc;
    TermDay day;
    std::optional<Absence> absenceShown;     // whose lessons are listed
    std::optional<ClassSlot> lessonShown;    // whose offers are listed
    std::vector<AbsentLesson> lessons;       // of absenceShown, for the record as it is now
    std::vector<Offer> offers;               // of lessonShown
    std::vector<CoverChange> dayChangeList;  // the chosen day's, in the order listed
    bool filling = false;                    // lists being refilled: their signals are no choices

    QComboBox* weekChooser = nullptr;
    QComboBox* dayChooser = nullptr;
    QListWidget* absenceList = nullptr;
    QComboBox* teacherChooser = nullptr;
    QSpinBox* dayCount = nullptr;
    QLineEdit* periodsField = nullptr;
    QLineEdit* noteField = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* removeAbsenceButton = nullptr;
    QListWidget* lessonList = nullptr;
    QLabel* chosenLine = nullptr;
    QListWidget* offerList = nullptr;
    QPushButton* removeLessonChangeButton = nullptr;
    QGroupBox* dayChangesBox = nullptr;  // named after the day
    QListWidget* dayChanges = nullptr;
    QPushButton* removeDayChangeButton = nullptr;
    QLabel* status = nullptr;
    QLabel* readOnlyLine = nullptr;
};
