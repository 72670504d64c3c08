// The commands of the main window: its actions, menus, tool bars, the
// recent-file list and the handlers of the frame's own commands.

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QSettings>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include "FindField.h"
#include "GradeLabel.h"
#include "MainFrame.h"
#include "PlacedLessons.h"
#include "ProgressStatusBar.h"
#include "SkedDoc.h"
#include "SkedView.h"
#include "TimetablePrinting.h"
#include "ToolBarPictures.h"

namespace {

// Each recent file has its own key: arg(1) to arg(4) give "Recent File List/File1" to ".../File4",
// and File1 is the newest.
const char* const kRecentFilesKey = "Recent File List/File%1";

// Swallows tool tips, for the buttons whose commands have none.
class NoToolTip : public QObject {
public:
    using QObject::QObject;

protected:
    // Returns true, eating the event, only for tool tips; every other event goes on to QObject's
    // default filter, which lets it through.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return event->type() == QEvent::ToolTip || QObject::eventFilter(watched, event);
    }
};

}  // namespace

// Every command of the window is made here. The action belongs to the frame, carries its id as
// data, and is registered under that id so that Action can find it; a second call with the same id
// replaces the registered action.
QAction* CMainFrame::AddCommand(CommandId command, const QString& text, const std::function<void()>& handler)
{
    auto* action = new QAction(text, this);
    action->setData(static_cast<int>(command));
    if (handler)
        connect(action, &QAction::triggered, this, [this, handler] {
            // The notice is dismissed before the handler runs, so a notice the handler shows
            // itself (OnSave, ShowOutcome) stays until the next action. AfterCommand then
            // refreshes the command states and gives the keyboard back.
            DismissNotice();
            handler();
            AfterCommand();
        });
    else
        action->setEnabled(false);  // no handler anywhere: shown disabled
    actions[static_cast<int>(command)] = action;
    return action;
}

// Returns null for an id never passed to AddCommand. This file dereferences the result at once, so
// each id it names must be added in CreateActions first.
QAction* CMainFrame::Action(int command) const
{
    const auto found = actions.find(command);
    return found == actions.end() ? nullptr : found->second;
}

QAction* CMainFrame::Action(CommandId command) const
{
    return Action(static_cast<int>(command));
}

// The constructor runs this before CreateMenus and CreateToolBars, which look these actions up by
// id. Each action's text, handler and status prompt are set here, and for some the tool tip and
// shortcuts.
void CMainFrame::CreateActions()
{
    // The status prompt reaches the status bar's prompt pane through the frame's event(). Without
    // a tip, QAction shows its own text as the tool tip.
    const auto prompt = [](QAction* action, const char* status, const char* tip = nullptr) {
        action->setStatusTip(QString::fromUtf8(status));
        if (tip)
            action->setToolTip(QString::fromUtf8(tip));
    };
    prompt(AddCommand(CommandId::FileNew, "新建(&N)", [this] { OnNew(); }), "建立新文档", "新建");
    prompt(AddCommand(CommandId::FileOpen, "打开(&O)...", [this] { OnOpen(); }), "打开一个现有文档", "打开");
    prompt(AddCommand(CommandId::FileSave, "保存(&S)", [this] { OnSave(); }), "保存活动文档", "保存");
    AddCommand(CommandId::FileSaveAs, "另存为(&A)...", [this] { OnSaveAs(); });
    prompt(AddCommand(CommandId::NewSchool, "新建学校...", [this] { OnNewSchool(); }),
           "在一个空的或新的文件夹中建立新学校的排课工作簿，并打开这个学校");
    prompt(AddCommand(CommandId::OpenSchool, "打开学校...", [this] { OnOpenSchool(); }),
           "打开另一个学校的文件夹或排课工作簿");
    // Print, Preview, ExportPdf and Setup each return a notice; ShowOutcome shows it only when it
    // is not empty.
    prompt(AddCommand(CommandId::FilePrint, "打印(&P)...", [this] { ShowOutcome(printing->Print()); }), "打印活动文档",
           "打印");
    AddCommand(CommandId::FilePrintPreview, "打印预览(&V)", [this] { ShowOutcome(printing->Preview()); });
    AddCommand(CommandId::ExportPdf, "导出PDF...", [this] { ShowOutcome(printing->ExportPdf()); });
    prompt(AddCommand(CommandId::ExportExcel, "导出Excel...", [this] { OnExportExcel(); }),
           "把班级课表、教师课表和总表导出为 Excel 工作簿 (.xlsx)");
    prompt(AddCommand(CommandId::PublishSite, "发布网页...", [this] { OnPublishSite(); }),
           "把班级课表和教师课表写成网页 (手机可看，可放在学校网站上) 和手机日历文件 (.ics)");
    AddCommand(CommandId::FilePrintSetup, "打印设置(&R)...", [this] { ShowOutcome(printing->Setup()); });
    // With no handler the action starts disabled. It is the "最近文件" placeholder, shown only while
    // the recent-file list is empty.
    AddCommand(CommandId::RecentFile, "最近文件", nullptr);
    // close() runs closeEvent, which stops a running completion and asks about unsaved changes;
    // the window stays open when the user cancels.
    AddCommand(CommandId::Exit, "退出(&X)", [this] { close(); });
    AddCommand(CommandId::Undo, "撤消(&U)", [this] { doc.Undo(); });
    AddCommand(CommandId::Redo, "重做(&R)", [this] { doc.Redo(); });
    AddCommand(CommandId::LockPlacedLessons, "锁定己排课程", [this] { view->LockPlacedLessons(); });
    AddCommand(CommandId::UnlockAllLessons, "解锁所有课程", [this] { view->UnlockAllLessons(); });
    prompt(AddCommand(CommandId::AutoSchedule, "自动排课", [this] { OnAutoSchedule(); }), "自动排当前年级课表");
    prompt(AddCommand(CommandId::CompleteTimetable, "完成排课", [this] { OnCompleteTimetable(); }),
           "排完当前年级(全校: 所有年级)能排的所有课程, 必要时移动未锁定的课", "完成排课");
    prompt(AddCommand(CommandId::UnplacedLessons, "未排课程", [this] { ShowUnplacedLessons(CompletionScope()); }),
           "列出还没排的课程和原因");
    prompt(AddCommand(CommandId::TimetableQuality, "排课质量", [this] { ShowQuality(CompletionScope()); }),
           "列出课表的重复、午间连堂、教学进度和教师空堂, 最差的班级和教师在前");
    prompt(AddCommand(CommandId::CoverLessons, "调代课...", [this] { ShowCovers(); }),
           "记下教师请假, 为请假教师的课安排代课、调课或自习");
    // Both are checkable. Triggering flips the check, and then AfterCommand's UpdateCommandStates
    // sets it again from the bar's real visibility.
    AddCommand(CommandId::ToolBar, "工具栏(&T)", [this] { toolBar->setVisible(toolBar->isHidden()); });
    AddCommand(CommandId::StatusBar, "状态栏(&S)",
               [this] { statusBarWidget->setVisible(statusBarWidget->isHidden()); });
    AddCommand(CommandId::ShowTeacherMiniTable, "显示教师任课小表", [this] { view->ToggleTeacherMiniTable(); });
    AddCommand(CommandId::Help, "使用帮助", [this] { view->ShowHelp(); });
    AddCommand(CommandId::About, "关于 排课系统(&A)...", [this] { OnAbout(); });
    prompt(AddCommand(CommandId::ClassMode, "班", [this] { view->EnterMode(sked::ViewMode::Class); }), "调课");
    prompt(AddCommand(CommandId::TeacherMode, "个", [this] { view->EnterMode(sked::ViewMode::TeacherPersonal); }),
           "教师个人表");
    prompt(AddCommand(CommandId::WholeSchoolMode, "总", [this] { view->EnterMode(sked::ViewMode::WholeSchool); }),
           "总表");
    prompt(AddCommand(CommandId::OperationTips, "操作提示", [this] { view->ShowOperationTips(); }), "操作提示");
    AddCommand(CommandId::AutoPkFlag, "T", [this] { OnAutoPkFlag(); });
    // Copy, cut and paste are taken and ignored; the panes do not exist.
    for (const CommandId command : {CommandId::Copy, CommandId::Cut, CommandId::Paste})
        AddCommand(command, QString(), [] {});
    // With no handler both start disabled, so the F6 and Shift+F6 keys given below trigger
    // nothing.
    AddCommand(CommandId::NextPane, QString(), nullptr);
    AddCommand(CommandId::PreviousPane, QString(), nullptr);

    for (const CommandId command : {CommandId::ToolBar, CommandId::StatusBar, CommandId::ShowTeacherMiniTable})
        Action(command)->setCheckable(true);
    // Ctrl+Z and Alt+Backspace both undo. The copy, cut and paste keys reach actions that only
    // dismiss a notice and refresh the commands.
    const std::map<CommandId, QList<QKeySequence>> keys = {
        {CommandId::FileNew, {QKeySequence(Qt::CTRL | Qt::Key_N)}},
        {CommandId::FileOpen, {QKeySequence(Qt::CTRL | Qt::Key_O)}},
        {CommandId::FileSave, {QKeySequence(Qt::CTRL | Qt::Key_S)}},
        {CommandId::FilePrint, {QKeySequence(Qt::CTRL | Qt::Key_P)}},
        {CommandId::Undo, {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)}},
        {CommandId::Redo, {QKeySequence(Qt::CTRL | Qt::Key_Y)}},
        {CommandId::Cut, {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)}},
        {CommandId::Copy, {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)}},
        {CommandId::Paste, {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)}},
        {CommandId::NextPane, {QKeySequence(Qt::Key_F6)}},
        {CommandId::PreviousPane, {QKeySequence(Qt::SHIFT | Qt::Key_F6)}},
    };
    for (const auto& [command, sequences] : keys) {
        Action(command)->setShortcuts(sequences);
        addAction(Action(command));  // shortcuts work without a menu item
    }
}

// Lays out the menus from the actions made in CreateActions. After the school commands, the file
// menu holds the recent-school submenu, the print and export group, the recent files and 退出.
void CMainFrame::CreateMenus()
{
    fileMenu = menuBar()->addMenu(QStringLiteral("文件(&F)"));
    for (const CommandId command : {CommandId::FileNew, CommandId::FileOpen, CommandId::FileSave,
                                    CommandId::FileSaveAs, CommandId::NewSchool, CommandId::OpenSchool})
        fileMenu->addAction(Action(command));
    // The submenu's own action carries the RecentSchools id but is not registered in the actions
    // map, so DisableSchoolCommands leaves it alone.
    recentSchoolMenu = fileMenu->addMenu(QStringLiteral("最近的学校"));
    recentSchoolMenu->menuAction()->setData(static_cast<int>(CommandId::RecentSchools));
    FillRecentSchoolMenu();
    fileMenu->addSeparator();
    for (const CommandId command :
         {CommandId::FilePrint, CommandId::FilePrintPreview, CommandId::ExportPdf, CommandId::ExportExcel,
          CommandId::PublishSite, CommandId::FilePrintSetup})
        fileMenu->addAction(Action(command));
    fileMenu->addSeparator();
    // Recent-file entries are inserted just above recentAnchor, below this placeholder.
    // FillRecentFileMenu may run only after the anchor exists, as it does here.
    fileMenu->addAction(Action(CommandId::RecentFile));
    recentAnchor = fileMenu->addSeparator();
    fileMenu->addAction(Action(CommandId::Exit));
    FillRecentFileMenu();

    QMenu* edit = menuBar()->addMenu(QStringLiteral("编辑(&E)"));
    edit->addAction(Action(CommandId::Undo));
    edit->addAction(Action(CommandId::Redo));
    edit->addSeparator();
    edit->addAction(Action(CommandId::LockPlacedLessons));
    edit->addAction(Action(CommandId::UnlockAllLessons));
    edit->addSeparator();
    edit->addAction(Action(CommandId::AutoSchedule));
    edit->addAction(Action(CommandId::CompleteTimetable));
    edit->addAction(Action(CommandId::UnplacedLessons));
    edit->addAction(Action(CommandId::TimetableQuality));
    edit->addAction(Action(CommandId::CoverLessons));

    QMenu* show = menuBar()->addMenu(QStringLiteral("查看(&V)"));
    showMenu = show;
    show->addAction(Action(CommandId::ToolBar));
    show->addAction(Action(CommandId::StatusBar));
    QMenu* options = menuBar()->addMenu(QStringLiteral("设置"));
    options->addAction(Action(CommandId::ShowTeacherMiniTable));
    QMenu* help = menuBar()->addMenu(QStringLiteral("帮助(&H)"));
    help->addAction(Action(CommandId::Help));
    help->addAction(Action(CommandId::About));
    // Just before any of these menus opens, the enabled and checked state of every command is
    // worked out again from the document and the view.
    for (QMenu* menu : {fileMenu, edit, show, options, help})
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
}

// Builds two tool bars: the command buttons in five groups split by separators, and the "选择年级" bar
// that holds the grade selector. The icons are set on the actions, so they also show beside the
// menu items.
void CMainFrame::CreateToolBars()
{
    toolBar = addToolBar(QStringLiteral("工具栏"));
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->setIconSize(QSize(16, 15));
    toolBar->setMovable(true);
    QStyle* look = style();
    Action(CommandId::FileNew)->setIcon(look->standardIcon(QStyle::SP_FileIcon));
    Action(CommandId::FileOpen)->setIcon(look->standardIcon(QStyle::SP_DirOpenIcon));
    Action(CommandId::FileSave)->setIcon(look->standardIcon(QStyle::SP_DialogSaveButton));
    Action(CommandId::FilePrint)->setIcon(toolbar_pictures::Printer());
    Action(CommandId::ClassMode)->setIcon(toolbar_pictures::Character(QStringLiteral("班"), Qt::black));
    Action(CommandId::TeacherMode)->setIcon(toolbar_pictures::Character(QStringLiteral("个"), Qt::black));
    Action(CommandId::WholeSchoolMode)->setIcon(toolbar_pictures::Character(QStringLiteral("总"), Qt::black));
    Action(CommandId::AutoSchedule)->setIcon(toolbar_pictures::Triangle());
    Action(CommandId::CompleteTimetable)->setIcon(toolbar_pictures::DoubleTriangle());
    Action(CommandId::OperationTips)->setIcon(toolbar_pictures::QuestionMark());
    Action(CommandId::AutoPkFlag)->setIcon(toolbar_pictures::Character(QStringLiteral("T"), QColor(0, 0, 160)));
    const QList<QList<CommandId>> groups = {{CommandId::FileNew, CommandId::FileOpen, CommandId::FileSave},
                                            {CommandId::FilePrint},
                                            {CommandId::ClassMode, CommandId::TeacherMode, CommandId::WholeSchoolMode},
                                            {CommandId::AutoSchedule, CommandId::CompleteTimetable},
                                            {CommandId::OperationTips, CommandId::AutoPkFlag}};
    for (int i = 0; i < groups.size(); ++i) {
        if (i > 0)
            toolBar->addSeparator();
        for (const CommandId command : groups[i])
            toolBar->addAction(Action(command));
    }
    // This must follow the addAction calls. Before them, widgetForAction finds no button, and the
    // filter would be skipped without a word.
    HideToolTipsOf({CommandId::ClassMode, CommandId::TeacherMode, CommandId::WholeSchoolMode, CommandId::AutoSchedule,
                    CommandId::OperationTips, CommandId::AutoPkFlag});

    dialogBar = addToolBar(QStringLiteral("选择年级"));
    dialogBar->setObjectName(QStringLiteral("dialogBar"));
    auto* label = new QLabel(QStringLiteral("选择年级"), dialogBar);
    label->setContentsMargins(0, 0, 6, 0);
    dialogBar->addWidget(label);
    gradeSelector = new QComboBox(dialogBar);
    gradeSelector->setObjectName(QStringLiteral("gradeSelector"));
    gradeSelector->setMinimumContentsLength(8);
    // Tab focus only: clicking the selector does not take the keyboard from the view.
    gradeSelector->setFocusPolicy(Qt::TabFocus);
    dialogBar->addWidget(gradeSelector);
    // The index is the grade's own, or gradeNames.size() for "全校", which FillGradeSelector adds
    // last; with three grades, index 3 is the whole school. A negative index, as an emptied combo
    // box reports, is ignored.
    connect(gradeSelector, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0)
            return;
        view->GradeChanged(index);
        AfterCommand();
    });
}

// One filter object, owned by the frame, serves every button of the call. A command with no button
// on the tool bar is passed over.
void CMainFrame::HideToolTipsOf(const QList<CommandId>& commands)
{
    auto* filter = new NoToolTip(this);
    for (const CommandId command : commands)
        if (QWidget* button = toolBar->widgetForAction(Action(command)))
            button->installEventFilter(filter);
}

void CMainFrame::CreateStatusBar()
{
    statusBarWidget = new CProgressStatusBar(this);
    setStatusBar(statusBarWidget);
    // The read-only line is a permanent widget at the status bar's right end. It stays hidden
    // until ShowSchoolState finds the window read-only.
    readOnlyLine = new QLabel(statusBarWidget);
    readOnlyLine->setObjectName(QStringLiteral("readOnlyLine"));
    readOnlyLine->hide();
    statusBarWidget->addPermanentWidget(readOnlyLine);
}

// Undo and redo say in the status bar what they will change.
void CMainFrame::UpdateUndoCommands()
{
    // Each is enabled only when there is something to undo or redo and the window may write. Its
    // status prompt is the change's description after "撤消 " or "重做 ", and it is empty when there
    // is nothing to undo or redo.
    Action(CommandId::Undo)->setEnabled(doc.CanUndo() && !doc.IsReadOnly());
    Action(CommandId::Undo)->setStatusTip(doc.CanUndo() ? QString::fromStdString("撤消 " + doc.UndoDescription())
                                                        : QString());
    Action(CommandId::Redo)->setEnabled(doc.CanRedo() && !doc.IsReadOnly());
    Action(CommandId::Redo)->setStatusTip(doc.CanRedo() ? QString::fromStdString("重做 " + doc.RedoDescription())
                                                        : QString());
}

// A read-only window (another program writes the school folder) offers no
// command that changes the timetable or writes "pkdata.txt"; the edits in
// the timetable windows are refused by the document.
void CMainFrame::UpdateEditCommands()
{
    // The same flag both disables and enables, so these commands come back once the window is
    // writable again. The recent-file entries follow it too.
    const bool writable = !doc.IsReadOnly();
    for (const CommandId command :
         {CommandId::FileNew, CommandId::FileOpen, CommandId::FileSave, CommandId::LockPlacedLessons,
          CommandId::UnlockAllLessons, CommandId::AutoSchedule, CommandId::CompleteTimetable})
        Action(command)->setEnabled(writable);
    for (QAction* recent : std::as_const(recentActions))
        recent->setEnabled(writable);
}

void CMainFrame::UpdateCommandStates()
{
    if (CompletionRunning())
        return;  // put aside until the search ends (SetCompletionRunning)
    UpdateUndoCommands();
    UpdateEditCommands();
    Action(CommandId::ClassMode)->setEnabled(view->State().mode != sked::ViewMode::Class);
    Action(CommandId::TeacherMode)->setEnabled(view->State().mode != sked::ViewMode::TeacherPersonal);
    Action(CommandId::WholeSchoolMode)->setEnabled(view->State().mode != sked::ViewMode::WholeSchool);
    Action(CommandId::ShowTeacherMiniTable)->setChecked(view->State().showTeacherMiniTable);
    Action(CommandId::ToolBar)->setChecked(!toolBar->isHidden());
    Action(CommandId::StatusBar)->setChecked(!statusBarWidget->isHidden());
    // This runs last so that, on the start page, it overrides whatever the steps above enabled.
    if (StartPageShown())
        DisableSchoolCommands();
}

// Without a school only the ways to one, the window's own commands and
// the help are offered: nothing else has a folder to read or write.
void CMainFrame::DisableSchoolCommands()
{
    // Seven commands stay usable. Every other registered action, each recent-file entry and the
    // grade selector are disabled, while the recent-school submenu, which is not in the map, stays
    // available.
    static const QList<CommandId> withoutSchool = {CommandId::NewSchool, CommandId::OpenSchool, CommandId::Exit,
                                                   CommandId::ToolBar,   CommandId::StatusBar,  CommandId::Help,
                                                   CommandId::About};
    for (const auto& [command, action] : actions)
        if (!withoutSchool.contains(static_cast<CommandId>(command)))
            action->setEnabled(false);
    for (QAction* recent : std::as_const(recentActions))
        recent->setEnabled(false);
    gradeSelector->setEnabled(false);
}

// The keyboard goes back to the view, or stays in the search field of
// "查找" while it is open.
void CMainFrame::AfterCommand()
{
    // The find field counts as open while its tool-bar action is visible. While findFieldAction is
    // null, the keyboard always goes to the view.
    UpdateCommandStates();
    if (findFieldAction && findFieldAction->isVisible())
        findField->setFocus();
    else
        view->setFocus();
}

// ---- the frame's and the document's own commands ----

void CMainFrame::OnNew()
{
    // The blank timetable replaces the shown one only when the user did not cancel and any save
    // they asked for succeeded.
    if (AskToSaveFirst())
        view->NewTimetable();
}

void CMainFrame::OnOpen()
{
    if (!AskToSaveFirst())
        return;
    QString opened;
    // OpenDataFile fills in the path it opened, and that path joins the recent files only when the
    // opening succeeds.
    if (view->OpenDataFile(&opened))
        AddRecentFile(opened);
}

void CMainFrame::OnSave()
{
    // Failures are reported by the document.
    if (doc.SaveDataFile())
        ShowNotice(QStringLiteral("已保存 %1").arg(QString::fromStdString(doc.DataFilePath())));
}

void CMainFrame::OnSaveAs()
{
    // A chooser set with SetSaveAsChooser takes the place of the file dialog, which starts in the
    // program folder and offers .txt files. An empty path, as a cancelled dialog gives, saves
    // nothing.
    const QString path = saveAsChooser ? saveAsChooser(this)
                                       : QFileDialog::getSaveFileName(this, QStringLiteral("另存为"),
                                                                      QString::fromStdString(doc.ProgramFolder()),
                                                                      QStringLiteral("排课数据文件 (*.txt)"));
    // The recent list gains the path only when saving to it succeeded.
    if (!path.isEmpty() && doc.SaveDataFileAs(path.toStdString()))
        AddRecentFile(path);
}

void CMainFrame::OnAbout()
{
    QMessageBox about(this);
    about.setWindowTitle(QStringLiteral("关于 排课系统"));
    about.setIconPixmap(toolbar_pictures::ProgramIcon().pixmap(32, 32));
    about.setText(QStringLiteral("Lumen学校排课系统 2011\nsked 版本 %1").arg(QApplication::applicationVersion()));
    about.setStandardButtons(QMessageBox::Ok);
    about.exec();
}

void CMainFrame::OnAutoSchedule()
{
    const CSchool& school = doc.School();
    const int grade = view->AutoScheduleCurrentGrade();
    // A grade outside 0 to gradeNames.size()-1, including a negative one, ends the command without
    // a notice. The check comes before gradeNames is indexed.
    if (grade < 0 || grade >= static_cast<int>(school.gradeNames.size()))
        return;
    const PlacedLessons count = CountPlacedLessons(school, grade);
    const std::string name = SelectorGradeLabel(school.gradeNames[static_cast<size_t>(grade)]);
    // For example, 38 of 40 required lessons placed gives "自动排课完成: <grade label> 38/40 节".
    ShowNotice(QStringLiteral("自动排课完成: %1 %2/%3 节")
                   .arg(QString::fromStdString(name))
                   .arg(count.placed)
                   .arg(count.required));
}

void CMainFrame::ShowOutcome(const QString& notice)
{
    if (!notice.isEmpty())
        ShowNotice(notice);
}

void CMainFrame::OnAutoPkFlag()
{
    // Reports through the document's Message whether automatic scheduling is running at this time.
    doc.Message(doc.AutoSchedulingRuns() ? "autoPkAtThisTime==true" : "autoPkAtThisTime==false");
}

// ---- recent files ----

// A recent list in the settings store: entries KEY.arg(1) … arg(kRecentFileCount), latest first.
QStringList CMainFrame::RecentList(const char* key) const
{
    // The list is empty when there is no settings store. Empty keys are skipped, so gaps close up:
    // with only File1 and File3 set, the list has two entries.
    QStringList entries;
    if (!settings)
        return entries;
    for (int i = 1; i <= kRecentFileCount; ++i) {
        const QString entry = settings->value(QString::fromUtf8(key).arg(i)).toString();
        if (!entry.isEmpty())
            entries << entry;
    }
    return entries;
}

// Puts the entry first in the list, once; false when there is no settings store.
bool CMainFrame::PutFirstInRecentList(const char* key, const QString& entry)
{
    if (!settings)
        return false;
    QStringList entries = RecentList(key);
    // removeAll drops the entry wherever it was, so it is never listed twice. For example, from a,
    // b, c, d, putting c first gives c, a, b, d; putting e then gives e, c, a, b, and d falls off.
    entries.removeAll(entry);
    entries.prepend(entry);
    // All four keys are written each time. Slots past the list's end get empty strings, which
    // RecentList skips.
    for (int i = 1; i <= kRecentFileCount; ++i)
        settings->setValue(QString::fromUtf8(key).arg(i), i <= entries.size() ? entries[i - 1] : QString());
    return true;
}

QStringList CMainFrame::RecentFiles() const
{
    return RecentList(kRecentFilesKey);
}

void CMainFrame::AddRecentFile(const QString& path)
{
    if (PutFirstInRecentList(kRecentFilesKey, path))
        FillRecentFileMenu();
}

// Rebuilds the recent-file entries from the settings each time. The old actions are deleted, which
// also takes them out of the menu, and new ones go before recentAnchor, newest first, with "&1" to
// "&4" as their menu keys.
void CMainFrame::FillRecentFileMenu()
{
    qDeleteAll(recentActions);
    recentActions.clear();
    const QStringList files = RecentFiles();
    Action(CommandId::RecentFile)->setVisible(files.isEmpty());
    for (int i = 0; i < files.size(); ++i) {
        auto* entry = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(files[i]), this);
        const QString file = files[i];
        connect(entry, &QAction::triggered, this, [this, file] { OpenRecentFile(file); });
        fileMenu->insertAction(recentAnchor, entry);
        // The entries are kept in recentActions, which UpdateEditCommands and
        // DisableSchoolCommands walk, because they are not in the actions map.
        recentActions << entry;
    }
}

void CMainFrame::OpenRecentFile(const QString& path)
{
    if (AskToSaveFirst())
        view->OpenDataFileAt(path);
    // These entries are not made by AddCommand, so the state refresh and the return of the
    // keyboard happen here, whether or not the user cancelled.
    AfterCommand();
}
