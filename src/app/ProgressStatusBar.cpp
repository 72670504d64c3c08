/*
 * Builds the two-pane status bar: a fixed-width pane wrapping the progress bar and a stretching
 * prompt label. Prompts and stages only change the label's text and the bar's format.
 */
#include "ProgressStatusBar.h"

#include <QLabel>
#include <QProgressBar>
#include <QResizeEvent>

namespace {

// Pane 0: keeps its progress bar one pixel in from its left and right edges
// whatever size the status bar gives it.
class ProgressPane : public QWidget {
public:
    ProgressPane(QProgressBar* bar, QWidget* parent) : QWidget(parent), progress(bar)
    {
        setFixedWidth(CProgressStatusBar::kProgressPaneWidth);
        bar->setParent(this);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // The bar fills the pane's height, two pixels narrower: a 200-pixel pane gives a bar at x
        // 1, 198 wide.
        progress->setGeometry(1, 0, width() - 2, height());
    }

private:
    QProgressBar* progress;
};

}  // namespace

CProgressStatusBar::CProgressStatusBar(QWidget* parent) : QStatusBar(parent)
{
    progressBar = new QProgressBar();
    progressBar->setRange(0, kProgressRange);
    progressBar->setValue(0);
    progressBar->setTextVisible(false);
    progressPane = new ProgressPane(progressBar, this);
    promptPane = new QLabel(this);
    addWidget(progressPane);
    addWidget(promptPane, 1);
    ShowPrompt(QString());
}

void CProgressStatusBar::ShowPrompt(const QString& prompt)
{
    promptPane->setText(prompt.isEmpty() ? QStringLiteral("就绪") : prompt);
}

void CProgressStatusBar::ShowStage(const QString& stage)
{
    // Qt replaces %p% with the value's percentage of 0 to 10000, so a value of 6000 reads 60%
    // after the stage; without a stage the text is hidden.
    progressBar->setFormat(stage.isEmpty() ? QStringLiteral("%p%") : stage + QStringLiteral(" %p%"));
    progressBar->setTextVisible(!stage.isEmpty());
}

QString CProgressStatusBar::Prompt() const
{
    return promptPane->text();
}
