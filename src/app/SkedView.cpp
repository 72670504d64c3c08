#include "SkedView.h"

#include <algorithm>

#include <QFileDialog>
#include <QKeyEvent>
#include <QScrollBar>

#include "ClassTableLayout.h"
#include "ClassTableTiaoKe.h"
#include "ClassWindowCursor.h"
#include "OneAllTable.h"
#include "OptionHelp.h"
#include "SkedDoc.h"
#include "TeacherClassTable.h"

namespace {
constexpr sked::ViewMode kClassMode = sked::ViewMode::Class;
constexpr sked::ViewMode kTeacherMode = sked::ViewMode::TeacherPersonal;
constexpr sked::ViewMode kWholeSchoolMode = sked::ViewMode::WholeSchool;
}  // namespace

CSkedView::CSkedView(CSkedDoc& document, QWidget* parent) : QAbstractScrollArea(parent), doc(document)
{
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    doc.AddObserver(this);
}

CSkedView::~CSkedView()
{
    doc.RemoveObserver(this);
}

void CSkedView::InitialUpdate()
{
    if (classWindow)
        return;
    const int w = viewport()->width();
    classWindow = new CClassTableTiaoKe(doc, *this, state, viewport());
    wholeSchoolWindow = new COneAllTable(doc.School(), *this, viewport());
    teacherWindow = new CTeacherClassTable(doc, state, viewport());
    classWindow->setGeometry(QRect(QPoint(0, 0), ClassWindowSize()));
    wholeSchoolWindow->setGeometry(QRect(QPoint(0, 0), wholeSchoolWindow->WindowSize(w)));
    teacherWindow->setGeometry(QRect(QPoint(0, 0), TeacherWindowSize()));
    // A click on a window gives the view the keyboard, which passes keys on.
    for (QWidget* window : {static_cast<QWidget*>(classWindow), static_cast<QWidget*>(wholeSchoolWindow),
                            static_cast<QWidget*>(teacherWindow)}) {
        window->setFocusPolicy(Qt::ClickFocus);
        window->setFocusProxy(this);
    }
    wholeSchoolWindow->hide();
    teacherWindow->hide();
    classWindow->show();
    SetScrollAreaOfMode(kClassMode);
}

void CSkedView::ForgetSchool()
{
    delete classWindow;
    delete wholeSchoolWindow;
    delete teacherWindow;
    classWindow = nullptr;
    wholeSchoolWindow = nullptr;
    teacherWindow = nullptr;
    // The next school opens on its first grade's class timetables, nothing
    // of this one chosen; the mini-table switch stays as the user set it.
    const bool miniTable = state.showTeacherMiniTable;
    state = ViewState{};
    state.showTeacherMiniTable = miniTable;
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

QWidget* CSkedView::ModeWindow() const
{
    if (state.mode == kTeacherMode)
        return teacherWindow;
    if (state.mode == kWholeSchoolMode)
        return wholeSchoolWindow;
    return classWindow;
}

// ---- modes ----

void CSkedView::EnterMode(sked::ViewMode mode)
{
    if (!classWindow)
        return;
    // Each mode's window is shown from its top left corner: a place
    // scrolled to in one window means nothing in another.
    if (mode != state.mode) {
        horizontalScrollBar()->setValue(0);
        verticalScrollBar()->setValue(0);
    }
    SetScrollAreaOfMode(mode);
    if (mode == kClassMode) {
        classWindow->RefreshBackground();
        classWindow->show();
    } else if (mode == kTeacherMode) {
        teacherWindow->Refresh();
        teacherWindow->show();
    } else if (mode == kWholeSchoolMode) {
        wholeSchoolWindow->RedrawImage();
        wholeSchoolWindow->show();
    }
    if (mode != kClassMode) {
        classWindow->hide();
        classWindow->ReleaseImages();
    }
    if (mode != kTeacherMode) {
        teacherWindow->hide();
        teacherWindow->ReleaseImage();
    }
    if (mode != kWholeSchoolMode) {
        wholeSchoolWindow->hide();
        wholeSchoolWindow->ReleaseImages();
    }
    state.mode = mode;
}

void CSkedView::SetScrollAreaOfMode(sked::ViewMode mode)
{
    const int w = viewport()->width();
    const int h = viewport()->height();
    if (mode == kTeacherMode)
        SetScrollArea(teacherWindow->MinimumSize().expandedTo({w, h}), {w / 10, h / 10}, {w / 100, h / 100});
    else if (mode == kWholeSchoolMode)
        SetScrollArea(wholeSchoolWindow->ScrollSize(), {w / 2, h / 2}, {w / 16, h / 16});
    else
        SetScrollArea({class_window_layout::WidestGradeRow(doc.School()), classWindow->height()}, {w / 2, h / 2},
                      {w / 16, h / 16});
}

void CSkedView::SetScrollArea(QSize total, QSize page, QSize line)
{
    const QSize client = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, total.width() - client.width()));
    verticalScrollBar()->setRange(0, std::max(0, total.height() - client.height()));
    horizontalScrollBar()->setPageStep(std::max(1, page.width()));
    verticalScrollBar()->setPageStep(std::max(1, page.height()));
    horizontalScrollBar()->setSingleStep(std::max(1, line.width()));
    verticalScrollBar()->setSingleStep(std::max(1, line.height()));
    PlaceWindows();
}

void CSkedView::scrollContentsBy(int /*dx*/, int /*dy*/)
{
    PlaceWindows();
}

void CSkedView::PlaceWindows()
{
    const QPoint origin(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    for (QWidget* window : {static_cast<QWidget*>(classWindow), static_cast<QWidget*>(wholeSchoolWindow),
                            static_cast<QWidget*>(teacherWindow)})
        if (window)
            window->move(origin);
}

void CSkedView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (!classWindow)
        return;
    ResizeWindows();
    SetScrollAreaOfMode(state.mode);
}

// The windows follow the height of the view, so that the class window's
// tabs and options stay above its bottom edge.
void CSkedView::ResizeWindows()
{
    const int w = viewport()->width();
    classWindow->resize(ClassWindowSize());
    wholeSchoolWindow->resize(wholeSchoolWindow->WindowSize(w));
    teacherWindow->resize(TeacherWindowSize());
}

// The view's client and a little more, but never less than shows the
// teacher's table right of the tree and the tables under it: a small
// window scrolls to them.
QSize CSkedView::TeacherWindowSize() const
{
    return QSize(viewport()->width() + 15, viewport()->height()).expandedTo(teacherWindow->MinimumSize());
}

// A school narrower than the view still gets its background to the edge; a
// view lower than the tables, tabs and options scrolls down to them.
QSize CSkedView::ClassWindowSize() const
{
    return {std::max(class_window_layout::WidestGradeRow(doc.School()), viewport()->width()),
            std::max(classWindow->Canvas().MinimumHeight(), viewport()->height())};
}

QRect CSkedView::VisibleArea() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value(), viewport()->width(),
            viewport()->height()};
}

QRect CSkedView::ClientRectOnScreen() const
{
    return {viewport()->mapToGlobal(QPoint(0, 0)), viewport()->size()};
}

// Scrolls as little as brings the area into sight; an area larger than
// the view shows its top left part.
void CSkedView::ShowArea(const QRect& area)
{
    const auto fit = [](QScrollBar* bar, int first, int last, int seen) {
        int value = bar->value();
        if (last >= value + seen)
            value = last - seen + 1;
        if (first < value)
            value = first;
        bar->setValue(value);
    };
    fit(horizontalScrollBar(), area.left(), area.right(), viewport()->width());
    fit(verticalScrollBar(), area.top(), area.bottom(), viewport()->height());
}

// ---- commands on the timetables ----

void CSkedView::Refresh()
{
    if (!classWindow)
        return;
    teacherWindow->Refresh();
    classWindow->RefreshBackground();
    wholeSchoolWindow->RedrawImage();
    ModeWindow()->update();
}

// Every edit of the timetable comes here from the document: the class
// window draws again the tables that changed; the other windows, which
// draw everything when they are shown, only when they are in sight. Each
// repaints what it drew.
void CSkedView::TimetableChanged(const TimetableChange& change)
{
    if (change.replaced)
        state.ForgetChoice();
    if (!classWindow)
        return;
    classWindow->TimetableChanged(change);
    if (teacherWindow->isVisible())
        teacherWindow->Refresh();
    if (wholeSchoolWindow->isVisible())
        wholeSchoolWindow->RedrawImage();
}

int CSkedView::AutoScheduleCurrentGrade()
{
    if (!classWindow)
        return -1;
    const int grade = classWindow->CurrentGrade();
    doc.ScheduleGrade(grade);
    return grade;
}

void CSkedView::LockPlacedLessons()
{
    doc.LockAllLessons(true);
}

void CSkedView::UnlockAllLessons()
{
    doc.LockAllLessons(false);
}

void CSkedView::ToggleTeacherMiniTable()
{
    state.showTeacherMiniTable = !state.showTeacherMiniTable;
}

void CSkedView::NewTimetable()
{
    doc.NewTimetable();
}

void CSkedView::ShowOperationTips()
{
    RunHelpDialog(sked::ViewModeName(state.mode));
}

void CSkedView::ShowHelp()
{
    RunHelpDialog(COptionHelp::kHelpMode);
}

// A new dialog each time: nothing of it outlives its showing.
void CSkedView::RunHelpDialog(std::string_view mode)
{
    COptionHelp dialog(this);
    dialog.SetMode(mode);
    if (helpRunner)
        helpRunner(dialog);
    else
        dialog.exec();
}

bool CSkedView::OpenDataFile(QString* opened)
{
    const QString path = fileChooser ? fileChooser(this)
                                     : QFileDialog::getOpenFileName(this, QStringLiteral("打开"),
                                                                    QString::fromStdString(doc.ProgramFolder()),
                                                                    QStringLiteral("排课数据文件 (*.txt)"));
    if (path.isEmpty())
        return false;
    const bool read = OpenDataFileAt(path);
    if (read && opened)
        *opened = path;
    return read;
}

bool CSkedView::OpenDataFileAt(const QString& path)
{
    // The document says why a file could not be opened.
    return doc.OpenDataFile(path.toStdString()) == DataFileStatus::Read;
}

void CSkedView::GradeChanged(int selection)
{
    if (!classWindow)
        return;
    state.currentGrade = selection;
    if (selection < doc.School().gradeCount && selection != classWindow->CurrentGrade())
        classWindow->SelectGrade(selection);
    if (selection >= doc.School().gradeCount)
        classWindow->SelectGrade(classWindow->CurrentGrade());  // now with grade tabs
    teacherWindow->SetGrade(selection);
    wholeSchoolWindow->SetGrade(selection);
    // The whole-school table holds only the classes chosen: no blank page
    // below one grade.
    wholeSchoolWindow->resize(wholeSchoolWindow->WindowSize(viewport()->width()));
    if (state.mode == kWholeSchoolMode)
        SetScrollAreaOfMode(kWholeSchoolMode);
}

// The class window draws its cursor strong while the keyboard is here;
// reached by Tab, it shows the cursor at once, so the keyboard's place is
// seen before the first key.
void CSkedView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    if (!classWindow)
        return;
    const bool tabbed = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (tabbed && state.mode == kClassMode)
        classWindow->ShowCursor();
    classWindow->update();
}

void CSkedView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    if (classWindow)
        classWindow->update();
}

void CSkedView::keyPressEvent(QKeyEvent* event)
{
    if (!classWindow)
        return;
    // In the class window the arrows and page keys move its cell cursor,
    // which scrolls the view as it goes.
    if (state.mode == kClassMode && CClassWindowCursor::IsMoveKey(event->key())) {
        classWindow->KeyDown(event->key());
        return;
    }
    // With Ctrl or Alt a key is a command's (Ctrl+1 enters the class
    // window), never a candidate's, even where its command is disabled.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    default:
        break;
    }
    if (state.mode == kClassMode)
        classWindow->KeyDown(event->key());
    else if (state.mode == kTeacherMode)
        teacherWindow->KeyDown(event->key());
}
