#pragma once

#include <memory>
#include <string>

#include <QApplication>

#include "MessageBoxSink.h"

class CSkedDoc;
class CMainFrame;
class QSettings;
class QTranslator;

// The application: finds the school folder, builds the one document and
// the main window, and shows it.
//
//   sked [FOLDER | FOLDER/排课工作簿.xls | FOLDER/排课工作簿.xlsx]
//
// Without an argument the window opens the school opened last, or shows
// its start page; never the program file's folder, which an installed
// program cannot write and which holds no school.
class CSkedApp : public QApplication {
    Q_OBJECT
public:
    CSkedApp(int& argc, char** argv);
    ~CSkedApp() override;

    // Start-up; false (after saying why) ends the program.
    bool InitInstance();

    // The school folder a command-line argument names, with a trailing "/":
    // the folder given, or the folder of a given "排课工作簿.xls" or
    // "排课工作簿.xlsx" (the folder decides which is read: the .xls when both
    // are there); "" for anything else.
    [[nodiscard]] static QString SchoolFolderOf(const QString& given);

    // Qt's own texts (standard buttons, file dialogs) in Simplified Chinese,
    // whatever the system's language, as the rest of the program is: loads
    // Qt's "qtbase_zh_CN" translation (Debian's qt6-translations-l10n) and
    // installs it. The translator belongs to the application; deleting it
    // uninstalls it. Null when the translation is not there: Qt's English.
    static QTranslator* InstallQtTranslation();

    [[nodiscard]] CSkedDoc& Document() const { return *doc; }
    [[nodiscard]] CMainFrame* MainFrame() const { return frame.get(); }

    // The class tables show lesson names; there is no other label mode.
    const std::string cellLabelMode = "KmName";
    // The school folder the command line named, with a trailing separator,
    // or "" when it named none; the document's ProgramFolder() is the one shown now.
    std::string programFolder;

private:
    bool FindProgramFolder();

    std::unique_ptr<CSkedDoc> doc;
    std::unique_ptr<QSettings> settings;
    std::unique_ptr<CMainFrame> frame;
    CMessageBoxSink messageBoxes;
};
