#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QPoint>
#include <QRect>
#include <QWidget>

#include "CellTip.h"
#include "ClassWindowCanvas.h"
#include "ClassWindowCursor.h"
#include "PlacementCheck.h"
#include "TeacherMiniTable.h"
#include "WindowCommands.h"

struct TimetableChange;

class CSkedDoc;
class CClassTable;
class CFullPaiKe;
class ClassCell;
class IViewArea;
struct ViewState;
class QMenu;
class QAction;

// The class timetable window: every class timetable of one grade side by
// side. In the scheduling operation the user places lessons from the
// candidate list, by key or menu; in the adjusting operation a chosen lesson
// is dragged onto a cell marked √ or ≈ to swap the two.
//
// The arrow keys, Home, End, Page Up and Page Down move a cell cursor. The
// keys that act on the pointed cell act on the cursor's cell while the
// keyboard moved last, and on the pointer's cell again once the mouse moves.
//
// The window lies at the top left of the view's scrollable area, so its own
// coordinates are canvas coordinates.
class CClassTableTiaoKe : public QWidget {
    Q_OBJECT
public:
    // Shows the menu at a global point and returns the chosen action (or
    // none); tests replace it to choose without a modal loop.
    using MenuRunner = std::function<QAction*(QMenu& menu, const QPoint& globalPoint)>;
    // Runs the fixed-lesson dialog and says whether it was confirmed; tests
    // replace it to fill the dialog and press its buttons without a modal loop.
    using DialogRunner = std::function<bool(CFullPaiKe& dialog)>;

    CClassTableTiaoKe(CSkedDoc& doc, IViewArea& view, ViewState& state, QWidget* parent);

    // Redraws the background of the shown grade (after a change of the
    // timetables by a command, or when the window is shown again).
    void RefreshBackground();
    // An edit of the timetable: the tables it changed in the shown grade
    // are drawn again, or the whole grade when everything changed.
    void TimetableChanged(const TimetableChange& change);
    void SelectGrade(int grade);
    // A key passed on by the view, as a Qt key code.
    void KeyDown(int key);
    // Puts the cursor on the first cell of the class of the shown grade and
    // brings it into sight, as if the keyboard had moved it there.
    void GoToClass(int classIndex);
    // Shows the cursor where the first key would start it, if not shown yet.
    void ShowCursor();
    // Drops the drawn images; the next paint draws them again.
    void ReleaseImages();
    [[nodiscard]] int CurrentGrade() const { return currentGrade; }
    [[nodiscard]] ClassWindowMode Mode() const { return mode; }

    // The one hit test: the cell of the shown grade's tables under the point.
    [[nodiscard]] const ClassCell* CellAt(const QPoint& point) const;
    // The drop target: a √ / ≈ candidate whose centre's 20 x 20 square holds the point.
    [[nodiscard]] const ClassCell* DropTargetAt(const QPoint& point) const;

    [[nodiscard]] const CCellTip& Tip() const { return tip; }
    [[nodiscard]] const CTeacherMiniTable& MiniTable() const { return miniTable; }
    // Where the teacher's mini table is drawn, never over the pointed cell;
    // empty while none is shown.
    [[nodiscard]] QRect MiniTableArea() const;
    [[nodiscard]] const std::string& LastChosenSubject() const { return lastChosen; }
    [[nodiscard]] const ClassCell* HoverCell() const { return hoverCell; }
    // The cell a choice list is open for, drawn highlighted; none otherwise.
    [[nodiscard]] const ClassCell* PopupCell() const { return popupCell; }
    // The box of the cell in the window.
    [[nodiscard]] CellRect CellBox(const ClassCell& cell) const { return canvas.CellBox(cell); }
    // The keyboard's cell, none until a key moved it.
    [[nodiscard]] const ClassCell* CursorCell() const { return cursor.Cell(doc, currentGrade); }
    [[nodiscard]] bool KeyboardMovedLast() const { return keyboardLast; }
    // The frame drawn round the cursor's cell; empty while there is none.
    [[nodiscard]] QRect CursorFrame() const;
    // Is the hover tip drawn? Not while a modal dialog is open.
    [[nodiscard]] bool TipShown() const;
    [[nodiscard]] const CClassWindowCanvas& Canvas() const { return canvas; }
    void SetMenuRunner(MenuRunner runner) { menuRunner = std::move(runner); }
    void SetDialogRunner(DialogRunner runner) { dialogRunner = std::move(runner); }

signals:
    // Something the user should know on the status bar: what a fixed
    // placement over a grade or the school changed, or why a key or a
    // choice did nothing (a refused candidate is not placed).
    void Notice(const QString& text);

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void PaintOverlays(QPainter& painter);
    void PaintDragImage(QPainter& painter) const;
    void PaintMiniTable(QPainter& painter);
    void PaintCursor(QPainter& painter) const;

    void Hover(const QPoint& point, bool buttonsOrModifiers);
    void HoverEmptyCell(const ClassCell& cell);
    void HoverFilledCell(const ClassCell& cell);
    void ShowTeacherOf(const ClassCell& cell);
    void ForgetHover();
    void Rehover();
    void MoveCursor(int key);
    void HoverCursorCell();
    void ShowCursorCell();

    // What the window shows changed: the grade's tables laid out again, or
    // one table drawn again in the mode's style. Both work the hover out
    // afresh (Rehover).
    void ShowGrade();
    void Redraw(const CClassTable& table);

    void PlaceByKey(int index);
    // Places the candidate, or says why it is refused.
    void PlaceCandidate(const ClassCell& cell, const PlacementCandidate& candidate);
    void DeleteHovered();
    void Place(const ClassCell& cell, const std::string& subject);
    void ClearCell(const ClassCell& cell);

    void LeftClickScheduling(const QPoint& point);
    void ShowCandidateMenu(const ClassCell& cell, const QPoint& point);
    void RightClick(const QPoint& point);
    void FixLesson(const ClassCell& cell);
    bool ClickControls(const QPoint& point);
    void SetMode(ClassWindowMode newMode);
    void UpdateCursor(const QPoint& point);

    void ChooseForSwap(const QPoint& point);
    void DragTo(const QPoint& point);
    void Drop(const QPoint& point);
    void ClearChoice();
    void KeepPointerInView(const QPoint& globalPoint);

    QAction* RunMenu(QMenu& menu, const QPoint& point);

    CSkedDoc& doc;
    IViewArea& view;
    ViewState& state;
    CClassWindowCanvas canvas;
    const ClassCell* hoverCell = nullptr;
    PlacementCandidates hoverCandidates;  // what the tip of the hovered empty cell lists
    CClassWindowCursor cursor;
    bool keyboardLast = false;  // the cursor, not the pointer, names the cell keys act on
    // Where the pointer last was over the window; none once it left or the
    // window was hidden.
    std::optional<QPoint> pointer;
    CCellTip tip;
    QPoint dragPoint;
    CTeacherMiniTable miniTable;
    ClassWindowMode mode = ClassWindowMode::Scheduling;
    std::string lastChosen;
    const ClassCell* menuCell = nullptr;
    const ClassCell* contextCell = nullptr;
    const ClassCell* popupCell = nullptr;
    int currentGrade = -1;
    MenuRunner menuRunner;
    DialogRunner dialogRunner;
};
