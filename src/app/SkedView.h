#pragma once

#include <functional>
#include <string>

#include <QAbstractScrollArea>

#include "TimetableObserver.h"
#include "ViewArea.h"
#include "ViewMode.h"
#include "ViewState.h"

class CSkedDoc;
class CClassTableTiaoKe;
class COneAllTable;
class CTeacherClassTable;
class COptionHelp;

// The main window's client: a scrolling view hosting the three timetable
// windows (class, teacher, whole school), exactly one of them visible as its
// state's mode says; the state is the windows' shared one. It carries out the commands on the timetables
// and passes keys on to the visible window.
class CSkedView : public QAbstractScrollArea, public IViewArea, public ITimetableObserver {
    Q_OBJECT
public:
    // Picks the data file to open; an empty result cancels. Tests replace it.
    using FileChooser = std::function<QString(QWidget* parent)>;
    // Shows the help dialog modally and returns its result. Tests replace
    // it, so no modal loop waits for a user.
    using HelpRunner = std::function<int(COptionHelp& dialog)>;

    CSkedView(CSkedDoc& doc, QWidget* parent);
    ~CSkedView() override;

    // Once, when the frame first shows the view: creates the windows.
    void InitialUpdate();
    [[nodiscard]] bool IsInitialised() const { return classWindow != nullptr; }
    // Before the document opens another school: the windows, which point
    // into the school shown, go; the next InitialUpdate makes them anew
    // for the new school, in the class timetable mode.
    void ForgetSchool();

    // Commands.
    void EnterMode(sked::ViewMode mode);
    // Schedules the grade the class window shows; that grade, -1 before
    // the windows exist.
    int AutoScheduleCurrentGrade();
    void LockPlacedLessons();
    void UnlockAllLessons();
    void ToggleTeacherMiniTable();
    void NewTimetable();
    // "操作提示": the tips of the current view mode; "使用帮助": the usage
    // page, whatever the mode.
    void ShowOperationTips();
    void ShowHelp();
    // "打开": false when nothing was opened (cancelled, unreadable, or a
    // file for another school); the path opened goes to *opened.
    bool OpenDataFile(QString* opened = nullptr);
    // Opens that file as "打开" does after its dialog.
    bool OpenDataFileAt(const QString& path);
    void GradeChanged(int selection);
    void Refresh();
    void TimetableChanged(const TimetableChange& change) override;

    void SetFileChooser(FileChooser chooser) { fileChooser = std::move(chooser); }
    void SetHelpRunner(HelpRunner runner) { helpRunner = std::move(runner); }

    [[nodiscard]] QRect VisibleArea() const override;
    [[nodiscard]] QRect ClientRectOnScreen() const override;
    void ShowArea(const QRect& area) override;

    // What is shown and picked: the mode, the grade chosen, the chosen,
    // dragged and target cells and the mini-table switch.
    [[nodiscard]] const ViewState& State() const { return state; }
    [[nodiscard]] ViewState& State() { return state; }
    [[nodiscard]] CClassTableTiaoKe* ClassWindow() const { return classWindow; }
    [[nodiscard]] COneAllTable* WholeSchoolWindow() const { return wholeSchoolWindow; }
    [[nodiscard]] CTeacherClassTable* TeacherWindow() const { return teacherWindow; }
    [[nodiscard]] QWidget* ModeWindow() const;

protected:
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetScrollArea(QSize total, QSize page, QSize line);
    void SetScrollAreaOfMode(sked::ViewMode mode);
    void PlaceWindows();
    void ResizeWindows();
    [[nodiscard]] QSize ClassWindowSize() const;
    [[nodiscard]] QSize TeacherWindowSize() const;
    void RunHelpDialog(std::string_view mode);

    CSkedDoc& doc;
    ViewState state;
    CClassTableTiaoKe* classWindow = nullptr;
    COneAllTable* wholeSchoolWindow = nullptr;
    CTeacherClassTable* teacherWindow = nullptr;
    FileChooser fileChooser;
    HelpRunner helpRunner;
};
