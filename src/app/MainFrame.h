#pragma once

#include <functional>
#include <map>
#include <memory>

#include <QMainWindow>
#include <QMessageBox>

#include "CommandId.h"
#include "ExportProgress.h"
#include "Messages.h"
#include "TimetableObserver.h"

class CSkedDoc;
class CSkedView;
class CProgressStatusBar;
class CTimetablePrinting;
class CImportWarningsDialog;
class CUnplacedLessonsWindow;
class CQualityWindow;
class CCoverWindow;
class CStartPage;
class QStackedWidget;
class QComboBox;
class QMenu;
class CFindField;
class QPushButton;
class QShortcut;
class CCompletionRun;
struct CompletionOutcome;
class QSettings;
class QToolBar;

// The main window: menu bar, tool bar, the grade selector "选择年级", the
// status bar with the progress of automatic scheduling, and the view.
class CMainFrame : public QMainWindow, public IProgressSink, public ITimetableObserver {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "Lumen学校排课系统 2011";
    static constexpr int kRecentFileCount = 4;
    // Answers the question whether to save before closing; tests replace it.
    using SaveQuestion = std::function<QMessageBox::StandardButton(QWidget* parent)>;
    // Picks the file "另存为" writes; an empty result cancels. Tests replace it.
    using SaveAsChooser = std::function<QString(QWidget* parent)>;
    // Shows the workbook's warnings (modal by default); tests replace it.
    using WarningsRunner = std::function<void(CImportWarningsDialog& dialog)>;

    // The settings keep the recent-file list; they may be null (tests).
    CMainFrame(CSkedDoc& doc, QSettings* settings);
    ~CMainFrame() override;

    // Top left of the screen, as wide as the screen, 30 pixels less high.
    void PlaceOnScreen();
    // After the document is built and the frame shown: the view's windows
    // and the grade selector, then the workbook's warnings (ShowImportWarnings).
    void InitialUpdate();
    // The warnings of the document's last workbook import in one list;
    // nothing for a workbook without mistakes. Called once after each
    // opening of a school (InitialUpdate does it at start-up).
    void ShowImportWarnings();
    void SetWarningsRunner(WarningsRunner runner) { warningsRunner = std::move(runner); }
    // "Lumen学校排课系统 2011", then " - " and the name of the school's
    // folder, " (只读)" when another program writes the school folder, and
    // the modified mark while changes are unsaved.
    void UpdateTitle();
    // The title, the status bar's line saying why the window is read-only
    // (shown once, for as long as it is) and the commands' states, after
    // the school was opened or its writer changed.
    void ShowSchoolState();
    // That line; empty while the window may change the timetable.
    [[nodiscard]] QString ReadOnlyLine() const;

    // Fills the selector with the grades and "全校", selects entry 0 and
    // returns the number of grades; 0 before InitialUpdate.
    int FillGradeSelector();
    [[nodiscard]] QComboBox* GradeSelector();

    void SetProgress(int position) override;
    void StepProgress() override;
    // On the status bar's progress bar until the bar is reset (SetProgress(0)).
    void ShowStage(const std::string& stage) override;
    [[nodiscard]] int ProgressCounter() const { return progressCounter; }

    // A message in the status bar (shown for it if hidden) until the user's
    // next action: a command, a key or a mouse click anywhere in the
    // program. Then the bar is hidden again if it was before.
    void ShowNotice(const QString& text);
    [[nodiscard]] bool NoticeShown() const { return noticeShown; }

    [[nodiscard]] CSkedView* View() const { return view; }
    // Printing, preview, page set-up and PDF export; tests replace its dialogs.
    [[nodiscard]] CTimetablePrinting& Printing() const { return *printing; }
    [[nodiscard]] CProgressStatusBar* ProgressBar() const { return statusBarWidget; }
    [[nodiscard]] QToolBar* ToolBar() const { return toolBar; }
    // The action of a command id (57600 "新建", 32778 "班", …), or null.
    [[nodiscard]] QAction* Action(int command) const;
    [[nodiscard]] QAction* Action(CommandId command) const;
    // Enabled and checked states of every command, from the current state.
    void UpdateCommandStates();
    // Every edit changes what undo and redo would do.
    void TimetableChanged(const TimetableChange& change) override;
    void SetSaveQuestion(SaveQuestion question) { saveQuestion = std::move(question); }
    // The question closing asks while changes are unsaved, not yet shown.
    [[nodiscard]] std::unique_ptr<QMessageBox> MakeSaveQuestion();
    // That question, when changes are unsaved: false when the user cancels
    // or saving fails; the command that asked then does nothing.
    [[nodiscard]] bool AskToSaveFirst();
    void SetSaveAsChooser(SaveAsChooser chooser) { saveAsChooser = std::move(chooser); }
    // Pick the file "导出Excel..." writes and the folder "新建学校..." fills;
    // an empty result cancels. Tests replace them.
    void SetExportChooser(SaveAsChooser chooser) { exportChooser = std::move(chooser); }
    void SetNewSchoolChooser(SaveAsChooser chooser) { newSchoolChooser = std::move(chooser); }
    // Picks the folder "发布网页..." writes; "" cancels. By default the
    // folder dialog, which takes a new folder's name too.
    void SetPublishChooser(SaveAsChooser chooser) { publishChooser = std::move(chooser); }
    // Picks the folder or workbook "打开学校..." opens; "" cancels. Tests replace it.
    void SetOpenSchoolChooser(SaveAsChooser chooser) { openSchoolChooser = std::move(chooser); }
    [[nodiscard]] QStringList RecentFiles() const;
    // The school folders opened last, newest first (at most 4).
    [[nodiscard]] QStringList RecentSchools() const;
    // The school of that folder, or of the folder of that workbook, in this
    // window, for good: whoever calls it asked about unsaved changes first.
    // False, after saying why, when there is no such folder or no workbook
    // in it: the school shown stays.
    bool OpenSchool(const QString& folderOrWorkbook);
    // Start-up without a folder: the school opened last (the first of the
    // recent schools) when its folder still has a workbook, else the start page.
    void StartWithoutFolder();
    // The start page in place of the timetables, with only the commands
    // that need no school; until a school opens.
    void ShowStartPage();
    [[nodiscard]] bool StartPageShown() const;
    [[nodiscard]] CStartPage* StartPage() const { return startPage; }
    // Where "示例学校" finds the shipped sample and puts its copy; by
    // default beside the program or installed, and the user's documents
    // folder. Tests point them at scratch folders.
    void SetSampleSchoolPlaces(const QStringList& candidates, const QString& documentsFolder);
    // "未排课程" of the grade (-1: every grade); made on first use.
    void ShowUnplacedLessons(int scope);
    [[nodiscard]] CUnplacedLessonsWindow* UnplacedWindow() const { return unplacedWindow; }
    // "排课质量" of the grade (-1: every grade); made on first use.
    void ShowQuality(int scope);
    [[nodiscard]] CQualityWindow* QualityWindow() const { return qualityWindow; }
    // "调代课"; made on first use.
    void ShowCovers();
    [[nodiscard]] CCoverWindow* CoverWindow() const { return coverWindow; }
    // The search field of "查找" (Ctrl+F), hidden until asked for.
    [[nodiscard]] CFindField* FindField() const { return findField; }
    // Goes to the class (class and whole-school modes) or the teacher
    // (teacher mode) the text names, whole or in part; false, with a
    // notice, when there is none.
    bool FindAndGo(const QString& text);
    // The status bar's 取消 while "完成排课" runs.
    [[nodiscard]] QPushButton* CancelButton() const { return cancelButton; }
    [[nodiscard]] bool CompletionRunning() const { return completion != nullptr; }
    // Runs on the search's thread before each "完成排课" search, told whether it was
    // cancelled; tests hold the search there.
    using CompletionGate = std::function<void(const std::function<bool()>& cancelled)>;
    void SetCompletionGate(CompletionGate gate) { completionGate = std::move(gate); }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateActions();
    void UpdateUndoCommands();
    QAction* AddCommand(CommandId command, const QString& text, const std::function<void()>& handler);
    void CreateMenus();
    void CreateToolBars();
    void CreateStatusBar();
    void UpdateEditCommands();
    void CreateKeyboardCommands();
    void AddViewModeEntries();
    void CreateFindField();
    void OnFind();
    bool GoToClass(int grade, int classIndex);
    bool GoToTeacher(const std::string& name);
    void HideToolTipsOf(const QList<CommandId>& commands);
    void FillRecentFileMenu();
    [[nodiscard]] QStringList RecentList(const char* key) const;
    bool PutFirstInRecentList(const char* key, const QString& entry);
    void FillRecentSchoolMenu();
    void AddRecentSchool(const QString& folder);
    void OnOpenSchool();
    void OpenRecentSchool(const QString& folder);
    void OnSampleSchool();
    void CreateStartPage();
    [[nodiscard]] QString ChooserStart() const;
    void DisableSchoolCommands();
    void LeaveStartPage();
    // Whatever follows the opening of a school, at start-up and from the
    // menu alike: its state in the title and status bar, the recent list.
    void AfterSchoolOpened();
    void AddRecentFile(const QString& path);
    void OpenRecentFile(const QString& path);

    void OnNew();
    void OnOpen();
    void OnSave();
    void OnSaveAs();
    void OnAbout();
    void OnExportExcel();
    void OnNewSchool();
    void OnPublishSite();
    void OnAutoPkFlag();
    void OnAutoSchedule();
    void ShowOutcome(const QString& notice);
    void CreateCompletionControls();
    void OnCompleteTimetable();
    [[nodiscard]] int CompletionScope() const;
    void OnCompletionFinished();
    void EndCompletion(const CCompletionRun& run);
    void StopCompletion();
    void SetCompletionRunning(bool running);
    [[nodiscard]] QString CompletionNotice(int scope, const CompletionOutcome& outcome) const;
    void DismissNotice();
    void AfterCommand();

    CSkedDoc& doc;
    QSettings* settings;
    CSkedView* view = nullptr;
    QStackedWidget* pages = nullptr;  // the view, or the start page while no school is open
    CStartPage* startPage = nullptr;
    QStringList sampleCandidates;
    QString documentsFolder;
    std::unique_ptr<CTimetablePrinting> printing;
    QToolBar* toolBar = nullptr;
    QToolBar* dialogBar = nullptr;
    QComboBox* gradeSelector = nullptr;
    CFindField* findField = nullptr;
    QAction* findFieldAction = nullptr;  // shows and hides the field in its tool bar
    class QMenu* showMenu = nullptr;      // "查看(&V)"
    CExportProgress exportProgress{*this};
    CProgressStatusBar* statusBarWidget = nullptr;
    class QLabel* readOnlyLine = nullptr;
    QMenu* fileMenu = nullptr;
    QAction* recentAnchor = nullptr;  // the separator under the recent files
    QList<QAction*> recentActions;
    QMenu* recentSchoolMenu = nullptr;
    std::map<int, QAction*> actions;
    int progressCounter = 0;
    bool noticeShown = false;
    bool gradesShown = false;  // the selector lists the school's grades: InitialUpdate was called
    bool hideBarAfterNotice = false;
    SaveQuestion saveQuestion;
    SaveAsChooser saveAsChooser;
    SaveAsChooser exportChooser;
    SaveAsChooser newSchoolChooser;
    SaveAsChooser publishChooser;
    WarningsRunner warningsRunner;
    SaveAsChooser openSchoolChooser;
    CUnplacedLessonsWindow* unplacedWindow = nullptr;
    CQualityWindow* qualityWindow = nullptr;
    CCoverWindow* coverWindow = nullptr;
    QPushButton* cancelButton = nullptr;
    QShortcut* escapeShortcut = nullptr;
    QList<QAction*> enabledBeforeCompletion;
    QList<QAction*> enabledWithSchool;  // put aside while the start page shows
    // The search of "完成排课" while it runs.
    std::unique_ptr<CCompletionRun> completion;
    int completionScope = -1;
    CompletionGate completionGate;
};
