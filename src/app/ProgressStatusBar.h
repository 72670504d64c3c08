#pragma once

#include <QStatusBar>

class QLabel;
class QProgressBar;

// The status bar: pane 0 (200 pixels) holds the progress bar of automatic
// scheduling, pane 1 the prompts of the commands. An operation of several
// stages ("完成排课") writes the stage on the bar, "减少空堂 60%".
class CProgressStatusBar : public QStatusBar {
    Q_OBJECT
public:
    static constexpr int kProgressPaneWidth = 200;
    static constexpr int kProgressRange = 10000;

    explicit CProgressStatusBar(QWidget* parent);

    [[nodiscard]] QProgressBar* ProgressBar() const { return progressBar; }
    // The prompt of the command under the pointer, "就绪" when there is none.
    void ShowPrompt(const QString& prompt);
    [[nodiscard]] QString Prompt() const;
    // The stage on the bar with its percentage; none ("") leaves the bar bare.
    void ShowStage(const QString& stage);

private:
    QWidget* progressPane = nullptr;
    QProgressBar* progressBar = nullptr;
    QLabel* promptPane = nullptr;
};
