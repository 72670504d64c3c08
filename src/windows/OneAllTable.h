#pragma once

#include <string>

#include <QImage>
#include <QRect>
#include <QWidget>

#include "CellTip.h"
#include "MasterTableDrawing.h"

class ClassCell;
class CSchool;
class IViewArea;

// The whole-school table: one row per class of the chosen grade (or of every
// grade), one column per period of the week, each lesson in its slot. It
// only shows the timetable; hovering a lesson tells its class and teacher.
//
// The table of the largest school is some 2080 x 42000 pixels, so no image
// of the whole is ever made: the window keeps an image of what the view
// shows and, when the view scrolls, keeps what is still in sight and draws
// only the newly exposed strips.
//
// The header rows and the class names stay in sight as frozen panes: each
// paint draws them over the kept image at the scrolled place, with the same
// drawing as the table, and a point under them is no lesson.
class COneAllTable : public QWidget {
    Q_OBJECT

public:
    explicit COneAllTable(const CSchool& school, IViewArea& view, QWidget* parent);

    // After the timetable changed: redraws the kept image, if there is one.
    void RedrawImage();
    // Drops the kept image; the next paint draws it again. Also takes in a
    // school whose sizes changed.
    void ReleaseImages();
    // The grade shown; gradeCount or more shows every grade ("全校").
    void SetGrade(int g);
    [[nodiscard]] int Grade() const { return grade; }

    // The cell strictly inside a class row and a period column, or nullptr;
    // also nullptr under a frozen pane.
    [[nodiscard]] const ClassCell* HitTest(QPoint point) const;
    // The window's size for the shown classes in a client area that wide.
    [[nodiscard]] QSize WindowSize(int clientWidth) const { return MasterWindowSize(layout, clientWidth); }
    // The scrollable area the view gives the shown classes.
    [[nodiscard]] QSize ScrollSize() const { return MasterScrollSize(layout); }
    [[nodiscard]] const CCellTip& Tip() const { return tip; }
    [[nodiscard]] const MasterTableLayout& Layout() const { return layout; }
    // The kept image: the window area it covers and the memory it takes.
    [[nodiscard]] QRect CachedArea() const { return cacheArea; }
    [[nodiscard]] qsizetype CachedImageBytes() const { return cache.sizeInBytes(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void Relayout();
    void DrawTable(QPainter& painter, const QRect& area) const;
    // The part of the window in sight, where the frozen panes are.
    [[nodiscard]] QRect ShownArea() const;
    void PaintFrozenPanes(QPainter& painter, const QRegion& painted);
    // Makes the kept image cover exactly `wanted`, drawing only what it lacks.
    void FollowVisibleArea(const QRect& wanted);
    void PaintTip(QPainter& painter, const QRegion& painted);
    void RepaintTip();
    void ForgetHover();
    [[nodiscard]] QRect TipBox() const;

    const CSchool& school;
    IViewArea& view;
    int grade = 0;
    MasterTableLayout layout;
    QImage cache;
    QRect cacheArea;
    CCellTip tip;
    const ClassCell* hoverCell = nullptr;  // compared only, never followed
    QRect drawnTip;                  // where the tip was last painted
    QRegion drawnPanes;              // where the frozen panes were last painted
};
