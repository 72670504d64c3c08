/*
 * Tests CCellTip's drawing by painting a tip on a teal canvas and comparing its pixels with a box
 * and lines worked out from the drawing rule. ExpectedBox gives the frame and WrittenLines
 * repaints the expected lines over the fill. DrawTip runs BoxRect and Draw with the same 14-pixel
 * font, so both sides use equal metrics. The cases cover single and multi-line tips, a tip that
 * turns left or up near its bounds, and a cleared tip that draws nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <QFont>
#include <QFontMetrics>

#include "CellTip.h"
#include "PaintedImage.h"

namespace {

// The paper colour differs from black and from kTipFill, so a probe can tell the frame, the fill
// and untouched paper apart.
const QColor kPaper(0, 128, 128);
const QColor kTipFill(94, 201, 102);
// The tip's anchor point: the box's top-left lands 10 pixels right of and below it, at (40, 30).
const QPoint kAt(30, 20);

QFont TipFont()
{
    QFont font;
    // A pixel size keeps the metrics independent of screen resolution; ExpectedBox, WrittenLines
    // and DrawTip all build this same font.
    font.setPixelSize(14);
    return font;
}

int Advance(const std::string& text) { return QFontMetrics(TipFont()).horizontalAdvance(QString::fromStdString(text)); }

struct TipCase {
    const char* name;
    std::vector<std::string> lines;
    bool multiLine;
    int shownLines;
};

// The box by the drawing rule, right and bottom exclusive: (cx, cy) is the
// extent of the first line; a multi-line tip is as wide as its widest line
// and its lines are cy + 3 apart.
QRect ExpectedBox(const TipCase& c)
{
    // For a single line whose advance is 100 with cy 17, the box runs from (40, 30) to
    // (30+100+20-1, 20+17+20-1) = (149, 56).
    const int cy = QFontMetrics(TipFont()).height();
    if (!c.multiLine)
        return QRect(QPoint(kAt.x() + 10, kAt.y() + 10), QPoint(kAt.x() + Advance(c.lines[0]) + 20 - 1,
                                                                 kAt.y() + cy + 20 - 1));
    int widest = 0;
    for (const std::string& line : c.lines)
        widest = std::max(widest, Advance(line));
    // Each line takes cy + 3: three lines with cy 17 put the bottom at 20 + 3*20 + 19 = 99.
    const int count = static_cast<int>(c.lines.size());
    return QRect(QPoint(kAt.x() + 10, kAt.y() + 10),
                 QPoint(kAt.x() + widest + 20 - 1, kAt.y() + count * (cy + 3) + 20 - 1));
}

// The shown lines written where the rule puts them, line i's top-left at
// (x+15, y+15+i*(cy+3)), over the tip's fill.
QImage WrittenLines(const TipCase& c, const QRect& box)
{
    const QFontMetrics metrics(TipFont());
    PaintedImage written(QSize(360, 160), kPaper);
    written.Paint([&](QPainter& painter) {
        painter.fillRect(box, kTipFill);
        painter.setFont(TipFont());
        painter.setPen(Qt::black);
        // drawText takes a baseline, so ascent is added to put each line's top at the rule's y.
        // Only shownLines lines are written, which is how the single-line case with two lines
        // checks that the second line is not drawn.
        for (int i = 0; i < c.shownLines; ++i)
            painter.drawText(QPoint(kAt.x() + 15, kAt.y() + 15 + i * (metrics.height() + 3) + metrics.ascent()),
                             QString::fromStdString(c.lines[static_cast<size_t>(i)]));
    });
    return written.image;
}

PaintedImage DrawTip(const CCellTip& tip, QRect* box = nullptr)
{
    PaintedImage painted(QSize(360, 160), kPaper);
    painted.Paint([&](QPainter& painter) {
        painter.setFont(TipFont());
        // BoxRect is asked after the font is set, because the box depends on that font's metrics.
        if (box)
            *box = tip.BoxRect(painter);
        tip.Draw(painter);
    });
    return painted;
}

TEST(CellTipTest, BoxEdgesFillAndLinesFollowTheLines)
{
    // The last case is single-line yet carries two lines: its box is sized by the first line only,
    // even though the second is wider.
    const std::vector<TipCase> cases = {
        {"single line", {"七年级(1)班 语文 张伟"}, false, 1},
        {"one line listed", {"七年级(1)班 语文 张伟"}, true, 1},
        {"several lines, the widest in the middle", {"1. 语文", "2. 道德与法治(剩2节)", "3. 数学"}, true, 3},
        {"single-line tip shows only its first line", {"短", "很长很长很长的第二行"}, false, 1},
    };
    for (const TipCase& c : cases) {
        SCOPED_TRACE(c.name);
        CCellTip tip;
        tip.position = kAt;
        tip.lines = c.lines;
        tip.multiLine = c.multiLine;
        QRect box;
        const PaintedImage painted = DrawTip(tip, &box);
        const QRect expected = ExpectedBox(c);
        EXPECT_EQ(box, expected);
        // Midpoints of the four edges and two corners check a one-pixel black frame exactly on the
        // expected edges. The two points one pixel inside check the fill.
        const int midX = expected.center().x();
        const int midY = expected.center().y();
        const std::vector<Probe> probes = {
            {"left edge", {expected.left(), midY}, Qt::black},
            {"right edge", {expected.right(), midY}, Qt::black},
            {"top edge", {midX, expected.top()}, Qt::black},
            {"bottom edge", {midX, expected.bottom()}, Qt::black},
            {"top-left corner", expected.topLeft(), Qt::black},
            {"bottom-right corner", expected.bottomRight(), Qt::black},
            {"fill's top-left", expected.topLeft() + QPoint(1, 1), kTipFill},
            {"fill's bottom-right", expected.bottomRight() - QPoint(1, 1), kTipFill},
        };
        for (const Probe& p : probes)
            EXPECT_EQ(Hex(painted.At(p.at)), Hex(p.colour)) << p.name;
        EXPECT_EQ(painted.ChangedOutside(expected), 0);
        const QImage lines = WrittenLines(c, expected);
        // Lines are compared only inside the frame, since WrittenLines draws no frame.
        EXPECT_EQ(painted.DifferingPixels(lines, expected.adjusted(1, 1, -1, -1)), 0) << "the lines inside the box";
    }
}

struct BoundsCase {
    const char* name;
    QPoint at;
    bool left;   // the box lies left of the point
    bool above;  // the box lies above the point
};

TEST(CellTipTest, WithinBoundsTheBoxTurnsLeftAndUpAtTheirRightAndBottomEdges)
{
    // The bounds run from (20, 10) to (319, 149). At (300, 140) there is no room right of or below
    // the point, so the box has to flip both ways.
    const QRect bounds(20, 10, 300, 140);
    const std::vector<BoundsCase> cases = {
        {"room right and below", {40, 20}, false, false},
        {"near the right edge", {280, 20}, true, false},
        {"near the bottom edge", {40, 130}, false, true},
        {"near the bottom right corner", {300, 140}, true, true},
    };
    for (const BoundsCase& c : cases) {
        SCOPED_TRACE(c.name);
        CCellTip tip;
        tip.position = c.at;
        // These lines are wide and tall enough that anchors at x 280 or y 130 push the box past
        // the bounds' right or bottom edge.
        tip.lines = {"===未排情况如下:===", "1. 语文(剩6节)√", "2. 数学(剩6节)√"};
        tip.bounds = bounds;
        QRect box;
        const PaintedImage painted = DrawTip(tip, &box);
        EXPECT_TRUE(bounds.contains(box));
        // right() < x means the whole box, frame included, lies left of the point.
        EXPECT_EQ(box.right() < c.at.x(), c.left);
        EXPECT_EQ(box.bottom() < c.at.y(), c.above);
        EXPECT_FALSE(box.contains(c.at)) << "the point stays free";
        EXPECT_EQ(painted.ChangedOutside(box), 0);
        EXPECT_TRUE(painted.HasInk(box.adjusted(1, 1, -1, -1), Qt::black)) << "its lines move with it";
    }
}

TEST(CellTipTest, NothingIsDrawnWithoutLines)
{
    CCellTip tip;
    tip.position = kAt;
    // Setting a line before Clear checks that Clear empties lines already set, not only a fresh
    // tip.
    tip.SetSingleLine("语文");
    tip.Clear();
    // The box starts non-null so the test sees BoxRect overwrite it with a null rect.
    QRect box(1, 1, 1, 1);
    const PaintedImage painted = DrawTip(tip, &box);
    EXPECT_TRUE(box.isNull());
    // A null rect contains no pixel, so zero here means nothing at all was painted.
    EXPECT_EQ(painted.ChangedOutside(QRect()), 0);
}

}  // namespace
