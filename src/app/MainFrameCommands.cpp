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

#include "GradeLabel.h"
#include "MainFrame.h"
#include "PlacedLessons.h"
#include "ProgressStatusBar.h"
#include "SkedDoc.h"
#include "SkedView.h"
#include "ToolBarPictures.h"

namespace {

const char* const kRecentFilesKey = "Recent File List/File%1";

// Swallows tool tips, for the buttons whose commands have none.
class NoToolTip : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return event->type() == QEvent::ToolTip || QObject::eventFilter(watched, event);
    }
};

}  // namespace

QAction* CMainFrame::AddCommand(int command, const QString& text, const std::function<void()>& handler)
{
    auto* action = new QAction(text, this);
    action->setData(command);
    if (handler)
        connect(action, &QAction::triggered, this, [this, handler] {
            DismissNotice();
            handler();
            AfterCommand();
        });
    else
        action->setEnabled(false);  // no handler anywhere: shown disabled
    actions[command] = action;
    return action;
}

QAction* CMainFrame::Action(int command) const
{
    const auto found = actions.find(command);
    return found == actions.end() ? nullptr : found->second;
}

void CMainFrame::CreateActions()
{
    const auto prompt = [](QAction* action, const char* status, const char* tip = nullptr) {
        action->setStatusTip(QString::fromUtf8(status));
        if (tip)
            action->setToolTip(QString::fromUtf8(tip));
    };
    prompt(AddCommand(57600, "新建(&N)", [this] { view->NewTimetable(); }), "建立新文档", "新建");
    prompt(AddCommand(57601, "打开(&O)...", [this] { OnOpen(); }), "打开一个现有文档", "打开");
    prompt(AddCommand(57603, "保存(&S)", [this] { OnSave(); }), "保存活动文档", "保存");
    AddCommand(57604, "另存为(&A)...", [this] { OnSaveAs(); });
    prompt(AddCommand(57607, "打印(&P)...", nullptr), "打印活动文档", "打印");
    AddCommand(57609, "打印预览(&V)", nullptr);
    AddCommand(57606, "打印设置(&R)...", nullptr);
    AddCommand(57616, "最近文件", nullptr);
    AddCommand(57665, "退出(&X)", [this] { close(); });
    AddCommand(57643, "撤消(&U)", [this] { doc.Undo(); });
    AddCommand(57644, "重做(&R)", [this] { doc.Redo(); });
    AddCommand(32793, "锁定己排课程", [this] { view->LockPlacedLessons(); });
    AddCommand(32794, "解锁所有课程", [this] { view->UnlockAllLessons(); });
    prompt(AddCommand(32774, "自动排课", [this] { OnAutoSchedule(); }), "自动排当前年级课表");
    AddCommand(59392, "工具栏(&T)", [this] { toolBar->setVisible(toolBar->isHidden()); });
    AddCommand(59393, "状态栏(&S)", [this] { statusBarWidget->setVisible(statusBarWidget->isHidden()); });
    AddCommand(32784, "显示教师任课小表", [this] { view->ToggleTeacherMiniTable(); });
    AddCommand(57670, "使用帮助", nullptr);
    AddCommand(57664, "关于 排课系统(&A)...", [this] { OnAbout(); });
    prompt(AddCommand(32778, "班", [this] { view->EnterMode("TIAOKE"); }), "调课");
    prompt(AddCommand(32782, "个", [this] { view->EnterMode("TEACHERPERSONAL"); }), "教师个人表");
    prompt(AddCommand(32780, "总", [this] { view->EnterMode("ALLONETABLE"); }), "总表");
    prompt(AddCommand(32787, "操作提示", nullptr), "操作提示");
    AddCommand(32797, "T", [this] { OnAutoPkFlag(); });
    // Copy, cut and paste are taken and ignored; the panes do not exist.
    for (const int command : {57634, 57635, 57637})
        AddCommand(command, QString(), [] {});
    AddCommand(57680, QString(), nullptr);
    AddCommand(57681, QString(), nullptr);

    for (const int command : {59392, 59393, 32784})
        Action(command)->setCheckable(true);
    const std::map<int, QList<QKeySequence>> keys = {
        {57600, {QKeySequence(Qt::CTRL | Qt::Key_N)}},
        {57601, {QKeySequence(Qt::CTRL | Qt::Key_O)}},
        {57603, {QKeySequence(Qt::CTRL | Qt::Key_S)}},
        {57607, {QKeySequence(Qt::CTRL | Qt::Key_P)}},
        {57643, {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)}},
        {57644, {QKeySequence(Qt::CTRL | Qt::Key_Y)}},
        {57635, {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)}},
        {57634, {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)}},
        {57637, {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)}},
        {57680, {QKeySequence(Qt::Key_F6)}},
        {57681, {QKeySequence(Qt::SHIFT | Qt::Key_F6)}},
    };
    for (const auto& [command, sequences] : keys) {
        Action(command)->setShortcuts(sequences);
        addAction(Action(command));  // shortcuts work without a menu item
    }
}

void CMainFrame::CreateMenus()
{
    fileMenu = menuBar()->addMenu(QStringLiteral("文件(&F)"));
    for (const int command : {57600, 57601, 57603, 57604})
        fileMenu->addAction(Action(command));
    fileMenu->addSeparator();
    for (const int command : {57607, 57609, 57606})
        fileMenu->addAction(Action(command));
    fileMenu->addSeparator();
    fileMenu->addAction(Action(57616));
    recentAnchor = fileMenu->addSeparator();
    fileMenu->addAction(Action(57665));
    FillRecentFileMenu();

    QMenu* edit = menuBar()->addMenu(QStringLiteral("编辑(&E)"));
    edit->addAction(Action(57643));
    edit->addAction(Action(57644));
    edit->addSeparator();
    edit->addAction(Action(32793));
    edit->addAction(Action(32794));
    edit->addSeparator();
    edit->addAction(Action(32774));

    QMenu* show = menuBar()->addMenu(QStringLiteral("查看(&V)"));
    show->addAction(Action(59392));
    show->addAction(Action(59393));
    QMenu* options = menuBar()->addMenu(QStringLiteral("设置"));
    options->addAction(Action(32784));
    QMenu* help = menuBar()->addMenu(QStringLiteral("帮助(&H)"));
    help->addAction(Action(57670));
    help->addAction(Action(57664));
    for (QMenu* menu : {fileMenu, edit, show, options, help})
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
}

void CMainFrame::CreateToolBars()
{
    toolBar = addToolBar(QStringLiteral("工具栏"));
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->setIconSize(QSize(16, 15));
    toolBar->setMovable(true);
    QStyle* look = style();
    Action(57600)->setIcon(look->standardIcon(QStyle::SP_FileIcon));
    Action(57601)->setIcon(look->standardIcon(QStyle::SP_DirOpenIcon));
    Action(57603)->setIcon(look->standardIcon(QStyle::SP_DialogSaveButton));
    Action(57607)->setIcon(toolbar_pictures::Printer());
    Action(32778)->setIcon(toolbar_pictures::Character(QStringLiteral("班"), Qt::black));
    Action(32782)->setIcon(toolbar_pictures::Character(QStringLiteral("个"), Qt::black));
    Action(32780)->setIcon(toolbar_pictures::Character(QStringLiteral("总"), Qt::black));
    Action(32774)->setIcon(toolbar_pictures::Triangle());
    Action(32787)->setIcon(toolbar_pictures::QuestionMark());
    Action(32797)->setIcon(toolbar_pictures::Character(QStringLiteral("T"), QColor(0, 0, 160)));
    const QList<QList<int>> groups = {{57600, 57601, 57603}, {57607}, {32778, 32782, 32780}, {32774}, {32787, 32797}};
    for (int i = 0; i < groups.size(); ++i) {
        if (i > 0)
            toolBar->addSeparator();
        for (const int command : groups[i])
            toolBar->addAction(Action(command));
    }
    HideToolTipsOf({32778, 32782, 32780, 32774, 32787, 32797});

    dialogBar = addToolBar(QStringLiteral("选择年级"));
    dialogBar->setObjectName(QStringLiteral("dialogBar"));
    auto* label = new QLabel(QStringLiteral("选择年级"), dialogBar);
    label->setContentsMargins(0, 0, 6, 0);
    dialogBar->addWidget(label);
    gradeSelector = new QComboBox(dialogBar);
    gradeSelector->setObjectName(QStringLiteral("gradeSelector"));
    gradeSelector->setMinimumContentsLength(8);
    gradeSelector->setFocusPolicy(Qt::TabFocus);
    dialogBar->addWidget(gradeSelector);
    connect(gradeSelector, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0)
            return;
        view->GradeChanged(index);
        AfterCommand();
    });
}

void CMainFrame::HideToolTipsOf(const QList<int>& commands)
{
    auto* filter = new NoToolTip(this);
    for (const int command : commands)
        if (QWidget* button = toolBar->widgetForAction(Action(command)))
            button->installEventFilter(filter);
}

void CMainFrame::CreateStatusBar()
{
    statusBarWidget = new CProgressStatusBar(this);
    setStatusBar(statusBarWidget);
}

// Undo and redo say in the status bar what they will change.
void CMainFrame::UpdateUndoCommands()
{
    Action(57643)->setEnabled(doc.CanUndo());
    Action(57643)->setStatusTip(doc.CanUndo() ? QString::fromStdString("撤消 " + doc.UndoDescription()) : QString());
    Action(57644)->setEnabled(doc.CanRedo());
    Action(57644)->setStatusTip(doc.CanRedo() ? QString::fromStdString("重做 " + doc.RedoDescription()) : QString());
}

void CMainFrame::UpdateCommandStates()
{
    UpdateUndoCommands();
    Action(32778)->setEnabled(doc.viewMode != "TIAOKE");
    Action(32782)->setEnabled(doc.viewMode != "TEACHERPERSONAL");
    Action(32780)->setEnabled(doc.viewMode != "ALLONETABLE");
    Action(32784)->setChecked(doc.showTeacherMiniTable);
    Action(59392)->setChecked(!toolBar->isHidden());
    Action(59393)->setChecked(!statusBarWidget->isHidden());
}

void CMainFrame::AfterCommand()
{
    UpdateCommandStates();
    view->setFocus();
}

// ---- the frame's and the document's own commands ----

void CMainFrame::OnOpen()
{
    QString opened;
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
    const QString path = saveAsChooser ? saveAsChooser(this)
                                       : QFileDialog::getSaveFileName(this, QStringLiteral("另存为"),
                                                                      QString::fromStdString(doc.ProgramFolder()),
                                                                      QStringLiteral("排课数据文件 (*.txt)"));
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
    const int grade = view->AutoScheduleCurrentGrade();
    if (grade < 0 || grade >= static_cast<int>(doc.gradeNames.size()))
        return;
    const PlacedLessons count = CountPlacedLessons(doc, grade);
    const std::string name = SelectorGradeLabel(doc.gradeNames[static_cast<size_t>(grade)]);
    ShowNotice(QStringLiteral("自动排课完成: %1 %2/%3 节")
                   .arg(QString::fromStdString(name))
                   .arg(count.placed)
                   .arg(count.required));
}

void CMainFrame::OnAutoPkFlag()
{
    doc.Message(doc.autoPkAtThisTime ? "autoPkAtThisTime==true" : "autoPkAtThisTime==false");
}

// ---- recent files ----

QStringList CMainFrame::RecentFiles() const
{
    QStringList files;
    if (!settings)
        return files;
    for (int i = 1; i <= kRecentFileCount; ++i) {
        const QString file = settings->value(QString::fromUtf8(kRecentFilesKey).arg(i)).toString();
        if (!file.isEmpty())
            files << file;
    }
    return files;
}

void CMainFrame::AddRecentFile(const QString& path)
{
    if (!settings)
        return;
    QStringList files = RecentFiles();
    files.removeAll(path);
    files.prepend(path);
    for (int i = 1; i <= kRecentFileCount; ++i)
        settings->setValue(QString::fromUtf8(kRecentFilesKey).arg(i), i <= files.size() ? files[i - 1] : QString());
    FillRecentFileMenu();
}

void CMainFrame::FillRecentFileMenu()
{
    qDeleteAll(recentActions);
    recentActions.clear();
    const QStringList files = RecentFiles();
    Action(57616)->setVisible(files.isEmpty());
    for (int i = 0; i < files.size(); ++i) {
        auto* entry = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(files[i]), this);
        const QString file = files[i];
        connect(entry, &QAction::triggered, this, [this, file] { OpenRecentFile(file); });
        fileMenu->insertAction(recentAnchor, entry);
        recentActions << entry;
    }
}

void CMainFrame::OpenRecentFile(const QString& path)
{
    view->OpenDataFileAt(path);
    AfterCommand();
}
