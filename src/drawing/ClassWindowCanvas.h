#pragma once

#include <array>
#include <vector>

#include <QFont>
#include <QImage>
#include <QRect>

#include "ClassTableDrawing.h"
#include "SchoolLimits.h"

class CSchool;
class CClassTable;
class ClassCell;
class QPainter;
struct ViewState;

// The background of the class timetable window: the marble texture, every
// class table of one grade, the grade tabs and the two mode options.
//
// The canvas of a large school is far wider than any screen (50 tables side
// by side), so it is never held as one image: each table is drawn into an
// image of its own, made when it is first painted and kept until that table
// changes, and the texture, tabs and options are painted straight from their
// few primitives. A repaint copies only what the painted area touches.
class CClassWindowCanvas {
public:
    CClassWindowCanvas(const CSchool& school, const ViewState& view);

    // Shows the grade's tables, all in the normal style; lays them out at
    // once so hit testing never waits for a paint.
    void ShowGrade(int grade);
    // Forgets every drawn image; the next paint redraws what it shows.
    void Release();
    // Draws the table again, in the given style, at its next paint.
    void RedrawTable(const CClassTable& table, ClassTableStyle style);

    // Rows of the tabs and the options, from the bottom of the window.
    void SetWindowBottom(int bottom);
    // The least window height that holds the tables, the tabs under them and
    // the options under the tabs; a lower window cuts the options off.
    [[nodiscard]] int MinimumHeight() const;
    // The font of the tabs' and options' texts, which sizes them.
    void SetFont(const QFont& textFont);
    void SetMode(int mode) { currentMode = mode; }
    // The tabs are drawn (and react) only while the whole school is chosen.
    [[nodiscard]] bool TabsShown() const;

    // Paints the part of the canvas inside the area.
    void Paint(QPainter& painter, const QRect& area);

    // Hit areas of the tabs (only while they are shown) and the options.
    [[nodiscard]] int GradeTabAt(const QPoint& point) const;    // -1: none
    [[nodiscard]] int ModeOptionAt(const QPoint& point) const;  // -1: none
    // Where the shown grade's table of that class lies; nullptr for a class
    // the grade does not have.
    [[nodiscard]] const CClassTableLayout* TableLayout(int classIndex) const;
    // Where the table lies in the class window, shown or not.
    [[nodiscard]] CClassTableLayout LayoutOf(const CClassTable& table) const;
    // The box of the cell in the class window.
    [[nodiscard]] CellRect CellBox(const ClassCell& cell) const;
    // The canvas area of a table, shadows included.
    [[nodiscard]] QRect TableArea(const CClassTable& table) const { return LayoutOf(table).Bounds(); }
    [[nodiscard]] size_t CachedImageBytes() const;

private:
    struct TableImage {
        QImage image;
        ClassTableStyle style = ClassTableStyle::Normal;
    };

    void PaintTexture(QPainter& painter, const QRect& area) const;
    void PaintTables(QPainter& painter, const QRect& area);
    [[nodiscard]] QImage DrawTableImage(const CClassTable& table, const CClassTableLayout& layout,
                                        ClassTableStyle style) const;
    void LayoutControls();
    void PaintGradeTabs(QPainter& painter) const;
    void PaintModeOptions(QPainter& painter) const;
    [[nodiscard]] int FirstTableHeight() const;
    [[nodiscard]] int TablesBottom() const;
    [[nodiscard]] int TabRowY() const;
    [[nodiscard]] int OptionRowY() const;

    const CSchool& school;
    const ViewState& view;
    int grade = -1;
    int currentMode = 0;
    int windowBottom = 0;
    std::vector<TableImage> tableImages;  // by class index of the shown grade
    std::vector<CClassTableLayout> tableLayouts;  // likewise
    QFont font;
    std::array<QRect, sked::kMaxGrades> tabAreas{};  // the current grade's enlarged by 1
    std::array<QRect, 2> optionAreas{};
};
