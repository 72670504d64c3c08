#pragma once

#include <string>
#include <string_view>

#include <QDialog>

class CHtmlCtrl;

// The operation-tips dialog "操作帮助": a modal window showing one help
// page, chosen by a mode string: the view mode ("TIAOKE", "TEACHERPERSONAL",
// "ALLONETABLE") for the tips of that mode, or "HELP" for the usage page.
// A page link "app:ok" closes it as its OK would.
class COptionHelp : public QDialog {
    Q_OBJECT
public:
    static constexpr std::string_view kHelpMode = "HELP";
    // The pages, by the resource numbers they have always had.
    static constexpr const char* kLoadingPage = ":/help/loading.html";               // 147, "Loding....."
    static constexpr const char* kOperationTipsPage = ":/help/operation-tips.html";  // 145
    static constexpr const char* kUsagePage = ":/help/usage.html";                   // 149
    // The page area: the placeholder's (7, 7, 435 x 226) in dialog units of
    // the dialog's 449 x 240, at two pixels a unit.
    static constexpr int kPixelsPerUnit = 2;

    explicit COptionHelp(QWidget* parent = nullptr);

    // Shows the mode's page: the loading page first, then the tips for
    // the class and the teacher modes or the usage page for "HELP"; any
    // other mode keeps the loading page.
    void SetMode(std::string_view mode);
    [[nodiscard]] const std::string& Mode() const { return mode; }
    [[nodiscard]] CHtmlCtrl* PageControl() const { return page; }
    // Keeps the dialog, its frame included, inside a screen area of that
    // size: smaller than its own size when need be, the page scrolling.
    void FitInto(const QSize& available);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SetSize(const QSize& size);

    std::string mode;
    CHtmlCtrl* page = nullptr;
};
