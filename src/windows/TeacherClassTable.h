#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QPoint>
#include <QWidget>

#include "TeacherMiniTable.h"
#include "TeacherWindowPicture.h"

class CSkedDoc;
class CTeacherTable;
class ClassCell;
struct ViewState;
class QAction;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

// The teacher timetable window: a tree of the school's teachers by grade
// and subject at the left, the chosen teacher's week in the middle. The
// user places an outstanding lesson of the teacher into a free period,
// swaps a chosen lesson with a period marked √ or ≈ (seeing the other
// teacher's week while pointing at it), removes a lesson by dragging it out
// of the table, and locks or unlocks a lesson. Every change goes through
// the document's edit operations.
class CTeacherClassTable : public QWidget {
    Q_OBJECT
public:
    // Shows the menu at a global point and returns the chosen action (or
    // none); tests replace it to choose without a modal loop.
    using MenuRunner = std::function<QAction*(QMenu& menu, const QPoint& globalPoint)>;

    CTeacherClassTable(CSkedDoc& doc, ViewState& state, QWidget* parent);

    // Draws the window again from the timetable as it is now.
    void Refresh();
    // Drops the drawing while the window is out of sight.
    void ReleaseImage();
    // A key passed on by the view, as a Qt key code: space swaps with the
    // marked period under the pointer.
    void KeyDown(int key);
    // The grades the tree lists: a grade index, or the grade count for the
    // whole school.
    void SetGrade(int grade);
    [[nodiscard]] int Grade() const { return gradeFilter; }
    // The least size that shows everything right of the tree.
    [[nodiscard]] QSize MinimumSize() const { return picture.MinimumSize(); }

    [[nodiscard]] const CTeacherTable* CurrentTeacher() const;
    [[nodiscard]] const std::string& CurrentTeacherName() const { return currentTeacher; }
    [[nodiscard]] const CTeacherTable* OtherTeacher() const { return otherTeacher; }
    [[nodiscard]] QTreeWidget* Tree() const { return tree; }
    [[nodiscard]] bool HasImage() const { return picture.IsBuilt(); }
    [[nodiscard]] const TeacherWindowLayout& Layout() const { return picture.Layout(); }
    // The class of the chosen lesson when it is this teacher's; none otherwise.
    [[nodiscard]] const CClassTable* ChosenClass() const;
    // The class of the lesson chosen here or, when it is the teacher's, in
    // the class window; its swap marks are drawn in the teacher's table.
    [[nodiscard]] const CClassTable* CurrentClassTable() const { return currentClassTable; }
    // Selects the teacher in the tree, as a click on the name does; false
    // when the tree does not list the name.
    bool SelectTeacher(const std::string& name);
    void SetMenuRunner(MenuRunner runner) { menuRunner = std::move(runner); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildTree();
    void TreeItemChosen(QTreeWidgetItem* item);
    void Rebuild();
    void PaintDragBox(QPainter& painter) const;
    void PaintMiniTable(QPainter& painter);
    [[nodiscard]] const ClassCell* LessonAt(const QPoint& point) const;

    void ChooseLesson(const ClassCell& lesson, const QPoint& point);
    void ClearChoice();
    void OfferFreePeriod(const QPoint& point);
    void Hover(const QPoint& point);
    void Drop(const QPoint& point);
    bool SwapWithMarkedNear(const QPoint& point);
    void RightClick(const QPoint& point);
    [[nodiscard]] bool OutsideTable(const QPoint& point) const;
    QAction* RunMenu(QMenu& menu, const QPoint& point);

    CSkedDoc& doc;
    ViewState& state;
    QTreeWidget* tree = nullptr;
    CTeacherWindowPicture picture;
    QPoint dragPoint;
    bool dragging = false;  // a lesson chosen here is being dragged
    std::optional<QPoint> pointer;
    const CTeacherTable* otherTeacher = nullptr;
    const CClassTable* currentClassTable = nullptr;
    CTeacherMiniTable miniTable;
    std::string currentTeacher;
    int gradeFilter = -1;
    MenuRunner menuRunner;
};
