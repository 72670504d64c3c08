/*
 * Handles clicks on the page's links itself: with QTextBrowser's own link opening turned off, each
 * clicked anchor reaches FollowLink.
 */
#include "HtmlCtrl.h"

#include <QDesktopServices>
#include <QFile>

namespace {
const QString kAppScheme = QStringLiteral("app:");
}  // namespace

CHtmlCtrl::CHtmlCtrl(QWidget* parent)
    : QTextBrowser(parent), linkOpener([](const QUrl& link) { QDesktopServices::openUrl(link); })
{
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &CHtmlCtrl::FollowLink);
}

bool CHtmlCtrl::LoadPage(const QString& resourcePath)
{
    if (!QFile::exists(resourcePath))
        return false;
    // The resource path becomes a qrc URL: ":/help/usage.html" loads as "qrc:/help/usage.html".
    setSource(QUrl(QStringLiteral("qrc") + resourcePath), QTextDocument::HtmlResource);
    return true;
}

void CHtmlCtrl::FollowLink(const QUrl& link)
{
    // Pages may spell the scheme in any letter case ("App:OK").
    const QString address = link.toString();
    if (address.left(kAppScheme.size()).compare(kAppScheme, Qt::CaseInsensitive) == 0)
        HandleAppCommand(address.mid(kAppScheme.size()));
    else if (linkOpener)
        linkOpener(link);
}

void CHtmlCtrl::HandleAppCommand(const QString& /*command*/) {}
