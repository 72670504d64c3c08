// The main window's commands for working by keyboard: the view modes in
// "查看" with their keys, the keys of "自动排课" and "完成排课", and "查找"
// (Ctrl+F), which goes to a class or a teacher by name.

#include <QComboBox>
#include <QMenu>
#include <QToolBar>
#include <QTreeWidget>

#include "ClassTableTiaoKe.h"
#include "FindField.h"
#include "MainFrame.h"
#include "OneAllTable.h"
#include "SkedDoc.h"
#include "SkedView.h"
#include "TeacherClassTable.h"
#include "Text.h"

namespace {

// Full-width brackets typed by a Chinese input method name the same class.
std::string Normalised(const QString& text)
{
    QString plain = text.trimmed();
    plain.replace(QStringLiteral("（"), QStringLiteral("(")).replace(QStringLiteral("）"), QStringLiteral(")"));
    return plain.remove(QLatin1Char(' ')).toStdString();
}

// The class as the user names it: "七年级(1)班".
std::string ClassName(const CClassTable& table)
{
    return sked::ReplaceAll(table.title, "课程表", "");
}

// The first name that is the text, else the first that holds it.
template <typename Names>
int FindName(const Names& names, const std::string& text)
{
    if (text.empty())
        return -1;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == text || names[i] + "班" == text)
            return static_cast<int>(i);
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i].find(text) != std::string::npos)
            return static_cast<int>(i);
    return -1;
}

}  // namespace

void CMainFrame::CreateKeyboardCommands()
{
    Action(CommandId::AutoSchedule)->setShortcut(QKeySequence(Qt::Key_F9));
    Action(CommandId::CompleteTimetable)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F9));
    AddViewModeEntries();
    CreateFindField();
}

// The tool bar's 班, 个 and 总 as menu entries with keys; each follows its
// button's enabled state, and the current mode's entry is checked.
void CMainFrame::AddViewModeEntries()
{
    showMenu->addSeparator();
    const struct {
        CommandId entry;
        CommandId button;
        const char* text;
        Qt::Key key;
    } modes[] = {{CommandId::ClassModeEntry, CommandId::ClassMode, "班级课表(&B)", Qt::Key_1},
                 {CommandId::TeacherModeEntry, CommandId::TeacherMode, "教师个人表(&G)", Qt::Key_2},
                 {CommandId::WholeSchoolModeEntry, CommandId::WholeSchoolMode, "总表(&Z)", Qt::Key_3}};
    for (const auto& mode : modes) {
        QAction* button = Action(mode.button);
        QAction* entry = AddCommand(mode.entry, QString::fromUtf8(mode.text), [button] { button->trigger(); });
        entry->setShortcut(QKeySequence(Qt::CTRL | mode.key));
        entry->setStatusTip(button->statusTip());
        entry->setCheckable(true);
        const auto follow = [entry](bool enabled) {
            entry->setEnabled(enabled);
            entry->setChecked(!enabled);
        };
        follow(button->isEnabled());
        connect(button, &QAction::enabledChanged, entry, follow);
        showMenu->addAction(entry);
    }
    showMenu->addSeparator();
    QAction* find = AddCommand(CommandId::Find, QStringLiteral("查找班级或教师(&F)..."), [this] { OnFind(); });
    find->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    find->setStatusTip(QStringLiteral("按名字找到一个班级(班级课表、总表)或一位教师(教师个人表)"));
    showMenu->addAction(find);
}

void CMainFrame::CreateFindField()
{
    findField = new CFindField(dialogBar);
    findFieldAction = dialogBar->addWidget(findField);
    findFieldAction->setVisible(false);
    // The keyboard goes back to where it acts on what was found: the view
    // (the class window's cursor), or the teacher tree.
    connect(findField, &CFindField::Find, this, [this](const QString& text) {
        if (!FindAndGo(text))
            return;
        // The list of names offered is a window of its own, which some
        // systems leave active when it closes.
        findField->Finish();
        activateWindow();
        findFieldAction->setVisible(false);
        if (view->State().mode == sked::ViewMode::TeacherPersonal && view->TeacherWindow())
            view->TeacherWindow()->Tree()->setFocus();
        else
            view->setFocus();
    });
    connect(findField, &CFindField::Cancelled, this, [this] {
        findFieldAction->setVisible(false);
        view->setFocus();
    });
}

void CMainFrame::OnFind()
{
    const CSchool& school = doc.School();
    QStringList names;
    QString hint;
    if (view->State().mode == sked::ViewMode::TeacherPersonal) {
        for (const auto& teacher : school.teacherTables)
            if (!teacher->name.empty())
                names << QString::fromStdString(teacher->name);
        hint = QStringLiteral("教师的名字");
    } else {
        for (int g = 0; g < school.gradeCount; ++g)
            for (int c = 0; c < school.ClassCount(g); ++c)
                if (const CClassTable* table = school.ClassTable(g, c))
                    names << QString::fromStdString(ClassName(*table));
        hint = QStringLiteral("班级的名字");
    }
    findField->Start(names, hint);
    findFieldAction->setVisible(true);
    findField->setFocus();
}

bool CMainFrame::FindAndGo(const QString& text)
{
    const CSchool& school = doc.School();
    const std::string wanted = Normalised(text);
    bool found = false;
    if (view->State().mode == sked::ViewMode::TeacherPersonal) {
        std::vector<std::string> names;
        for (const auto& teacher : school.teacherTables)
            names.push_back(teacher->name);
        const int index = FindName(names, wanted);
        found = index >= 0 && GoToTeacher(names[static_cast<size_t>(index)]);
    } else {
        std::vector<std::string> names;
        std::vector<std::pair<int, int>> places;
        for (int g = 0; g < school.gradeCount; ++g)
            for (int c = 0; c < school.ClassCount(g); ++c)
                if (const CClassTable* table = school.ClassTable(g, c)) {
                    names.push_back(ClassName(*table));
                    places.emplace_back(g, c);
                }
        const int index = FindName(names, wanted);
        found = index >= 0 && GoToClass(places[static_cast<size_t>(index)].first,
                                         places[static_cast<size_t>(index)].second);
    }
    if (!found)
        ShowNotice(QStringLiteral("找不到 %1").arg(text.trimmed()));
    return found;
}

// The class window shows the class's grade (through the grade selector,
// unless it is on "全校", whose tabs choose the grade) and puts its cursor
// there; the whole-school table scrolls to the class's row, showing every
// grade when the class's is not shown.
bool CMainFrame::GoToClass(int grade, int classIndex)
{
    const CSchool& school = doc.School();
    CClassTableTiaoKe* classWindow = view->ClassWindow();
    if (!classWindow)
        return false;
    const bool wholeSchool = view->State().currentGrade >= school.gradeCount;
    if (view->State().mode == sked::ViewMode::WholeSchool) {
        COneAllTable* table = view->WholeSchoolWindow();
        if (table->Layout().rowTop[grade][classIndex] == MasterTableLayout::kNotShown)
            gradeSelector->setCurrentIndex(school.gradeCount);
        const MasterTableLayout& layout = table->Layout();
        const int top = layout.rowTop[grade][classIndex];
        // The row right under the frozen header, which is a row high.
        view->ShowArea(QRect(0, top - layout.rowHeight, 1, view->VisibleArea().height()));
        return true;
    }
    if (grade != classWindow->CurrentGrade()) {
        if (wholeSchool)
            classWindow->SelectGrade(grade);
        else
            gradeSelector->setCurrentIndex(grade);
    }
    classWindow->GoToClass(classIndex);
    return true;
}

// A teacher the grade's tree does not list is found among every grade's.
bool CMainFrame::GoToTeacher(const std::string& name)
{
    CTeacherClassTable* teachers = view->TeacherWindow();
    if (!teachers)
        return false;
    if (teachers->SelectTeacher(name))
        return true;
    gradeSelector->setCurrentIndex(doc.School().gradeCount);
    return teachers->SelectTeacher(name);
}
