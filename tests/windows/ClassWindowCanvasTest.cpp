/*
 * Paints the class window's canvas for the small school into an image and probes single pixels to
 * pin down its drawing. The probes cover a marble texture tiled from the canvas corner, the class
 * tables, grade tabs that show only while the whole school is chosen, and two mode options with
 * their circles and dots. GradeTabAt and ModeOptionAt are checked against what is drawn. The tests
 * also check that any window from MinimumHeight keeps the tabs under the tables and the options
 * under the tabs. Expected positions are derived from the same 14-pixel font, a 700-pixel window
 * bottom and the first class table's height.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QFont>
#include <QFontMetrics>

#include "ClassTable.h"
#include "ClassWindowCanvas.h"
#include "PaintedImage.h"
#include "Pictures.h"
#include "SchoolSetUp.h"
#include "SmallSchool.h"
#include "ViewState.h"

namespace {

// The image starts in this colour, so any pixel the canvas leaves unpainted keeps it.
const QColor kPaper(0, 128, 128);
const QColor kTabEdge(180, 180, 180);
const QColor kTabShadow(150, 150, 150);
const QColor kOptionFill(220, 220, 220);
const QColor kTableGrey(150, 150, 150);
// An invalid colour: ExpectProbes then expects the texture pixel at the probe's own point.
const QColor kTexture;  // a probe that expects the marble texture
constexpr int kWindowBottom = 700;
// (3 + 2 + 2) * 36 + 1 = 253; SetUp asserts this, because every position derived from it depends
// on it.
constexpr int kTableHeight = (3 + 2 + 2) * 36 + 1;  // the small school's first class table
// Top of the tab row for the fixture's window: (700 + 2 * 253) / 3 - 4 = 398.
constexpr int kTabY = (kWindowBottom + 2 * kTableHeight) / 3 - 4;

// The canvas is given this same font, so widths and heights measured here match the ones it lays
// out with.
QFont CanvasFont()
{
    QFont font;
    font.setPixelSize(14);
    return font;
}

int Advance(const char* text) { return QFontMetrics(CanvasFont()).horizontalAdvance(QString::fromUtf8(text)); }
int TextHeight() { return QFontMetrics(CanvasFont()).height(); }

// Left, top, right, bottom, right and bottom exclusive.
QRect Edges(int left, int top, int right, int bottom) { return {left, top, right - left, bottom - top}; }

class ClassWindowCanvasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc = BuildSchool(SmallSchool());
        ASSERT_EQ(CClassTableLayout(*SchoolOf(*doc).ClassTable(0, 0), 0, 0).height, kTableHeight);
        shown.currentGrade = SchoolOf(*doc).gradeCount;  // the whole school: tabs shown
        // The canvas is built on the fixture's ViewState. Tests change shown afterwards and expect
        // the canvas to follow. canvas is declared last, so it is destroyed before shown and doc.
        canvas = std::make_unique<CClassWindowCanvas>(doc->School(), shown);
        canvas->SetFont(CanvasFont());
        canvas->SetWindowBottom(kWindowBottom);
        // Grade 0 becomes the shown tab, the framed one the tab test probes.
        canvas->ShowGrade(0);
    }

    // area limits what the canvas paints; everything outside it stays paper.
    [[nodiscard]] PaintedImage Paint(const QRect& area = QRect(0, 0, 800, 720)) const
    {
        PaintedImage painted(QSize(800, 720), kPaper);
        painted.Paint([&](QPainter& painter) { canvas->Paint(painter, area); });
        return painted;
    }

    // A mismatch prints the probe's name, with colours compared as hex.
    static void ExpectProbes(const PaintedImage& painted, const std::vector<Probe>& probes)
    {
        for (const Probe& p : probes) {
            const QRgb expected = p.colour.isValid() ? p.colour.rgb() : Texel(p.at);
            EXPECT_EQ(Hex(painted.At(p.at)), Hex(expected)) << p.name;
        }
    }

    // The texture is laid from the canvas corner, the table images included.
    static QRgb Texel(const QPoint& at)
    {
        // Loaded once and converted to RGB32 so pixel() gives an opaque colour comparable with the
        // painted pixels.
        static const QImage tile = pictures::MarbleTexture().toImage().convertToFormat(QImage::Format_RGB32);
        // Tiling from the corner maps point (130, 3) to (130 % width, 3) in the tile.
        return tile.pixel(at.x() % tile.width(), at.y() % tile.height());
    }

    std::unique_ptr<CSkedDoc> doc;
    ViewState shown;
    std::unique_ptr<CClassWindowCanvas> canvas;
};

TEST_F(ClassWindowCanvasTest, TextureIsTiledFromTheCanvasCorner)
{
    const CClassTable& table = *SchoolOf(*doc).ClassTable(0, 0);
    const CClassTableLayout layout = class_window_layout::Placed(doc->School(), table);
    const QRect bounds = layout.Bounds();
    // bounds.right() and bounds.bottom() are QRect's last column and row. They lie inside the
    // table's image but past its shadows, where the texture must match canvas coordinates rather
    // than a tile restarted at the table.
    const std::vector<Probe> probes = {
        {"canvas corner", {0, 0}, kTexture},
        {"past the first tile", {130, 3}, kTexture},
        {"below the tables", {700, 300}, kTexture},
        {"inside a table image, right of its shadows", {bounds.right(), bounds.top() + 40}, kTexture},
        {"inside a table image, under its shadows", {bounds.left() + 2, bounds.bottom()}, kTexture},
        {"the table drawn at its origin", {layout.originX, layout.originY + 36}, kTableGrey},
    };
    ExpectProbes(Paint(), probes);
    // Painting only this 40 x 40 area textures (660, 320) and leaves (640, 320), just left of it,
    // as paper.
    const QRect area(650, 300, 40, 40);
    const std::vector<Probe> inArea = {
        {"inside the painted area", {660, 320}, kTexture},
        {"outside the painted area", {640, 320}, kPaper},
    };
    ExpectProbes(Paint(area), inArea);
}

TEST_F(ClassWindowCanvasTest, GradeTabsFrameTheShownGradeAndShadowTheOthers)
{
    const int cx0 = Advance("七年级");
    const int cx1 = Advance("八年级");
    const int cy = TextHeight();
    // The shown tab's inner frame runs from x 42 to 40 + label width + 22 and from kTabY + 2 to
    // kTabY + text height + 14, right and bottom exclusive. The outer frame is one pixel larger on
    // each side. Together they form a two-line bevel: outer black top-left and white bottom-right,
    // inner the reverse.
    const QRect inner = Edges(40 + 2, kTabY + 2, 40 + cx0 + 22, kTabY + cy + 14);
    const QRect outer = inner.adjusted(-1, -1, 1, 1);
    // The next tab starts 50 pixels after the first label's width. Unshown tabs are label width +
    // 20 by text height + 12, with grey edges and a white inside.
    const int x1 = 40 + cx0 + 50;
    const QRect other = Edges(x1, kTabY, x1 + cx1 + 20, kTabY + cy + 12);
    // One past the other tab's last column and row, where its shadow begins.
    const int right = other.right() + 1;
    const int bottom = other.bottom() + 1;
    // The shadow has three steps. Row k under the tab starts k + 1 right of its left edge, column
    // k beside it starts k + 1 below its top, and both run to the corner (right + k, bottom + k).
    const std::vector<Probe> probes = {
        {"shown tab: outer left is black", {outer.left(), outer.center().y()}, Qt::black},
        {"shown tab: outer top is black", {outer.center().x(), outer.top()}, Qt::black},
        {"shown tab: outer right is white", {outer.right(), outer.center().y()}, Qt::white},
        {"shown tab: outer bottom is white", {outer.center().x(), outer.bottom()}, Qt::white},
        {"shown tab: outer bottom-left corner is white", outer.bottomLeft(), Qt::white},
        {"shown tab: inner left is white", {inner.left(), inner.center().y()}, Qt::white},
        {"shown tab: inner top is white", {inner.center().x(), inner.top()}, Qt::white},
        {"shown tab: inner right is black", {inner.right(), inner.center().y()}, Qt::black},
        {"shown tab: inner top-right corner is black", inner.topRight(), Qt::black},
        {"shown tab: inner bottom is black", {inner.center().x(), inner.bottom()}, Qt::black},
        {"shown tab: not filled", inner.topLeft() + QPoint(1, 1), kTexture},
        {"shown tab: nothing left of it", {outer.left() - 1, outer.center().y()}, kTexture},
        {"shown tab: nothing right of it", {outer.right() + 1, outer.center().y()}, kTexture},
        {"other tab: left edge", {x1, other.center().y()}, kTabEdge},
        {"other tab: top edge", {other.center().x(), kTabY}, kTabEdge},
        {"other tab: right edge", {right - 1, other.center().y()}, kTabEdge},
        {"other tab: bottom edge", {other.center().x(), bottom - 1}, kTabEdge},
        {"other tab: white inside", {x1 + 1, kTabY + 1}, Qt::white},
        {"other tab: white to its last inner pixel", {right - 2, bottom - 2}, Qt::white},
        {"shadow: not under the left edge", {x1, bottom}, kTexture},
        {"shadow: first row from one right", {x1 + 1, bottom}, kTabShadow},
        {"shadow: first column from one down", {right, kTabY + 1}, kTabShadow},
        {"shadow: not beside the top edge", {right, kTabY}, kTexture},
        {"shadow: first corner", {right, bottom}, kTabShadow},
        {"shadow: third row starts three right", {x1 + 3, bottom + 2}, kTabShadow},
        {"shadow: left of the third row", {x1 + 2, bottom + 2}, kTexture},
        {"shadow: third column starts three down", {right + 2, kTabY + 3}, kTabShadow},
        {"shadow: above the third column", {right + 2, kTabY + 2}, kTexture},
        {"shadow: third corner", {right + 2, bottom + 2}, kTabShadow},
        {"shadow: nothing under the third corner", {right + 2, bottom + 3}, kTexture},
        {"shadow: no fourth row", {other.center().x(), bottom + 3}, kTexture},
        {"shadow: no fourth column", {right + 3, other.center().y()}, kTexture},
    };
    const PaintedImage painted = Paint();
    ExpectProbes(painted, probes);
    // Both labels are drawn black inside their frames.
    EXPECT_TRUE(painted.HasInk(inner.adjusted(1, 1, -1, -1), Qt::black)) << "shown tab's label";
    EXPECT_TRUE(painted.HasInk(other.adjusted(1, 1, -1, -1), Qt::black)) << "other tab's label";
}

struct TabsShownCase {
    const char* name;
    int currentGrade;
    bool shown;
};

TEST_F(ClassWindowCanvasTest, TabsAreDrawnOnlyWhileTheWholeSchoolIsChosen)
{
    // The small school has two grades, so currentGrade 2 is the whole school.
    const std::vector<TabsShownCase> cases = {
        {"whole school", 2, true},
        {"one grade", 0, false},
        {"the other grade", 1, false},
    };
    // The second tab's left edge. Three pixels right of it, GradeTabAt must return 1 while the
    // tabs show and -1 otherwise.
    const QPoint otherTabLeft(40 + Advance("七年级") + 50, kTabY + 5);
    for (const TabsShownCase& c : cases) {
        SCOPED_TRACE(c.name);
        shown.currentGrade = c.currentGrade;
        const PaintedImage painted = Paint();
        EXPECT_EQ(Hex(painted.At(otherTabLeft)), Hex(c.shown ? kTabEdge.rgb() : Texel(otherTabLeft)));
        EXPECT_EQ(canvas->GradeTabAt(otherTabLeft + QPoint(3, 0)), c.shown ? 1 : -1);
    }
}

struct LabelCase {
    const char* name;
    std::string grade;
    const char* label;
};

TEST_F(ClassWindowCanvasTest, TabLabelSizesTheTab)
{
    // A label is the grade name with 年级 appended unless the name already ends in it, whatever its
    // length.
    const std::vector<LabelCase> cases = {
        {"short name gets 年级", "初一", "初一年级"},
        {"long name ending in 年级 stays", "七年级", "七年级"},
        {"long name without 年级 gets it", "高中一", "高中一年级"},
        {"digit gets 年级", "7", "7年级"},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Renaming grade 0 and showing grade 1 leaves the first tab unshown. Its grey right edge
        // at 40 + width + 19 and the shown second tab's outer left at 40 + width + 51 must both
        // follow the new label's width.
        SchoolOf(*doc).gradeNames[0] = c.grade;
        canvas->ShowGrade(1);
        const int cx = Advance(c.label);
        const PaintedImage painted = Paint();
        EXPECT_EQ(Hex(painted.At(40 + cx + 19, kTabY + 5)), Hex(kTabEdge)) << "first tab's right edge";
        EXPECT_EQ(Hex(painted.At(40 + cx + 50 + 1, kTabY + 5)), Hex(Qt::black)) << "second tab's outer left";
    }
}

struct OptionGeometry {
    int x;
    int y;
    int cx;
};

OptionGeometry Option(int i, int windowBottom)
{
    // Rebuilds kTabY for another window bottom. An option sits at x = 60 + 160 * i, at y = the
    // larger of (bottom + 253) / 2 + 20 and tab top + 70. For 700 that is max(496, 468) = 496; for
    // 500 the tab top is 331, giving max(396, 401) = 401.
    const int tabY = (windowBottom + 2 * kTableHeight) / 3 - 4;
    return {i * 160 + 60, std::max((windowBottom + kTableHeight) / 2 + 20, tabY + 70),
            Advance(i == 0 ? "排课操作" : "调课操作")};
}

struct OptionCase {
    const char* name;
    int windowBottom;
    int option;
};

TEST_F(ClassWindowCanvasTest, ModeOptionsFillTheirRectanglesAndCentreTheirTexts)
{
    const std::vector<OptionCase> cases = {
        {"first option, row under the window's middle", 700, 0},
        {"second option, row under the window's middle", 700, 1},
        {"first option, row under the tabs", 500, 0},
    };
    for (const OptionCase& c : cases) {
        SCOPED_TRACE(c.name);
        canvas->SetWindowBottom(c.windowBottom);
        const auto [x, y, cx] = Option(c.option, c.windowBottom);
        const PaintedImage painted = Paint();
        // The fill spans x - 10 to x + cx + 39 and y - 14 to y + 13 inclusive; one pixel past each
        // side is texture.
        const std::vector<Probe> probes = {
            {"fill's top-left", {x - 10, y - 14}, kOptionFill},
            {"fill's bottom-right", {x + cx + 39, y + 13}, kOptionFill},
            {"left of the fill", {x - 11, y}, kTexture},
            {"right of the fill", {x + cx + 40, y}, kTexture},
            {"above the fill", {x, y - 15}, kTexture},
            {"under the fill", {x, y + 14}, kTexture},
        };
        ExpectProbes(painted, probes);
        // Ink is searched from x + 17 so the circle is left out. The text must centre within 2
        // pixels between x + 10 and the fill's end at x + cx + 40.
        const QRect text = painted.InkBounds(Edges(x + 17, y - 14, x + cx + 40, y + 14), Qt::black);
        ASSERT_FALSE(text.isNull());
        EXPECT_NEAR(text.center().x(), (x + 10 + x + cx + 40) / 2, 2);
        // ModeOptionAt hits at the fill's top-left pixel and misses one past its right edge.
        EXPECT_EQ(canvas->ModeOptionAt({x - 10, y - 14}), c.option);
        EXPECT_EQ(canvas->ModeOptionAt({x + cx + 40, y}), -1);
    }
}

// The first and last y of the column x where the hit test finds the index.
std::pair<int, int> Span(int x, int index, const std::function<int(QPoint)>& hit)
{
    // Both stay -1 when no y in 0..1999 hits the index.
    int first = -1;
    int last = -1;
    for (int y = 0; y < 2000; ++y)
        if (hit({x, y}) == index) {
            first = first < 0 ? y : first;
            last = y;
        }
    return {first, last};
}

TEST_F(ClassWindowCanvasTest, AnyWindowFromTheMinimumHeightHoldsTabsUnderTheTablesAndOptionsUnderTheTabs)
{
    constexpr int kTablesBottom = 30 + kTableHeight + 6;  // the shadows' last row is kTablesBottom - 1
    const int minimum = canvas->MinimumHeight();
    const auto tabAt = [&](QPoint p) { return canvas->GradeTabAt(p); };
    const auto optionAt = [&](QPoint p) { return canvas->ModeOptionAt(p); };
    // Heights go from MinimumHeight up 600 pixels in steps of 5. x 45 crosses the first tab, and x
    // 55 crosses the first option, whose fill starts at 60 - 10 = 50.
    for (int height = minimum; height < minimum + 600; height += 5) {
        SCOPED_TRACE("window height " + std::to_string(height));
        canvas->SetWindowBottom(height);
        const auto [tabTop, tabBottom] = Span(45, 0, tabAt);
        const auto [optionTop, optionBottom] = Span(55, 0, optionAt);
        // Tabs start at least 20 pixels under the tables' shadows. Options start below the tabs'
        // last row, and at least 10 free rows remain under them.
        EXPECT_GE(tabTop, kTablesBottom + 20);
        EXPECT_GT(optionTop, tabBottom);
        EXPECT_LE(optionBottom, height - 11) << "10 pixels under the options";
        // At the minimum these gaps are exact: the tab top is 289 + 21 = 310 and the option bottom
        // is height - 11.
        if (height == minimum) {
            EXPECT_EQ(tabTop, kTablesBottom + 20 + 1) << "the shown tab is the row enlarged by 1";
            EXPECT_EQ(optionBottom, height - 11) << "no more height than needed";
        }
    }
}

TEST_F(ClassWindowCanvasTest, OptionCircleAndDotStayInsideTheirBoxes)
{
    for (int mode = 0; mode < 2; ++mode) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        // SetMode picks which option carries the dot; both options are painted at the 700 window
        // bottom.
        canvas->SetMode(mode);
        const PaintedImage painted = Paint();
        const OptionGeometry chosen = Option(mode, kWindowBottom);
        const OptionGeometry other = Option(1 - mode, kWindowBottom);
        const int y = chosen.y;
        // Just around the circle's box (x, y-8)-(x+16, y+8) the fill is untouched.
        for (const OptionGeometry& o : {chosen, other}) {
            // Each one-pixel band around the 16 x 16 circle box must be pure option fill, so
            // nothing of the circle spills out.
            EXPECT_EQ(painted.CountOtherThan(Edges(o.x - 1, y - 9, o.x + 17, y - 8), kOptionFill), 0) << "above";
            EXPECT_EQ(painted.CountOtherThan(Edges(o.x - 1, y + 8, o.x + 17, y + 9), kOptionFill), 0) << "under";
            EXPECT_EQ(painted.CountOtherThan(Edges(o.x - 1, y - 9, o.x, y + 9), kOptionFill), 0) << "left";
            EXPECT_EQ(painted.CountOtherThan(Edges(o.x + 16, y - 9, o.x + 17, y + 9), kOptionFill), 0) << "right";
            // The circle's left, right, top and bottom extremes must be dark (grey below 100).
            const QPoint edges[] = {{o.x, y}, {o.x + 15, y}, {o.x + 8, y - 8}, {o.x + 8, y + 7}};
            for (const QPoint& edge : edges)
                EXPECT_LT(qGray(painted.At(edge)), 100) << "circle at " << edge.x() - o.x << ", " << edge.y() - y;
        }
        // The chosen option differs from the other only inside the dot's box
        // (x+4, y-4)-(x+12, y+4).
        int outsideDot = 0;
        // Pixel by pixel over the circle box, the two options may differ only inside the 8 x 8 dot
        // box. Both options share y, so only x is offset.
        for (int dy = -8; dy < 8; ++dy)
            for (int dx = 0; dx < 16; ++dx) {
                const bool inDot = dx >= 4 && dx < 12 && dy >= -4 && dy < 4;
                const bool differs = painted.At(chosen.x + dx, y + dy) != painted.At(other.x + dx, y + dy);
                outsideDot += differs && !inDot ? 1 : 0;
            }
        EXPECT_EQ(outsideDot, 0);
        // Points on each side of the dot box and at its centre must be dark.
        for (const QPoint& inDot : {QPoint(8, 0), QPoint(4, 0), QPoint(11, -1), QPoint(7, -4), QPoint(8, 3)})
            EXPECT_LT(qGray(painted.At(chosen.x + inDot.x(), y + inDot.y())), 100)
                << "dot at " << inDot.x() << ", " << inDot.y();
    }
}

}  // namespace
