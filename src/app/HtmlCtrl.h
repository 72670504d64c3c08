#pragma once

#include <functional>

#include <QTextBrowser>

// The page control of the help dialog: shows one of the program's HTML
// pages and follows no link itself. A link whose address starts with "app:"
// (any letter case) is a command to the program, handed to HandleAppCommand
// with the text after those four characters; any other link goes to the
// link opener, by default the desktop's web browser.
class CHtmlCtrl : public QTextBrowser {
    Q_OBJECT
public:
    // Opens a link that is not a command; tests replace it so that no
    // browser is started.
    using LinkOpener = std::function<void(const QUrl& link)>;

    explicit CHtmlCtrl(QWidget* parent = nullptr);

    // Shows the page stored in the program's resources under that path
    // (":/help/usage.html"); false, and the page unchanged, when there is
    // no such page.
    bool LoadPage(const QString& resourcePath);
    // What a click on a link with this address does.
    void FollowLink(const QUrl& link);
    void SetLinkOpener(LinkOpener opener) { linkOpener = std::move(opener); }

protected:
    // Called for an "app:" link; does nothing here.
    virtual void HandleAppCommand(const QString& command);

private:
    LinkOpener linkOpener;
};
