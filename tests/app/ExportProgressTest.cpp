// Writing a PDF or an Excel file from the window moves the status bar's
// progress bar, step by step, and hides it at the end.
#include <QProgressBar>

#include "CommandId.h"
#include "GuiFixture.h"
#include "ProgressStatusBar.h"
#include "TimetablePrinting.h"

namespace {

namespace fs = std::filesystem;

struct ExportCase {
    const char* name;
    CommandId command;
    const char* file;

    friend void PrintTo(const ExportCase& c, std::ostream* out) { *out << c.name; }
};

// Each case points both the PDF chooser and the Excel chooser at the same scratch path, so either
// command writes there without a dialog. Every value the status bar's progress bar takes is
// recorded in order.
class ExportProgressTest : public GuiFixture, public testing::WithParamInterface<ExportCase> {
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        const QString path = QString::fromStdString((folder.path / GetParam().file).string());
        frame->Printing().SetPdfChooser([path](QWidget*) { return path; });
        frame->SetExportChooser([path](QWidget*) { return path; });
        QObject::connect(frame->ProgressBar()->ProgressBar(), &QProgressBar::valueChanged,
                         [this](int value) { positions.push_back(value); });
    }

    // Each valueChanged value in the order it came; the last one is expected to be the reset to 0.
    std::vector<int> positions;
};

TEST_P(ExportProgressTest, TheBarMovesForwardAndIsResetAtTheEnd)
{
    frame->Action(GetParam().command)->trigger();
    ASSERT_TRUE(fs::exists(folder.path / GetParam().file));
    ASSERT_GE(positions.size(), 3u) << "several steps and the reset";
    EXPECT_EQ(positions.back(), 0);
    // Every value but the reset must be positive and rising. i + 2 < size stops before the reset,
    // e.g. for {10, 40, 100, 0} it checks 10 < 40 and 40 < 100.
    for (size_t i = 0; i + 2 < positions.size(); ++i) {
        EXPECT_GT(positions[i], 0);
        EXPECT_LT(positions[i], positions[i + 1]) << "forward only";
    }
    // The last step before the reset may reach the full range but not pass it.
    EXPECT_LE(positions[positions.size() - 2], IProgressSink::kFullRange);
    EXPECT_FALSE(frame->ProgressBar()->isVisible() && frame->ProgressBar()->currentMessage().isEmpty())
        << "hidden again, or showing the notice of what was written";
}

INSTANTIATE_TEST_SUITE_P(Exports, ExportProgressTest,
                         testing::Values(ExportCase{"Pdf", CommandId::ExportPdf, "课表.pdf"},
                                         ExportCase{"Excel", CommandId::ExportExcel, "课表.xlsx"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
