#include "OptionHelp.h"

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
    setFixedSize(449 * kPixelsPerUnit, 240 * kPixelsPerUnit);
    page = new CHelpPageControl(*this);
    page->setGeometry(7 * kPixelsPerUnit, 7 * kPixelsPerUnit, 435 * kPixelsPerUnit, 226 * kPixelsPerUnit);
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
