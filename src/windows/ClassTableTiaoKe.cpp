#include "ClassTableTiaoKe.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>

#include "ClassWindowTips.h"
#include "DrawKit.h"
#include "FullPaiKe.h"
#include "MiniTableDrawing.h"
#include "SkedDoc.h"
#include "TeacherTableLayout.h"
#include "ViewArea.h"
#include "ViewState.h"

using namespace class_window;

namespace {

const QColor kHighlight(100, 100, 100);
const QColor kDragFill(200, 180, 180);
// The keyboard's cell: strong while the keyboard is the window's, pale
// while another part of the program has it.
const QColor kCursorFocused(0, 90, 220);
const QColor kCursorUnfocused(150, 170, 210);

// The candidate index a key stands for, -1 for other keys.
int KeyIndex(int key)
{
    static constexpr int kKeys[kKeyCount] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5,
                                             Qt::Key_6, Qt::Key_7, Qt::Key_8, Qt::Key_9, Qt::Key_0,
                                             Qt::Key_Q, Qt::Key_W, Qt::Key_E, Qt::Key_R, Qt::Key_T,
                                             Qt::Key_Y, Qt::Key_U, Qt::Key_I, Qt::Key_O, Qt::Key_P};
    for (int i = 0; i < kKeyCount; ++i)
        if (kKeys[i] == key)
            return i;
    return -1;
}

QAction* AddCommand(QMenu& menu, const std::string& text, int command)
{
    QAction* action = menu.addAction(QString::fromStdString(text));
    action->setData(command);
    return action;
}

}  // namespace

CClassTableTiaoKe::CClassTableTiaoKe(CSkedDoc& document, IViewArea& viewArea, ViewState& viewState, QWidget* parent)
    : QWidget(parent), doc(document), view(viewArea), state(viewState), canvas(document.School(), viewState)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    miniTable.document = &doc.School();
    currentGrade = 0;
    canvas.SetFont(font());
    canvas.ShowGrade(currentGrade);
}

void CClassTableTiaoKe::RefreshBackground()
{
    ShowGrade();
}

void CClassTableTiaoKe::SelectGrade(int grade)
{
    currentGrade = grade;
    ShowGrade();
}

void CClassTableTiaoKe::ShowGrade()
{
    canvas.ShowGrade(currentGrade);
    Rehover();
}

void CClassTableTiaoKe::Redraw(const CClassTable& table)
{
    canvas.RedrawTable(table,
                       mode == ClassWindowMode::Adjusting ? ClassTableStyle::Adjusting : ClassTableStyle::Normal);
    Rehover();
}

void CClassTableTiaoKe::ReleaseImages()
{
    canvas.Release();
}

const ClassCell* CClassTableTiaoKe::CellAt(const QPoint& point) const
{
    const CSchool& school = doc.School();
    int row = 0;
    int day = 0;
    for (int c = 0; c < school.ClassCount(currentGrade); ++c)
        if (const CClassTableLayout* layout = canvas.TableLayout(c))
            if (layout->CellAt(point.x(), point.y(), row, day))
                return &school.ClassTable(currentGrade, c)->Cell(row, day);
    return nullptr;
}

const ClassCell* CClassTableTiaoKe::DropTargetAt(const QPoint& point) const
{
    const ClassCell* cell = CellAt(point);
    if (!cell)
        return nullptr;
    const CellRect r = canvas.CellBox(*cell);
    const int cx = (r.left + r.right) / 2;
    const int cy = (r.top + r.bottom) / 2;
    const bool nearCentre = point.x() >= cx - 10 && point.x() < cx + 10 && point.y() >= cy - 10 && point.y() < cy + 10;
    return nearCentre ? cell : nullptr;
}

// ---- painting ----

void CClassTableTiaoKe::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    canvas.Paint(painter, event->rect());
    painter.setFont(font());
    PaintOverlays(painter);
}

void CClassTableTiaoKe::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    canvas.SetWindowBottom(height());
}

// The view scrolled: the window moved under a pointer that stayed where it
// was, so another part of the canvas lies under it now; and the tip and
// the mini table, which keep to the visible area, must not be carried
// along with the moved pixels.
void CClassTableTiaoKe::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (pointer)
        *pointer += event->oldPos() - event->pos();
    Rehover();
}

void CClassTableTiaoKe::PaintOverlays(QPainter& painter)
{
    const CDrawKit kit(&painter);
    if (popupCell) {
        const CellRect r = canvas.CellBox(*popupCell);
        for (int n = 0; n < 3; ++n)
            kit.RectOutline({r.left + n, r.top + n, r.right - n, r.bottom - n}, kHighlight);
    }
    PaintCursor(painter);
    // The mini table keeps off the pointed cell but may lie under the tip
    // or the dragged lesson, which are drawn over it.
    PaintMiniTable(painter);
    if (state.draggedCell && mode == ClassWindowMode::Adjusting) {
        PaintDragImage(painter);
    } else if (TipShown()) {
        tip.bounds = view.VisibleArea();
        tip.Draw(painter);
    }
}

// A modal dialog (a message, the help, the fixed-lesson dialog) has the
// user's attention: the tip of the cell behind it would only hide it.
bool CClassTableTiaoKe::TipShown() const
{
    return !tip.IsEmpty() && !QApplication::activeModalWidget();
}

QRect CClassTableTiaoKe::CursorFrame() const
{
    const ClassCell* cell = CursorCell();
    if (!cell)
        return {};
    const CellRect r = canvas.CellBox(*cell);
    return {r.left + 1, r.top + 1, r.Width() - 1, r.Height() - 1};
}

void CClassTableTiaoKe::PaintCursor(QPainter& painter) const
{
    const QRect frame = CursorFrame();
    if (frame.isEmpty())
        return;
    const CDrawKit kit(&painter);
    const QColor colour = hasFocus() ? kCursorFocused : kCursorUnfocused;
    for (int n = 0; n < 2; ++n)
        kit.RectOutline(ToCellRect(frame.adjusted(n, n, -n, -n)), colour);
}

// Opening or closing a dialog changes what the overlays show; so does the
// keyboard coming or going, which the view, its focus proxy, tells.
void CClassTableTiaoKe::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        update();
}

void CClassTableTiaoKe::PaintDragImage(QPainter& painter) const
{
    const CellRect cell = canvas.CellBox(*state.draggedCell);
    const int w = cell.Width();
    const int h = cell.Height();
    const int left = dragPoint.x() - w / 2;
    const int top = dragPoint.y() - h / 2;
    const CellRect box{left + 2, top + 2, left + w - 2, top + h - 2};
    const CDrawKit kit(&painter);
    kit.Fill(box, kDragFill);
    const int fontHeight = QFontMetrics(painter.font()).height();
    kit.Text(box, state.draggedCell->Lesson(), Qt::black, CDrawKit::kCentred, fontHeight);
}

void CClassTableTiaoKe::PaintMiniTable(QPainter& painter)
{
    const QRect area = MiniTableArea();
    if (area.isNull())
        return;
    DrawTeacherMiniTable(CDrawKit(&painter), miniTable,
                         CTeacherTableLayout::Mini(doc.School(), area.left(), area.top()));
}

// A corner of whatever part of the canvas is visible, 10 pixels in from its
// edges: the bottom right one, unless the pointed cell lies under it; then
// the bottom left, the top right and the top left, in that order. A view
// too small for any of them keeps the bottom right one.
QRect CClassTableTiaoKe::MiniTableArea() const
{
    if (!state.showTeacherMiniTable || miniTable.name.empty())
        return {};
    const QRect visible = view.VisibleArea();
    const CTeacherTableLayout sized = CTeacherTableLayout::Mini(doc.School(), 0, 0);
    const QSize size(sized.width, sized.height);
    const int left = visible.left() + 10;
    const int right = visible.left() + visible.width() - size.width() - 10;
    const int top = visible.top() + 10;
    const int bottom = visible.top() + visible.height() - size.height() - 10;
    const QRect corners[] = {{QPoint(right, bottom), size},
                             {QPoint(left, bottom), size},
                             {QPoint(right, top), size},
                             {QPoint(left, top), size}};
    if (!hoverCell)
        return corners[0];
    // The cell with its lines.
    const CellRect r = canvas.CellBox(*hoverCell);
    const QRect cell(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
    for (const QRect& corner : corners)
        if (!corner.intersects(cell))
            return corner;
    return corners[0];
}

// ---- hovering ----

void CClassTableTiaoKe::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    // Only a real move gives the keys back to the pointer's cell, not the
    // move the window makes under a still pointer when the view scrolls.
    if (!pointer || *pointer != point)
        keyboardLast = false;
    pointer = point;
    if (state.draggedCell && mode == ClassWindowMode::Adjusting) {
        KeepPointerInView(event->globalPosition().toPoint());
        DragTo(point);
        return;
    }
    UpdateCursor(point);
    Hover(point, event->buttons() != Qt::NoButton || event->modifiers() != Qt::NoModifier);
}

void CClassTableTiaoKe::Hover(const QPoint& point, bool buttonsOrModifiers)
{
    tip.position = point;
    if (buttonsOrModifiers)
        return;
    const ClassCell* cell = CellAt(point);
    if (!cell) {
        if (hoverCell) {
            ForgetHover();
            update();
        }
        return;
    }
    if (cell != hoverCell) {
        if (cell->IsEmpty())
            HoverEmptyCell(*cell);
        else
            HoverFilledCell(*cell);
        hoverCell = cell;
    }
    update();
}

void CClassTableTiaoKe::HoverEmptyCell(const ClassCell& cell)
{
    tip.Clear();
    if (mode == ClassWindowMode::Scheduling && cell.table) {
        ListCandidates(cell, PlacementMode::ByHand, hoverCandidates);
        FillCandidateTip(tip, hoverCandidates, lastChosen);
    }
    miniTable.name.clear();
}

void CClassTableTiaoKe::HoverFilledCell(const ClassCell& cell)
{
    tip.SetSingleLine(FilledCellLine(cell, state.swapMarks.At(cell)));
    ShowTeacherOf(cell);
}

void CClassTableTiaoKe::ShowTeacherOf(const ClassCell& cell)
{
    const CTeacherTable* teacher = doc.School().FindTeacherTable(cell.Teacher());
    if (!teacher) {
        miniTable.name.clear();
        return;
    }
    miniTable.LoadFrom(*teacher);
    miniTable.document = &doc.School();
}

void CClassTableTiaoKe::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (state.draggedCell)
        return;  // the drag keeps the pointer in the view and ends in a drop
    pointer.reset();
    if (hoverCell) {
        ForgetHover();
        update();
    }
}

void CClassTableTiaoKe::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    pointer.reset();
    ForgetHover();
}

void CClassTableTiaoKe::ForgetHover()
{
    hoverCell = nullptr;
    hoverCandidates.clear();
    tip.Clear();
    miniTable.name.clear();
}

// The one rule for the tip, the candidate list and the mini table: whenever
// what the window shows changes, they are worked out again from where the
// pointer last was, as if it had just arrived there. So a candidate list
// shown before a change never places anything after it, and a tip never
// names a lesson that moved.
void CClassTableTiaoKe::Rehover()
{
    ForgetHover();
    if (keyboardLast && CursorCell())
        HoverCursorCell();
    else if (pointer)
        Hover(*pointer, false);
    update();
}

// ---- the cursor ----

// The cursor's cell shows what the pointed cell would: its candidate list
// or its line, with the tip at its bottom right corner.
void CClassTableTiaoKe::HoverCursorCell()
{
    const ClassCell* cell = CursorCell();
    if (!cell || (state.draggedCell && mode == ClassWindowMode::Adjusting))
        return;
    const CellRect box = canvas.CellBox(*cell);
    tip.position = QPoint(box.right - 10, box.bottom - 10);
    if (cell->IsEmpty())
        HoverEmptyCell(*cell);
    else
        HoverFilledCell(*cell);
    hoverCell = cell;
}

void CClassTableTiaoKe::MoveCursor(int key)
{
    if (!cursor.Move(key, doc, currentGrade, hoverCell))
        return;
    ShowCursorCell();
}

void CClassTableTiaoKe::ShowCursor()
{
    if (!cursor.IsShown())
        MoveCursor(Qt::Key_Home);  // a hidden cursor appears instead of moving
}

void CClassTableTiaoKe::GoToClass(int classIndex)
{
    if (classIndex < 0 || classIndex >= doc.School().ClassCount(currentGrade))
        return;
    cursor.MoveTo({classIndex, 0, 0});
    if (const CClassTableLayout* layout = canvas.TableLayout(classIndex))
        view.ShowArea(layout->Area());
    ShowCursorCell();
}

// The cell with its neighbours in its table, the table's title and day
// names when near them, so that what the keys act on is never out of sight.
void CClassTableTiaoKe::ShowCursorCell()
{
    keyboardLast = true;
    ForgetHover();
    HoverCursorCell();
    if (const ClassCell* cell = CursorCell()) {
        const CellRect r = canvas.CellBox(*cell);
        const int w = r.Width();
        const int h = r.Height();
        QRect around(r.left - w, r.top - 2 * h, 3 * w, 4 * h);
        if (const CClassTable* table = cell->table)
            around &= canvas.LayoutOf(*table).Area();
        view.ShowArea(around);
        view.ShowArea(QRect(r.left, r.top, w, h));  // the cell itself first of all
    }
    update();
}

// ---- keys ----

void CClassTableTiaoKe::KeyDown(int key)
{
    if (CClassWindowCursor::IsMoveKey(key)) {
        MoveCursor(key);
        return;
    }
    if (mode != ClassWindowMode::Scheduling)
        return;
    if (key == Qt::Key_Space) {
        const int line = LineOfSubject(tip.lines, lastChosen);
        if (line > 0)
            PlaceByKey(line - 1);
        return;
    }
    if (key == Qt::Key_Delete) {
        DeleteHovered();
        return;
    }
    const int index = KeyIndex(key);
    if (index >= 0)
        PlaceByKey(index);
}

void CClassTableTiaoKe::PlaceByKey(int index)
{
    // The tip holds a header, the candidates and a footer.
    if (!hoverCell || !hoverCell->IsEmpty() || static_cast<int>(tip.lines.size()) < index + 3 ||
        index >= static_cast<int>(hoverCandidates.size()))
        return;
    const PlacementCandidate candidate = hoverCandidates[static_cast<size_t>(index)];
    PlaceCandidate(*hoverCell, candidate);
}

void CClassTableTiaoKe::PlaceCandidate(const ClassCell& cell, const PlacementCandidate& candidate)
{
    if (!cell.table)
        return;
    if (IsAllowed(candidate.verdict)) {
        Place(cell, candidate.course->subject);
        return;
    }
    const std::string why = RefusalNotice(candidate);
    if (!why.empty())
        emit Notice(QString::fromStdString(why));
}

void CClassTableTiaoKe::DeleteHovered()
{
    if (!hoverCell || hoverCell->IsEmpty())
        return;
    ClearCell(*hoverCell);
}

// ---- changing cells ----

// Placements and removals by hand are written at once; the document tells
// the view, which has the changed table drawn again (TimetableChanged).
void CClassTableTiaoKe::Place(const ClassCell& cell, const std::string& subject)
{
    lastChosen = subject;
    doc.PlaceLesson(cell, subject, CSkedDoc::EditWrite::Now);
}

void CClassTableTiaoKe::ClearCell(const ClassCell& cell)
{
    doc.ClearLesson(cell, CSkedDoc::EditWrite::Now);
}

void CClassTableTiaoKe::TimetableChanged(const TimetableChange& change)
{
    if (change.everything) {
        RefreshBackground();
        return;
    }
    for (const CClassTable* table : change.tables)
        if (table && table->gradeIndex == currentGrade)
            Redraw(*table);
}

// ---- clicks ----

void CClassTableTiaoKe::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    pointer = point;
    keyboardLast = false;
    if (cursor.IsShown())
        if (const ClassCell* cell = CellAt(point))
            cursor.MoveTo(*cell, doc, currentGrade);
    if (event->button() == Qt::RightButton)
        RightClick(point);
    else if (event->button() == Qt::LeftButton && mode == ClassWindowMode::Scheduling)
        LeftClickScheduling(point);
    else if (event->button() == Qt::LeftButton)
        ChooseForSwap(point);
}

void CClassTableTiaoKe::mouseReleaseEvent(QMouseEvent* event)
{
    pointer = event->position().toPoint();
    if (event->button() == Qt::LeftButton && state.draggedCell && mode == ClassWindowMode::Adjusting)
        Drop(*pointer);
}

void CClassTableTiaoKe::LeftClickScheduling(const QPoint& point)
{
    const ClassCell* cell = CellAt(point);
    if (!cell) {
        ClickControls(point);
        return;
    }
    if (!cell->Locked())
        ShowCandidateMenu(*cell, point);
}

void CClassTableTiaoKe::ShowCandidateMenu(const ClassCell& cell, const QPoint& point)
{
    popupCell = &cell;
    menuCell = &cell;
    tip.Clear();
    update();
    QMenu menu(this);
    if (!cell.IsEmpty())
        AddCommand(menu, "[空白]", popup_command::kBlank);
    const PlacementCandidates candidates = ListCandidates(cell, PlacementMode::ByHand);
    for (size_t i = 0; i < candidates.size(); ++i)
        AddCommand(menu, CandidateText(candidates[i]), popup_command::kFirstCandidate + static_cast<int>(i));
    QAction* chosen = RunMenu(menu, point);
    popupCell = nullptr;
    Rehover();  // the tip hidden for the menu comes back
    if (!chosen || menuCell != &cell)
        return;
    const int command = chosen->data().toInt();
    if (command == popup_command::kBlank && !cell.IsEmpty()) {
        ClearCell(cell);
    } else if (command >= popup_command::kFirstCandidate && command <= popup_command::kLastCandidate) {
        PlaceCandidate(cell, candidates[static_cast<size_t>(command - popup_command::kFirstCandidate)]);
    }
}

void CClassTableTiaoKe::RightClick(const QPoint& point)
{
    const ClassCell* cell = CellAt(point);
    if (!cell)
        return;
    popupCell = cell;
    contextCell = cell;
    QMenu menu(this);
    if (cell->IsEmpty())
        AddCommand(menu, "排课", popup_command::kFixedLesson)->setStatusTip(QStringLiteral("手工排课"));
    else
        AddCommand(menu, "锁定/解锁", popup_command::kLock)->setStatusTip(QStringLiteral("锁定该课"));
    tip.Clear();
    update();
    QAction* chosen = RunMenu(menu, point);
    popupCell = nullptr;
    Rehover();
    if (!chosen || contextCell != cell)
        return;
    if (chosen->data().toInt() == popup_command::kLock)
        doc.SetLocked(*cell, !cell->Locked());  // saved by the next write, not now
    else if (chosen->data().toInt() == popup_command::kFixedLesson)
        FixLesson(*cell);
}

// "排课": the dialog offers the cell's candidates, refused ones too, and the
// chosen subject is placed whatever its verdict, in the range chosen. The
// document tells the view, which draws the changed tables again.
void CClassTableTiaoKe::FixLesson(const ClassCell& cell)
{
    if (!cell.table)
        return;
    const PlacementCandidates candidates = ListCandidates(cell, PlacementMode::ByHand);
    CFullPaiKe dialog(CandidateTexts(candidates), cell.Lesson(), doc.School().messages, this);
    const bool confirmed = dialogRunner ? dialogRunner(dialog) : dialog.exec() == QDialog::Accepted;
    if (!confirmed || dialog.CandidateIndex() < 0 || dialog.CandidateIndex() >= static_cast<int>(candidates.size()))
        return;
    const std::string& subject = candidates[static_cast<size_t>(dialog.CandidateIndex())].course->subject;
    // Saved by the next write, not now.
    const std::optional<FixedLessonOutcome> outcome = doc.PlaceFixedLesson(cell, subject, dialog.Range());
    // Over many classes the user cannot see every change: say how many
    // classes got the subject and how many teacher clashes it made.
    if (outcome && dialog.Range() != FixedRange::Class)
        emit Notice(QStringLiteral("%1: 改变 %2 个班, 造成教师重课 %3 处")
                        .arg(QString::fromStdString(doc.UndoDescription()))
                        .arg(outcome->classesChanged)
                        .arg(outcome->clashesCaused));
}

bool CClassTableTiaoKe::ClickControls(const QPoint& point)
{
    const int tab = canvas.GradeTabAt(point);
    if (tab >= 0 && tab != currentGrade) {
        SelectGrade(tab);
        return true;
    }
    const int option = canvas.ModeOptionAt(point);
    if (option >= 0 && option != static_cast<int>(mode)) {
        SetMode(static_cast<ClassWindowMode>(option));
        return true;
    }
    return false;
}

void CClassTableTiaoKe::SetMode(ClassWindowMode newMode)
{
    mode = newMode;
    canvas.SetMode(static_cast<int>(mode));
    ShowGrade();
}

void CClassTableTiaoKe::UpdateCursor(const QPoint& point)
{
    const int tab = canvas.GradeTabAt(point);
    const int option = canvas.ModeOptionAt(point);
    const bool pointing = (tab >= 0 && tab != currentGrade) || (option >= 0 && option != static_cast<int>(mode));
    setCursor(pointing ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// Every entry of the window's menus changes the timetable: while another
// program writes the school they are shown greyed (the candidates and their
// verdicts still inform) and none is taken.
QAction* CClassTableTiaoKe::RunMenu(QMenu& menu, const QPoint& point)
{
    if (doc.IsReadOnly())
        for (QAction* action : menu.actions())
            action->setEnabled(false);
    const QPoint global = mapToGlobal(point);
    QAction* chosen = menuRunner ? menuRunner(menu, global) : menu.exec(global);
    return chosen && chosen->isEnabled() ? chosen : nullptr;
}

// ---- adjusting: choose, drag, drop ----

void CClassTableTiaoKe::ChooseForSwap(const QPoint& point)
{
    const ClassCell* cell = CellAt(point);
    if (!cell) {
        ClearChoice();
        ClickControls(point);
        return;
    }
    if (cell->Locked())
        return;
    if (cell != state.selectedCell) {
        ClearChoice();
        state.ChooseForSwap(*cell);
        Redraw(*cell->table);
    }
    state.draggedCell = cell;
    dragPoint = point;
}

void CClassTableTiaoKe::ClearChoice()
{
    if (!state.selectedCell || !state.selectedCell->table)
        return;
    const CClassTable* table = state.selectedCell->table;
    state.ForgetSwap();
    Redraw(*table);
}

void CClassTableTiaoKe::DragTo(const QPoint& point)
{
    const QRect spanned = QRect(dragPoint, point).normalized().adjusted(-100, -100, 100, 100);
    dragPoint = point;
    update(spanned);
}

void CClassTableTiaoKe::Drop(const QPoint& point)
{
    const ClassCell* target = DropTargetAt(point);
    const ClassCell* chosen = state.selectedCell;
    if (target && chosen && sked::IsPartner(state.swapMarks.At(*target))) {
        state.ForgetSwap();
        doc.SwapLessons(*target, *chosen);  // saved by the next write, not now
    }
    state.draggedCell = nullptr;
    dragPoint = QPoint(0, 0);
    // The tip of where the drag began is out of date even without a swap.
    Rehover();
}

void CClassTableTiaoKe::KeepPointerInView(const QPoint& globalPoint)
{
    const QRect area = view.ClientRectOnScreen();
    if (area.isEmpty() || area.contains(globalPoint))
        return;
    QCursor::setPos(std::clamp(globalPoint.x(), area.left(), area.right()),
                    std::clamp(globalPoint.y(), area.top(), area.bottom()));
}
