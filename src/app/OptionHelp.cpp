#include "OptionHelp.h"

#include <QScreen>

#include "HtmlCtrl.h"
#include "ViewMode.h"

// The pages live in this library's resources, which a static library must
// register itself (before the first dialog).
static void RegisterHelpPages()
{
    static bool registered = false;
    if (registered)
        return;
    Q_INIT_RESOURCE(sked);
    registered = true;
}

namespace {

// The dialog's page control: "app:ok" in any letter case is the dialog's
// OK; other commands are ignored.
class CHelpPageControl : public CHtmlCtrl {
public:
    explicit CHelpPageControl(QDialog& owner) : CHtmlCtrl(&owner), dialog(owner) {}

protected:
    void HandleAppCommand(const QString& command) override
    {
        if (command.compare(QStringLiteral("ok"), Qt::CaseInsensitive) == 0)
            dialog.accept();
    }

private:
    QDialog& dialog;
};

}  // namespace

COptionHelp::COptionHelp(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    RegisterHelpPages();
    setWindowTitle(QStringLiteral("操作帮助"));
    setModal(true);
    page = new CHelpPageControl(*this);
    SetSize(QSize(449 * kPixelsPerUnit, 240 * kPixelsPerUnit));
}

// The page keeps its margins of 7 units on every side.
void COptionHelp::SetSize(const QSize& size)
{
    setFixedSize(size);
    const int margin = 7 * kPixelsPerUnit;
    page->setGeometry(margin, margin, size.width() - 2 * margin, size.height() - 2 * margin);
}

void COptionHelp::FitInto(const QSize& available)
{
    // Room for the window's frame and title bar, which the system adds.
    const QSize frame(16, 48);
    const QSize wanted(449 * kPixelsPerUnit, 240 * kPixelsPerUnit);
    SetSize(wanted.boundedTo(available - frame).expandedTo(QSize(200, 150)));
}

void COptionHelp::showEvent(QShowEvent* event)
{
    if (const QScreen* shown = screen())
        FitInto(shown->availableGeometry().size());
    QDialog::showEvent(event);
}

void COptionHelp::SetMode(std::string_view newMode)
{
    mode = newMode;
    page->LoadPage(QString::fromUtf8(kLoadingPage));
    if (mode == sked::ViewModeName(sked::ViewMode::Class) ||
        mode == sked::ViewModeName(sked::ViewMode::TeacherPersonal))
        page->LoadPage(QString::fromUtf8(kOperationTipsPage));
    else if (mode == kHelpMode)
        page->LoadPage(QString::fromUtf8(kUsagePage));
}
