/*
 * Paints with CDrawKit onto a small paper-coloured image and compares the exact set of changed
 * pixels with the set each drawing call should touch. Each stroke case is drawn through a QPainter
 * on a fresh PaintedImage. Inked gathers every pixel that is no longer the paper colour, and Union
 * expands the expected rectangles into pixels, so any extra or missing pixel shows up as a
 * difference between the two sets. The text test checks only that elided text inks its box and
 * changes nothing outside it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "DrawKit.h"
#include "PaintedImage.h"

namespace {

// Paper and ink differ in every channel, so a blended pixel is neither colour and fails the exact
// ink check in Inked.
const QColor kPaper(0, 128, 128);
const QColor kInk(200, 40, 10);

using Pixels = std::set<std::pair<int, int>>;

// QRect bounds are inclusive, so QRect(2, 5, 6, 1) gives x 2 to 7 on row 5. Overlapping
// rectangles, such as the outline's four corners, count once because the result is a set.
Pixels Union(const std::vector<QRect>& rects)
{
    Pixels pixels;
    for (const QRect& r : rects)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                pixels.insert({x, y});
    return pixels;
}

// Every pixel that left the paper colour; each of them must be the ink.
Pixels Inked(const PaintedImage& painted)
{
    Pixels pixels;
    for (int y = 0; y < painted.image.height(); ++y)
        for (int x = 0; x < painted.image.width(); ++x)
            if (painted.At(x, y) != kPaper.rgb()) {
                EXPECT_EQ(Hex(painted.At(x, y)), Hex(kInk)) << "(" << x << ", " << y << ")";
                pixels.insert({x, y});
            }
    return pixels;
}

struct StrokeCase {
    const char* name;
    std::function<void(const CDrawKit&)> draw;
    std::vector<QRect> pixels;  // their union is what must be inked
};

// Each line inks its start point and stops one pixel short of its end, in either direction:
// Line(2,5,8,5) inks x 2 to 7, and Line(8,5,2,5) inks x 8 down to 3. A line from a point to itself
// inks nothing, and VerticalLine2 is two pixels wide under the same rule. The expected pixels
// treat the right and bottom of RectOutline and Fill as excluded, so Fill {2,3,5,5} inks 3 x 2
// pixels and the outline of {2,3,9,8} ends at x 8 and y 7.
TEST(DrawKitTest, StrokesLeaveOutTheirEndPoint)
{
    const std::vector<StrokeCase> cases = {
        {"rightwards", [](const CDrawKit& k) { k.Line(2, 5, 8, 5, kInk); }, {QRect(2, 5, 6, 1)}},
        {"leftwards", [](const CDrawKit& k) { k.Line(8, 5, 2, 5, kInk); }, {QRect(3, 5, 6, 1)}},
        {"downwards", [](const CDrawKit& k) { k.Line(4, 1, 4, 7, kInk); }, {QRect(4, 1, 1, 6)}},
        {"upwards", [](const CDrawKit& k) { k.Line(4, 7, 4, 1, kInk); }, {QRect(4, 2, 1, 6)}},
        {"diagonal",
         [](const CDrawKit& k) { k.Line(1, 1, 5, 5, kInk); },
         {QRect(1, 1, 1, 1), QRect(2, 2, 1, 1), QRect(3, 3, 1, 1), QRect(4, 4, 1, 1)}},
        {"diagonal backwards",
         [](const CDrawKit& k) { k.Line(5, 5, 1, 1, kInk); },
         {QRect(5, 5, 1, 1), QRect(4, 4, 1, 1), QRect(3, 3, 1, 1), QRect(2, 2, 1, 1)}},
        {"two pixels long", [](const CDrawKit& k) { k.Line(6, 9, 8, 9, kInk); }, {QRect(6, 9, 2, 1)}},
        {"from a point to itself", [](const CDrawKit& k) { k.Line(3, 3, 3, 3, kInk); }, {}},
        {"2-px vertical downwards", [](const CDrawKit& k) { k.VerticalLine2(3, 2, 7, kInk); }, {QRect(3, 2, 2, 5)}},
        {"2-px vertical upwards", [](const CDrawKit& k) { k.VerticalLine2(3, 7, 2, kInk); }, {QRect(3, 3, 2, 5)}},
        {"rectangle outline",
         [](const CDrawKit& k) { k.RectOutline({2, 3, 9, 8}, kInk); },
         {QRect(2, 3, 7, 1), QRect(2, 7, 7, 1), QRect(2, 3, 1, 5), QRect(8, 3, 1, 5)}},
        {"fill", [](const CDrawKit& k) { k.Fill({2, 3, 5, 5}, kInk); }, {QRect(2, 3, 3, 2)}},
    };
    for (const StrokeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new image for each case keeps the ink of one case out of the next case's comparison.
        PaintedImage painted(QSize(12, 12), kPaper);
        painted.Paint([&](QPainter& painter) { c.draw(CDrawKit(&painter)); });
        EXPECT_EQ(Inked(painted), Union(c.pixels));
    }
}

// The text cannot fit the box whole. Whatever part is drawn must leave white ink inside the box
// and change no pixel outside it.
TEST(DrawKitTest, TextStaysInsideItsRectangleWhenElided)
{
    PaintedImage painted(QSize(120, 40), kPaper);
    const CellRect box{10, 5, 60, 30};
    painted.Paint([&](QPainter& painter) {
        CDrawKit(&painter).Text(box, "道德与法治综合实践活动", Qt::white, CDrawKit::kCentred, 15);
    });
    EXPECT_TRUE(painted.HasInk(ToQRect(box), Qt::white));
    EXPECT_EQ(painted.ChangedOutside(ToQRect(box)), 0);
}

}  // namespace
