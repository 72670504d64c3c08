/*
 * Shows one teacher's week, with a tree of grades, subjects and teachers on the left for choosing
 * the teacher. The chosen lesson, the drag and the swap marks live in the shared ViewState. The
 * picture object builds the background image and the table layout that the hit tests use, and each
 * paint copies that image, then adds the swap partner's mini table and the drag box. A left click
 * chooses a lesson and starts a drag. A drop on a marked period swaps two lessons, and a drop far
 * outside the table clears the lesson. A click on a free period offers a menu of lessons to place,
 * and a right click toggles a lock. All edits go through CSkedDoc, which has the view draw them.
 */
#include "TeacherClassTable.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTreeWidget>

#include "DrawKit.h"
#include "MiniTableDrawing.h"
#include "SkedDoc.h"
#include "TeacherTree.h"
#include "ViewState.h"
#include "WindowCommands.h"

namespace {

// The box that follows the pointer while a lesson is dragged.
const QColor kDragFill(50, 180, 50);
// The band that marks the hovered period in the partner's mini table.
const QColor kMiniTableBand(50, 150, 50);
// The tree's place: x 15 to 175, down to 75 pixels above the window's bottom.
const QRect kTreeArea(15, 15, 160, 0);
// The tree's height is the window's height less this gap, but never less than 50.
constexpr int kTreeBottomGap = 75;

}  // namespace

CTeacherClassTable::CTeacherClassTable(CSkedDoc& document, ViewState& viewState, QWidget* parent)
    : QWidget(parent), doc(document), state(viewState), picture(document.School(), viewState)
{
    const CSchool& school = doc.School();
    // Mouse tracking delivers moves with no button held, which the hover over marked periods
    // needs.
    setMouseTracking(true);
    // Each paint covers its whole area from the image, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    miniTable.document = &school;
    tree = new QTreeWidget(this);
    tree->setHeaderHidden(true);
    // The window may still be tiny here. The floor of 50 keeps the tree usable, and resizeEvent
    // places it again.
    tree->setGeometry(kTreeArea.x(), kTreeArea.y(), kTreeArea.width(), std::max(50, height() - kTreeBottomGap));
    // Space swaps even while the tree has the keyboard; the other keys move in the tree.
    tree->installEventFilter(this);
    // Choosing a teacher in the tree, by the user or by setCurrentItem, runs TreeItemChosen unless
    // the tree's signals are blocked.
    connect(tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item, QTreeWidgetItem*) { TreeItemChosen(item); });

    gradeFilter = 0;
    if (!school.teacherTables.empty()) {
        // The first teacher is shown at start. Its progress records are built here, because no
        // tree choice has run for it.
        currentTeacher = school.teacherTables.front()->name;
        school.teacherTables.front()->BuildProgressRecords();
    }
    BuildTree();
}

const CTeacherTable* CTeacherClassTable::CurrentTeacher() const
{
    // Only the name is kept, and the table is looked up on each call. An empty or vanished name
    // gives nullptr.
    return currentTeacher.empty() ? nullptr : doc.School().FindTeacherTable(currentTeacher);
}

const CClassTable* CTeacherClassTable::ChosenClass() const
{
    const CTeacherTable* teacher = CurrentTeacher();
    return teacher ? picture.ChosenClass(*teacher, currentClassTable) : nullptr;
}

// ---- the tree ----

void CTeacherClassTable::SetGrade(int grade)
{
    gradeFilter = grade;
    BuildTree();
}

void CTeacherClassTable::BuildTree()
{
    // Blocking the signals keeps clear() and setCurrentItem from running TreeItemChosen, which
    // would rebuild the picture and drop the partner. Holding updates avoids a repaint per item.
    const QSignalBlocker quiet(tree);
    tree->setUpdatesEnabled(false);
    tree->clear();
    QList<QTreeWidgetItem*> grades;
    QTreeWidgetItem* current = nullptr;
    for (const TeacherTreeGrade& grade : BuildTeacherTree(doc.School(), gradeFilter)) {
        auto* gradeItem = new QTreeWidgetItem(QStringList(QString::fromStdString(grade.label)));
        for (const TeacherTreeSubject& subject : grade.subjects) {
            auto* subjectItem = new QTreeWidgetItem(gradeItem, QStringList(QString::fromStdString(subject.subject)));
            for (const std::string& teacher : subject.teachers) {
                auto* item = new QTreeWidgetItem(subjectItem, QStringList(QString::fromStdString(teacher)));
                // A teacher can appear under several grades or subjects; only the first match
                // becomes current.
                if (!current && TeacherNameOfTreeItem(teacher) == currentTeacher)
                    current = item;
            }
        }
        grades.push_back(gradeItem);
    }
    tree->addTopLevelItems(grades);
    tree->expandAll();
    // When the grade filter hides the current teacher, no item is current, but currentTeacher
    // stays as it was.
    if (current)
        tree->setCurrentItem(current);
    tree->setUpdatesEnabled(true);
}

void CTeacherClassTable::TreeItemChosen(QTreeWidgetItem* item)
{
    // Only the names under a subject are teachers.
    if (!item || !item->parent() || !item->parent()->parent())
        return;
    // Tree texts pass through TeacherNameOfTreeItem to get the table's name. A name with no table
    // is ignored.
    const std::string name = TeacherNameOfTreeItem(item->text(0).toStdString());
    const CTeacherTable* teacher = doc.School().FindTeacherTable(name);
    if (!teacher)
        return;
    currentTeacher = name;
    teacher->BuildProgressRecords();
    // A shown partner's mini table belonged to the previous teacher.
    otherTeacher = nullptr;
    Rebuild();
}

bool CTeacherClassTable::SelectTeacher(const std::string& name)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->parent() && (*it)->parent()->parent() && TeacherNameOfTreeItem((*it)->text(0).toStdString()) == name) {
            tree->setCurrentItem(*it);
            tree->scrollToItem(*it);
            return true;
        }
    return false;
}

// ---- the drawing ----

void CTeacherClassTable::Refresh()
{
    Rebuild();
}

void CTeacherClassTable::ReleaseImage()
{
    // Once released, the next paintEvent builds the picture again, because IsBuilt is then false.
    picture.Release();
}

// The teacher's tables show the shared choice: the class of the chosen
// lesson when it is this teacher's, wherever it was chosen.
void CTeacherClassTable::Rebuild()
{
    const CTeacherTable* teacher = CurrentTeacher();
    if (teacher) {
        const ClassCell* chosen = state.selectedCell;
        // The shared choice sets the class only when the chosen cell is filed with this teacher.
        // Otherwise no class is chosen and any partner table is dropped.
        currentClassTable = chosen && chosen->filedWith == teacher ? chosen->table : nullptr;
        if (!currentClassTable)
            otherTeacher = nullptr;
    }
    picture.Build(teacher, currentClassTable, size());
    update();
}

void CTeacherClassTable::paintEvent(QPaintEvent* event)
{
    // The build is put off until now after ReleaseImage or a resize.
    if (!picture.IsBuilt())
        picture.Build(CurrentTeacher(), currentClassTable, size());
    QPainter painter(this);
    // Only the exposed rectangle is copied, at the same coordinates, from an image built at the
    // window's size.
    painter.drawImage(event->rect(), picture.Image(), event->rect());
    painter.setFont(font());
    // The mini table and then the drag box are drawn over the image, so the box stays on top.
    PaintMiniTable(painter);
    PaintDragBox(painter);
}

void CTeacherClassTable::PaintMiniTable(QPainter& painter)
{
    // The mini table shows only while a partner is hovered for a chosen class.
    if (!otherTeacher || !ChosenClass())
        return;
    const CTeacherTableLayout at =
        CTeacherTableLayout::Mini(doc.School(), Layout().miniTable.x(), Layout().miniTable.y());
    DrawTeacherMiniTableHighlighted(CDrawKit(&painter), miniTable, at, kMiniTableBand, state);
}

void CTeacherClassTable::PaintDragBox(QPainter& painter) const
{
    const ClassCell* dragged = state.draggedCell;
    if (!dragging || !dragged)
        return;
    // The box is a cell less 4 by 2 pixels, centred on the pointer. For example, a column 80 wide
    // and a row 30 high give a 76 x 28 box whose left edge is 38 pixels left of the pointer.
    const int w = Layout().table.columnWidth - 4;
    const int h = Layout().table.rowHeight - 2;
    const CellRect box{dragPoint.x() - w / 2, dragPoint.y() - h / 2, dragPoint.x() - w / 2 + w,
                       dragPoint.y() - h / 2 + h};
    const CDrawKit kit(&painter);
    kit.Fill(box, kDragFill);
    // The text is the class name and then the lesson, or the lesson alone for a cell without a
    // table.
    const std::string text = (dragged->table ? dragged->table->ClassName() : std::string()) + dragged->Lesson();
    kit.Text(box, text, Qt::black, CDrawKit::kCentred, QFontMetrics(painter.font()).height());
}

void CTeacherClassTable::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    tree->setGeometry(kTreeArea.x(), kTreeArea.y(), kTreeArea.width(), std::max(50, height() - kTreeBottomGap));
    // The hit tests follow the new place at once; the drawing at the next paint.
    picture.Place(CurrentTeacher(), size());
    if (picture.IsBuilt())
        picture.Release();
}

// ---- the mouse ----

void CTeacherClassTable::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    // The pointer is kept on every press, so Space has a place even before the mouse moves.
    pointer = point;
    const CTeacherTable* teacher = CurrentTeacher();
    if (!teacher)
        return;
    if (event->button() == Qt::RightButton) {
        RightClick(point);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    const ClassCell* lesson = LessonAt(point);
    // A locked lesson is neither chosen nor dragged, and a click on it offers no free period
    // either.
    if (lesson && lesson->Locked())
        return;
    if (lesson)
        ChooseLesson(*lesson, point);
    else
        OfferFreePeriod(point);
}

const ClassCell* CTeacherClassTable::LessonAt(const QPoint& point) const
{
    const CTeacherTable* teacher = CurrentTeacher();
    return teacher ? Layout().table.ClassCellAt(*teacher, point.x(), point.y()) : nullptr;
}

void CTeacherClassTable::ChooseLesson(const ClassCell& lesson, const QPoint& point)
{
    // Clicking the already chosen lesson keeps the choice and its marks, and only starts a drag.
    if (state.selectedCell != &lesson) {
        currentClassTable = lesson.table;
        state.ChooseForSwap(lesson);
        otherTeacher = nullptr;
    }
    state.draggedCell = &lesson;
    dragging = true;
    dragPoint = point;
    Rebuild();
}

void CTeacherClassTable::ClearChoice()
{
    // There is nothing to forget without a chosen cell that belongs to a table.
    if (!state.selectedCell || !state.selectedCell->table)
        return;
    state.ForgetSwap();
    Rebuild();
}

// A click on a free period (or one with two classes at once) offers the
// teacher's lessons that may still go there.
void CTeacherClassTable::OfferFreePeriod(const QPoint& point)
{
    // Clicking a free period first drops any chosen lesson.
    ClearChoice();
    const CTeacherTable* teacher = CurrentTeacher();
    int row = 0;
    int day = 0;
    // A point outside every cell offers nothing.
    if (!Layout().table.CellAt(point.x(), point.y(), row, day))
        return;
    // Placed counts are brought up to date before the offers are built from them. The offers come
    // back in offeredRecords, which is copied here.
    teacher->UpdatePlacedCounts();
    teacher->BuildOfferList(row, day);
    const std::vector<CTeacherPaiKeProgressInfo*> offered = teacher->offeredRecords;
    if (offered.empty())
        return;
    QMenu menu(this);
    for (size_t i = 0; i < offered.size(); ++i) {
        QAction* action = menu.addAction(QString::fromStdString(offered[i]->text));
        // Each action carries its index plus kFirstOffer, so the reply maps back to its record.
        action->setData(popup_command::kFirstOffer + static_cast<int>(i));
        // A locked lesson of the class at that time is never replaced, nor a rule that must be
        // kept broken.
        action->setEnabled(!offered[i]->table->Cell(row, day).Locked() && !offered[i]->refused);
    }
    QAction* chosen = RunMenu(menu, point);
    if (!chosen || !chosen->isEnabled())
        return;
    const int index = chosen->data().toInt() - popup_command::kFirstOffer;
    // A reply outside the offer command range or past the list is ignored, as is a disabled one.
    if (index < 0 || index > popup_command::kLastOffer - popup_command::kFirstOffer ||
        index >= static_cast<int>(offered.size()))
        return;
    const CTeacherPaiKeProgressInfo& record = *offered[static_cast<size_t>(index)];
    // Written to "pkdata.txt" at once, as every placement by hand; the
    // view has the window drawn again when the document tells of the edit.
    doc.PlaceLesson(record.table->Cell(row, day), record.subject, CSkedDoc::EditWrite::Now);
}

void CTeacherClassTable::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    pointer = point;
    if (dragging) {
        // The rectangle between the old and new points, grown by 100 pixels each way, is
        // repainted, which erases the old box and draws the new one.
        const QRect spanned = QRect(dragPoint, point).normalized().adjusted(-100, -100, 100, 100);
        dragPoint = point;
        update(spanned);
        return;
    }
    // Hover works only when no button or modifier is held.
    if (event->buttons() == Qt::NoButton && event->modifiers() == Qt::NoModifier)
        Hover(point);
}

// Pointing at a period marked √ or ≈ shows the week of the teacher who
// teaches the class then, that period in red.
void CTeacherClassTable::Hover(const QPoint& point)
{
    const CTeacherTable* teacher = CurrentTeacher();
    // Without a teacher or a chosen class there is no partner; a shown one is cleared once.
    if (!teacher || !ChosenClass()) {
        if (otherTeacher) {
            otherTeacher = nullptr;
            update();
        }
        return;
    }
    const ClassCell* oldTarget = state.targetCell;
    // SwapPartner also writes the period under the point into state.targetCell.
    const CTeacherTable* partner = Layout().table.SwapPartner(doc.School(), currentClassTable, state.swapMarks,
                                                              point.x(), point.y(), state.targetCell);
    // There is no repaint when the partner is the same and, if there is one, the same period is
    // still targeted, as when moving within one marked cell.
    if (partner == otherTeacher && (!partner || state.targetCell == oldTarget))
        return;
    otherTeacher = partner;
    if (partner) {
        // The partner's week is copied into miniTable, and its document is set again afterwards.
        miniTable.LoadFrom(*partner);
        miniTable.document = &doc.School();
    }
    update();
}

void CTeacherClassTable::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // During a drag the pointer is kept, so the drag goes on outside the window.
    if (dragging)
        return;
    pointer.reset();
    if (otherTeacher) {
        otherTeacher = nullptr;
        update();
    }
}

void CTeacherClassTable::mouseReleaseEvent(QMouseEvent* event)
{
    pointer = event->position().toPoint();
    // Only a left release during a drag drops; other releases just record the pointer.
    if (event->button() == Qt::LeftButton && dragging)
        Drop(*pointer);
}

// Dropped on a period marked √ or ≈ the two lessons change places;
// dropped well outside the table the lesson leaves the timetable. Neither
// is written to the file at once.
void CTeacherClassTable::Drop(const QPoint& point)
{
    const ClassCell* dragged = state.draggedCell;
    // The drag state is cleared before any edit, so the redraw the edit causes shows no box.
    dragging = false;
    state.draggedCell = nullptr;
    dragPoint = QPoint(0, 0);
    if (SwapWithMarkedNear(point))
        return;
    if (dragged && OutsideTable(point)) {
        // A dragged lesson that belongs to a table drops the swap choice before it is cleared.
        if (dragged->table)
            state.ForgetSwap();
        doc.ClearLesson(*dragged, CSkedDoc::EditWrite::Later);
        return;
    }
    update();  // the drag box goes
}

bool CTeacherClassTable::OutsideTable(const QPoint& point) const
{
    const CTeacherTable* teacher = CurrentTeacher();
    if (!teacher)
        return false;
    const CTeacherTableLayout& table = Layout().table;
    const int dx = (table.columnWidth - 4) / 2;
    // The table grows by half the drag box on each side. For example, a column 80 wide and a row
    // 30 high give dx 38 and dy 14, and only a drop beyond that counts as outside.
    const int dy = (table.rowHeight - 2) / 2;
    const CellRect r = table.Rect();
    const CellRect grown{r.left - dx, r.top - dy, r.right + dx, r.bottom + dy};
    return !grown.Contains(point.x(), point.y());
}

// An edit is drawn when the document tells the view of it, so only a
// swap that did not happen leaves the drawing to the caller.
bool CTeacherClassTable::SwapWithMarkedNear(const QPoint& point)
{
    const CTeacherTable* teacher = CurrentTeacher();
    // The target is the marked period of the chosen class nearest the point, if the layout finds
    // one.
    const ClassCell* target =
        teacher ? Layout().table.MarkedCellNear(currentClassTable, point.x(), point.y()) : nullptr;
    const ClassCell* chosen = state.selectedCell;
    // A swap needs a chosen lesson and a different target whose mark names it a partner.
    if (target && chosen && target != chosen && sked::IsPartner(state.swapMarks.At(*target))) {
        state.ForgetSwap();
        otherTeacher = nullptr;
        doc.SwapLessons(*target, *chosen);  // saved by the next write, not now
        return true;
    }
    return false;
}

// ---- keys ----

void CTeacherClassTable::KeyDown(int key)
{
    // Space swaps with the period under the last pointer place, but only while a partner's week is
    // shown.
    if (key != Qt::Key_Space || !otherTeacher || !pointer)
        return;
    SwapWithMarkedNear(*pointer);
}

bool CTeacherClassTable::eventFilter(QObject* watched, QEvent* event)
{
    // Space is taken from the tree only while a partner is shown; otherwise the tree handles it as
    // usual.
    if (watched == tree && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space && otherTeacher) {
        KeyDown(Qt::Key_Space);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- the lock menu ----

void CTeacherClassTable::RightClick(const QPoint& point)
{
    // A right click drops any chosen lesson first; a point with no lesson opens no menu.
    ClearChoice();
    const ClassCell* lesson = LessonAt(point);
    if (!lesson)
        return;
    QMenu menu(this);
    QAction* lock = menu.addAction(QStringLiteral("锁定/解锁"));
    lock->setData(popup_command::kLock);
    lock->setStatusTip(QStringLiteral("锁定该课"));
    QAction* chosen = RunMenu(menu, point);
    if (chosen && chosen->data().toInt() == popup_command::kLock)
        doc.SetLocked(*lesson, !lesson->Locked());  // saved by the next write, not now
}

QAction* CTeacherClassTable::RunMenu(QMenu& menu, const QPoint& point)
{
    const QPoint global = mapToGlobal(point);
    // When a menuRunner is set, it runs the menu in place of exec. Either way, a dismissed menu
    // gives nullptr.
    return menuRunner ? menuRunner(menu, global) : menu.exec(global);
}
