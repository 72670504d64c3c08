#pragma once

#include <memory>
#include <string>

#include <QApplication>

#include "MessageBoxSink.h"

class CSkedDoc;
class CMainFrame;
class QSettings;

// The application: finds the school folder, builds the one document and
// the main window, and shows it.
//
//   sked [FOLDER | FOLDER/排课工作簿.xls]
//
// Without an argument the school folder is the folder of the program file.
class CSkedApp : public QApplication {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "Lumen学校排课系统 2011";

    CSkedApp(int& argc, char** argv);
    ~CSkedApp() override;

    // Start-up; false (after saying why) ends the program.
    bool InitInstance();

    // The school folder the command line names, with a trailing "/": the
    // folder given, the folder of a given "排课工作簿.xls", or without an
    // argument the program file's folder; "" for anything else.
    [[nodiscard]] static QString SchoolFolderOf(const QStringList& arguments, const QString& programFileFolder);

    // The main window's title; a window on a folder another program writes
    // says that it is read-only.
    [[nodiscard]] static QString WindowTitle(bool readOnly);

    [[nodiscard]] CSkedDoc& Document() const { return *doc; }
    [[nodiscard]] CMainFrame* MainFrame() const { return frame.get(); }

    // The class tables show lesson names; there is no other label mode.
    const std::string cellLabelMode = "KmName";
    // The school folder, with a trailing separator.
    std::string programFolder;

private:
    bool FindProgramFolder();

    std::unique_ptr<CSkedDoc> doc;
    std::unique_ptr<QSettings> settings;
    std::unique_ptr<CMainFrame> frame;
    CMessageBoxSink messageBoxes;
};
