/*
 * Checks the teacher mini table's drawing pixel by pixel, in its plain look and its highlighted
 * look, on the small school. The fixture builds the school, fills two cells of the mini table,
 * takes the layout from CTeacherTableLayout::Mini at kX, kY, and marks a target cell and a
 * selected class cell in a ViewState. Draw paints one look onto a paper-coloured image. The
 * constants rebuild the expected geometry independently, so each test compares probes at computed
 * coordinates against exact colours for lines, shadows, bands, body fills and texts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DrawKit.h"
#include "MiniTableDrawing.h"
#include "PaintedImage.h"
#include "SchoolSetUp.h"
#include "SmallSchool.h"
#include "TeacherMiniTable.h"
#include "TeacherTableLayout.h"
#include "ViewState.h"

namespace {

// The small school (rows 早 1 2 | 3 4, three days) at two thirds of the
// teacher table's 100 x 32 cells.
constexpr int kX = 15;
constexpr int kY = 12;
// Integer division rounds both sizes down, which gives a cell width of 66 and a row height of 21.
constexpr int kCw = 100 * 2 / 3;
constexpr int kRh = 32 * 2 / 3;
// The five lesson rows are 早 1 2 3 4. The first three come before noon, so the noon line falls
// below the third.
constexpr int kMorning = 3;
constexpr int kRows = 5;
constexpr int kDays = 3;
// The width is a label column of three fifths of a cell plus one cell per day: 66 * 36 / 10 = 237.
// The height adds the title band and the header row to the lesson rows: 21 * 7 = 147, so kBottom
// is 159.
constexpr int kW = kCw * (kDays * 10 + 6) / 10;
constexpr int kH = kRh * (kRows + 2);
constexpr int kBottom = kY + kH;

// Day columns begin after the three-fifths label column, so day 0 starts at 15 + 39 = 54 and each
// later day starts 66 further right. CellBox counts rows from the first lesson row, two rows below
// kY, so row -1 is the weekday header. Inside trims the one-pixel lines around the cell.
constexpr int ColumnLeft(int day) { return kX + kCw * 3 / 5 + kCw * day; }
QRect CellBox(int row, int day) { return {ColumnLeft(day), kY + (row + 2) * kRh, kCw, kRh}; }
QRect Inside(int row, int day) { return CellBox(row, day).adjusted(1, 1, -1, -1); }

const QColor kPaper(0, 128, 128);
const QColor kGrey(150, 150, 150);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
// These are the exact colours the drawing must produce. The noon line and the last line differ
// from each other and from the grey grid, so each probe can tell them apart.
const QColor kNoonLine(250, 0, 0);
const QColor kLastLine(250, 80, 80);
const QColor kTitleBand(0, 117, 197);
const QColor kBody(223, 187, 0);
const QColor kGivenBand(120, 40, 160);

// The paper seen through the given colour, two thirds opaque: the
// highlighted table's body, light enough behind its white texts.
QColor Veiled(const QColor& paper)
{
    // The expected highlighted body comes from QPainter itself: kGivenBand at alpha 170 is blended
    // over one paper pixel, so the expectation uses Qt's own blending and not a hand-worked
    // formula.
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(paper);
    QPainter painter(&pixel);
    QColor veil = kGivenBand;
    veil.setAlpha(170);
    painter.fillRect(pixel.rect(), veil);
    painter.end();
    return pixel.pixelColor(0, 0);
}

class MiniTableDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The mini table's texts are indexed row * 7 + day, so 数学 sits at row 3, day 1. The target
        // cell, period 3 and day 1 of the first class, is that same spot. The selected cell,
        // period 1 and day 2, has no text.
        doc = BuildSchool(SmallSchool());
        mini.document = &doc->School();
        mini.name = "张伟";
        mini.texts[0 * 7 + 0] = "语文";
        mini.texts[3 * 7 + 1] = "数学";
        layout = CTeacherTableLayout::Mini(doc->School(), kX, kY);
        // Stops early if the layout disagrees with kW or kH, because every probe below is placed
        // from those constants.
        ASSERT_EQ(layout.width, kW);
        ASSERT_EQ(layout.height, kH);
        shown.targetCell = &SchoolOf(*doc).ClassTable(0, 0)->Cell(3, 1);
        shown.selectedCell = &SchoolOf(*doc).ClassTable(0, 0)->Cell(1, 2);
    }

    [[nodiscard]] PaintedImage Draw(bool highlighted) const
    {
        // The image extends 20 pixels past the table to the right and below, so shadows and any
        // stray drawing beyond them fall inside the image.
        PaintedImage painted(QSize(kX + kW + 20, kBottom + 20), kPaper);
        painted.Paint([&](QPainter& painter) {
            if (highlighted)
                DrawTeacherMiniTableHighlighted(CDrawKit(&painter), mini, layout, kGivenBand, shown);
            else
                DrawTeacherMiniTable(CDrawKit(&painter), mini, layout);
        });
        return painted;
    }

    std::unique_ptr<CSkedDoc> doc;
    CTeacherTableLayout layout;
    CTeacherMiniTable mini;
    ViewState shown;
};

// Grid lines lie at kY plus whole row heights. The line after the third lesson row, at kY + 5 * 21
// = 117, is the red noon line, and the bottom line at kBottom takes kLastLine. The bottom shadows
// go four pixels deep, and each row starts one pixel further right than the row above it. The
// right shadows likewise start lower column by column. Both looks must agree on all of this.
TEST_F(MiniTableDrawingTest, LinesAndShadowsLandOnTheirPixelsInBothLooks)
{
    const int between = kX + 5;  // inside the label column, clear of its labels
    const std::vector<Probe> probes = {
        {"line over the title band", {between, kY}, kGrey},
        {"header line", {between, kY + kRh}, kGrey},
        {"first row line", {between, kY + 2 * kRh}, kGrey},
        {"last morning row line", {between, kY + 4 * kRh}, kGrey},
        {"noon line is red", {between, kY + (kMorning + 2) * kRh}, kNoonLine},
        {"afternoon row line", {between, kY + 6 * kRh}, kGrey},
        {"last line drawn over", {between, kBottom}, kLastLine},
        {"nothing over the table", {between, kY - 1}, kPaper},
        {"left border", {kX, kY + kRh + 1}, kGrey},
        {"left border's last pixel", {kX, kBottom}, kGrey},
        {"nothing under the left border", {kX, kBottom + 1}, kPaper},
        {"nothing left of the border", {kX - 1, kY + kRh + 1}, kPaper},
        {"first day column", {ColumnLeft(0), kY + kRh + 1}, kGrey},
        {"last day column at the right edge", {ColumnLeft(kDays), kY + kRh + 1}, kGrey},
        {"bottom shadow starts one right", {kX + 1, kBottom + 1}, kGrey},
        {"left of the first bottom shadow", {kX, kBottom + 1}, kPaper},
        {"fourth bottom shadow", {kX + 4, kBottom + 4}, kGrey},
        {"left of the fourth bottom shadow", {kX + 3, kBottom + 4}, kPaper},
        {"under the shadows", {kX + 10, kBottom + 5}, kPaper},
        {"second right shadow starts lower", {kX + kW + 1, kY + kRh + 1}, kPaper},
        {"second right shadow", {kX + kW + 1, kY + kRh + 2}, kGrey},
        {"fourth shadows' corner", {kX + kW + 3, kBottom + 4}, kGrey},
        {"right of the shadows", {kX + kW + 4, kY + kRh + 10}, kPaper},
    };
    for (const bool highlighted : {false, true}) {
        SCOPED_TRACE(highlighted ? "highlighted" : "plain");
        const PaintedImage painted = Draw(highlighted);
        for (const Probe& p : probes)
            EXPECT_EQ(Hex(painted.At(p.at)), Hex(p.colour)) << p.name;
    }
}

struct LookCase {
    const char* name;
    bool highlighted;
    QColor band;
    QColor body;
};

// In the plain look the band and body take fixed colours. In the highlighted look the band takes
// the given colour and the body is the paper veiled in it. The band's last row is still band
// colour at the left edge because the left border begins only under the header line. The title
// must leave white ink in the band.
TEST_F(MiniTableDrawingTest, TitleBandAndBodyTakeTheirColours)
{
    const std::vector<LookCase> cases = {
        {"plain", false, kTitleBand, kBody},
        {"highlighted: the given band, the body veiled in it", true, kGivenBand, Veiled(kPaper)},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PaintedImage painted = Draw(c.highlighted);
        const std::vector<Probe> probes = {
            {"band's first column", {kX, kY + 1}, c.band},
            {"band's last column", {kX + kW - 1, kY + 1}, c.band},
            {"band's last row, where the left border has not begun", {kX, kY + kRh - 1}, c.band},
            {"right of the band", {kX + kW, kY + 1}, kPaper},
            {"body under the header line", {kX + 1, kY + kRh + 1}, c.body},
            {"body's last pixel", {kX + kW - 1, kBottom - 1}, c.body},
        };
        for (const Probe& p : probes)
            EXPECT_EQ(Hex(painted.At(p.at)), Hex(p.colour)) << p.name;
        EXPECT_TRUE(painted.HasInk({kX, kY + 2, kW, kRh - 2}, Qt::white)) << "title";
    }
}

struct TextCase {
    const char* name;
    bool highlighted;
    sked::ViewMode viewMode;
    int row;
    int day;
    QColor ink;  // invalid: the cell stays empty
};

// Plain cells are blue, with no mark for the target or the selection. Highlighted cells are white
// and the target cell is red. The selected cell gets a red star only in the teacher personal view.
// An inked cell must show its colour and neither of the other two. An empty cell must contain only
// its background: the body colour in the plain look, or the veiled paper in the highlighted look.
TEST_F(MiniTableDrawingTest, CellTextsTakeTheirColours)
{
    const std::vector<TextCase> cases = {
        {"plain text is blue", false, sked::ViewMode::Class, 0, 0, kBlue},
        {"plain table does not mark the target", false, sked::ViewMode::Class, 3, 1, kBlue},
        {"plain table shows no star", false, sked::ViewMode::TeacherPersonal, 1, 2, QColor()},
        {"highlighted text is white", true, sked::ViewMode::Class, 0, 0, Qt::white},
        {"highlighted target is red", true, sked::ViewMode::Class, 3, 1, kRed},
        {"red star at the chosen cell in the teacher view", true, sked::ViewMode::TeacherPersonal, 1, 2, kRed},
        {"no star outside the teacher view", true, sked::ViewMode::Class, 1, 2, QColor()},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        shown.mode = c.viewMode;
        const PaintedImage painted = Draw(c.highlighted);
        const QColor paper = c.highlighted ? Veiled(kPaper) : kBody;
        if (c.ink.isValid()) {
            EXPECT_TRUE(painted.HasInk(Inside(c.row, c.day), c.ink));
            for (const QColor& other : {kBlue, kRed, QColor(Qt::white)}) {
                if (other != c.ink) {
                    EXPECT_FALSE(painted.HasInk(Inside(c.row, c.day), other)) << Hex(other);
                }
            }
        } else {
            EXPECT_EQ(painted.CountOtherThan(Inside(c.row, c.day), paper), 0);
        }
    }
}

// Row labels are searched in the label column, between one eighth and seven eighths of each row,
// for rows 2 to 6 counted from kY. Weekdays are searched inside the header cells. Nothing may
// change outside the table plus its shadows, taken here as kW + 4 by kH + 5.
TEST_F(MiniTableDrawingTest, LabelsAndWeekdaysSitInTheirBoxes)
{
    for (const bool highlighted : {false, true}) {
        SCOPED_TRACE(highlighted ? "highlighted" : "plain");
        const PaintedImage painted = Draw(highlighted);
        const QColor ink = highlighted ? QColor(Qt::white) : kBlue;
        for (int i = 2; i <= kRows + 1; ++i)
            EXPECT_TRUE(painted.HasInk({kX, kY + kRh * i + kRh / 8, kCw * 3 / 5, kRh * 7 / 8 - kRh / 8}, ink))
                << "label " << i;
        for (int day = 0; day < kDays; ++day)
            EXPECT_TRUE(painted.HasInk(Inside(-1, day), ink)) << "weekday " << day;
        EXPECT_EQ(painted.ChangedOutside({kX, kY, kW + 4, kH + 5}), 0);
    }
}

}  // namespace
