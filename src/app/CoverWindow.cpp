/*
 * Shows the absences, the absent lessons, the ways each lesson may be covered and one day's
 * changes, all read from the document. Which day, absence and lesson are chosen lives in day,
 * absenceShown and lessonShown. Every choice sets one of them and calls Refresh, which refills
 * every list while filling is set, so the lists' own change signals are not taken as choices. The
 * window registers with the document when built and unregisters when destroyed, and refreshes on
 * each timetable change while visible. Key presses on the four lists reach eventFilter: the digits
 * 1-9 take an offer and Delete removes the chosen entry.
 */
#include "CoverWindow.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "SkedDoc.h"

namespace {

// Gives the box a vertical layout, which Button and the callers' layout()->addWidget calls rely
// on.
QGroupBox* Box(const QString& title, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    new QVBoxLayout(box);
    return box;
}

// The box must already have a layout, as Box gives it; the button is appended below whatever was
// added before.
QPushButton* Button(const QString& text, QWidget* box)
{
    auto* button = new QPushButton(text, box);
    box->layout()->addWidget(button);
    return button;
}

}  // namespace

// The Make*Part calls must run before the loop over the four lists further down, which
// dereferences the list pointers they create.
CCoverWindow::CCoverWindow(CSkedDoc& document, QWidget* parent, const QList<QAction*>& shared)
    : QDialog(parent), doc(document)
{
    setWindowTitle(QStringLiteral("调代课"));
    setModal(false);
    resize(1180, 640);
    QLayout* days = MakeDayPart();
    auto* parts = new QHBoxLayout();
    parts->addWidget(MakeAbsencePart(), 3);
    parts->addWidget(MakeLessonPart(), 4);
    parts->addWidget(MakeDayChangesPart(), 3);

    status = new QLabel(this);
    status->setObjectName(QStringLiteral("coverStatus"));
    status->setWordWrap(true);
    status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    readOnlyLine = new QLabel(this);
    readOnlyLine->setWordWrap(true);
    readOnlyLine->hide();
    auto* buttons = new QHBoxLayout();
    for (QAction* action : shared) {
        addAction(action);  // its shortcut works in this window too
        auto* button = new QToolButton(this);
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    // Not auto-default, so Enter pressed in a field of the dialog does not fall through to closing
    // it.
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(days);
    layout->addLayout(parts, 1);
    layout->addWidget(status);
    layout->addWidget(readOnlyLine);
    layout->addLayout(buttons);
    // All four lists exist by now; each one's key presses are routed through eventFilter.
    for (QListWidget* list : {lessonList, offerList, absenceList, dayChanges}) {
        list->installEventFilter(this);
        // A line reads whole in a narrow window: it wraps rather than scrolls sideways.
        list->setWordWrap(true);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setResizeMode(QListView::Adjust);
    }
    // Registered last, once status and every list exist, because TimetableChanged reads them.
    doc.AddObserver(this);
}

CCoverWindow::~CCoverWindow()
{
    // Unregistered so the document does not call into a destroyed window.
    doc.RemoveObserver(this);
}

QLayout* CCoverWindow::MakeDayPart()
{
    auto* row = new QHBoxLayout();
    row->addWidget(new QLabel(QStringLiteral("日期"), this));
    weekChooser = new QComboBox(this);
    weekChooser->setObjectName(QStringLiteral("weekChooser"));
    dayChooser = new QComboBox(this);
    dayChooser->setObjectName(QStringLiteral("dayChooser"));
    dayChooser->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    row->addWidget(weekChooser);
    row->addWidget(dayChooser);
    row->addStretch(1);
    // A new week starts at its first weekday; the index is 0-based and the week 1-based, so index
    // 2 gives week 3.
    connect(weekChooser, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Refresh's clear and setCurrentIndex emit this signal too; the filling guard stops that
        // from recursing, and a cleared combo reports index -1.
        if (filling || index < 0)
            return;
        day = TermDay{index + 1, 0};
        Refresh();
    });
    connect(dayChooser, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (filling || index < 0)
            return;
        // FillDays adds one item per weekday from 0, so the index is the weekday.
        day.day = index;
        Refresh();
    });
    return row;
}

QWidget* CCoverWindow::MakeAbsencePart()
{
    QGroupBox* box = Box(QStringLiteral("请假"), this);
    absenceList = new QListWidget(box);
    absenceList->setObjectName(QStringLiteral("absenceList"));
    box->layout()->addWidget(absenceList);
    // The row indexes the document's absences directly because FillAbsences lists them in that
    // order. lessonShown is reset so that FillLessons chooses a lesson of the new absence.
    connect(absenceList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (filling || row < 0)
            return;
        absenceShown = doc.Covers().Absences()[static_cast<size_t>(row)];
        lessonShown.reset();
        Refresh();
    });
    removeAbsenceButton = Button(QStringLiteral("删除选中的请假"), box);
    connect(removeAbsenceButton, &QPushButton::clicked, this, &CCoverWindow::OnRemoveAbsence);

    auto* form = new QFormLayout();
    teacherChooser = new QComboBox(box);
    teacherChooser->setObjectName(QStringLiteral("absentTeacher"));
    // Filled once at construction; Refresh does not refill the teacher list.
    for (const std::string& teacher : doc.School().allTeachers)
        teacherChooser->addItem(QString::fromStdString(teacher));
    dayCount = new QSpinBox(box);
    dayCount->setRange(1, kMaxTermWeeks * 7);
    dayCount->setSuffix(QStringLiteral(" 天 (从选中的日期起)"));
    periodsField = new QLineEdit(box);
    periodsField->setPlaceholderText(QStringLiteral("空: 全天; 或如 1,2,3"));
    noteField = new QLineEdit(box);
    noteField->setPlaceholderText(QStringLiteral("病假、培训、外出…"));
    form->addRow(QStringLiteral("教师"), teacherChooser);
    form->addRow(QStringLiteral("天数"), dayCount);
    form->addRow(QStringLiteral("节次"), periodsField);
    form->addRow(QStringLiteral("备注"), noteField);
    // Box always gives a QVBoxLayout, which this cast relies on.
    static_cast<QVBoxLayout*>(box->layout())->addLayout(form);
    addButton = Button(QStringLiteral("添加请假"), box);
    connect(addButton, &QPushButton::clicked, this, &CCoverWindow::OnAddAbsence);
    return box;
}

QWidget* CCoverWindow::MakeLessonPart()
{
    auto* part = new QWidget(this);
    auto* layout = new QVBoxLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);
    QGroupBox* lessonBox = Box(QStringLiteral("请假教师的课"), part);
    lessonList = new QListWidget(lessonBox);
    lessonList->setObjectName(QStringLiteral("lessonList"));
    lessonBox->layout()->addWidget(lessonList);
    connect(lessonList, &QListWidget::currentRowChanged, this, [this](int row) {
        // FillLessons appends a placeholder row after the lessons when there are none, so rows at
        // or past lessons.size() are ignored.
        if (filling || row < 0 || row >= static_cast<int>(lessons.size()))
            return;  // nothing chosen, or the line saying there is nothing
        lessonShown = lessons[static_cast<size_t>(row)].slot;
        // The day's changes pane follows the chosen lesson's day.
        day = lessonShown->at.day;  // the day's changes beside it
        Refresh();
    });
    removeLessonChangeButton = Button(QStringLiteral("取消这节课的安排"), lessonBox);
    connect(removeLessonChangeButton, &QPushButton::clicked, this, &CCoverWindow::OnRemoveLessonChange);

    QGroupBox* offerBox = Box(QStringLiteral("可以怎样安排 (按数字键 1-9 或双击采用)"), part);
    chosenLine = new QLabel(offerBox);
    chosenLine->setWordWrap(true);
    offerBox->layout()->addWidget(chosenLine);
    offerList = new QListWidget(offerBox);
    offerList->setObjectName(QStringLiteral("offerList"));
    offerBox->layout()->addWidget(offerList);
    connect(offerList, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { TakeOffer(offerList->row(item) + 1); });
    layout->addWidget(lessonBox, 1);
    layout->addWidget(offerBox, 1);
    return part;
}

QWidget* CCoverWindow::MakeDayChangesPart()
{
    // Untitled here; FillDayChanges names the box after the day each time it fills.
    QGroupBox* box = Box(QString(), this);
    dayChangesBox = box;
    dayChanges = new QListWidget(box);
    dayChanges->setObjectName(QStringLiteral("dayChanges"));
    box->layout()->addWidget(dayChanges);
    removeDayChangeButton = Button(QStringLiteral("删除选中的调代课"), box);
    connect(removeDayChangeButton, &QPushButton::clicked, this, &CCoverWindow::OnRemoveDayChange);
    return box;
}

void CCoverWindow::TimetableChanged(const TimetableChange& /*change*/)
{
    // What the last edit here did is no longer the news (an edit of this window says so after
    // the document has told everyone).
    status->clear();
    // A weekly lesson moved changes whose lessons these are, as much as a change does.
    if (isVisible())
        Refresh();
}

void CCoverWindow::ShowWindow()
{
    const CTermCalendar calendar = doc.Calendar();
    // Jumps to today only when today falls within the term and within the weeks offered; otherwise
    // the last chosen day stays.
    if (const std::optional<TermDay> today = calendar.DayOf(Today()); today && today->week <= WeeksOffered())
        day = *today;
    Refresh();
    show();
    raise();
    activateWindow();
}

bool CCoverWindow::ChooseDay(TermDay chosen)
{
    // Weeks run from 1 to WeeksOffered and weekdays from 0 to daysPerWeek-1, so with a 5-day week
    // the day value 5 is refused.
    if (chosen.week < 1 || chosen.week > WeeksOffered() || chosen.day < 0 || chosen.day >= doc.School().daysPerWeek)
        return false;
    day = chosen;
    Refresh();
    return true;
}

// The term's weeks up to "结束日期"; without it a term's worth, and as far as the record goes.
int CCoverWindow::WeeksOffered() const
{
    // A calendar with a positive week count decides alone.
    int weeks = doc.Calendar().WeekCount();
    if (weeks > 0)
        return weeks;
    // Worked example: with no week count, chosen week 3 and an absence ending in week 23, this
    // gives max(20, 3, 23) = 23, capped at kMaxTermWeeks.
    weeks = std::max(20, day.week);
    for (const Absence& absence : doc.Covers().Absences())
        weeks = std::max(weeks, absence.to.week);
    for (const CoverChange& change : doc.Covers().Changes())
        weeks = std::max({weeks, change.lesson.at.day.week, change.swapWith.day.week});
    return std::min(weeks, kMaxTermWeeks);
}

void CCoverWindow::Refresh()
{
    // The order matters. Weeks come before days because FillDays uses the clamped day.week.
    // Absences, lessons and offers each read the choice the one before it settled.
    filling = true;
    FillWeeks();
    FillDays();
    FillAbsences();
    FillLessons();
    FillOffers();
    FillDayChanges();
    filling = false;
    // Called after filling is cleared; it only enables or disables buttons and sets the read-only
    // line.
    ShowEditable();
}

bool CCoverWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A window put aside (while "完成排课" searches) takes no key, even one sent straight to a list.
    if (event->type() != QEvent::KeyPress || !isEnabled())
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad modifier is masked off, so the digits on the number pad count as plain keys too.
    const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && key->key() >= Qt::Key_1 && key->key() <= Qt::Key_9 &&
        (watched == lessonList || watched == offerList)) {
        // Qt::Key_1 to Qt::Key_9 are consecutive codes, so subtracting Qt::Key_0 gives the offer
        // numbers 1-9.
        TakeOffer(key->key() - Qt::Key_0);
        return true;
    }
    if (plain && key->key() == Qt::Key_Delete) {
        if (watched == absenceList)
            OnRemoveAbsence();
        else if (watched == lessonList)
            OnRemoveLessonChange();
        else if (watched == dayChanges)
            OnRemoveDayChange();
        // Delete is consumed on every list except the offer list, which has nothing to remove, so
        // there the key goes on as usual.
        return watched != offerList;
    }
    return QDialog::eventFilter(watched, event);
}

namespace {

// Returns every row, including class headings and the placeholder lines.
QStringList ItemTexts(const QListWidget& list)
{
    QStringList lines;
    for (int i = 0; i < list.count(); ++i)
        lines << list.item(i)->text();
    return lines;
}

}  // namespace

QStringList CCoverWindow::AbsenceLines() const
{
    return ItemTexts(*absenceList);
}

QStringList CCoverWindow::LessonLines() const
{
    return ItemTexts(*lessonList);
}

QStringList CCoverWindow::OfferLines() const
{
    return ItemTexts(*offerList);
}

QStringList CCoverWindow::DayLines() const
{
    return ItemTexts(*dayChanges);
}

QString CCoverWindow::ChosenLessonLine() const
{
    return chosenLine->text();
}

QString CCoverWindow::StatusLine() const
{
    return status->text();
}
