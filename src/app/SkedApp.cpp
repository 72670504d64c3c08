#include "SkedApp.h"

#include <chrono>
#include <iostream>

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QSettings>
#include <QTranslator>

#include "MainFrame.h"
#include "SkedDoc.h"

CSkedApp::CSkedApp(int& argc, char** argv) : QApplication(argc, argv)
{
    setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));
    setApplicationName(QStringLiteral("sked"));
    setApplicationVersion(QStringLiteral("0.1"));
    // The menu entry's name and icon, so that a desktop shows the window
    // under them; the icon also when run from the build tree.
    setDesktopFileName(QStringLiteral("example.c_seed_d85f1dfc.sked"));
    QIcon icon(QStringLiteral(":/icons/sked-48.png"));
    icon.addFile(QStringLiteral(":/icons/sked-128.png"));
    setWindowIcon(QIcon::fromTheme(QStringLiteral("sked"), icon));
    InstallQtTranslation();
}

CSkedApp::~CSkedApp()
{
    frame.reset();  // the windows go before the document they show
}

QString CSkedApp::SchoolFolderOf(const QString& argument)
{
    if (argument.isEmpty())
        return {};
    const QFileInfo given(argument);
    if (given.isDir())
        return QDir(given.absoluteFilePath()).absolutePath() + "/";
    if (given.isFile() && (given.fileName() == QString::fromUtf8(CSkedDoc::kWorkbookName) ||
                           given.fileName() == QString::fromUtf8(CSkedDoc::kXlsxWorkbookName)))
        return given.absolutePath() + "/";
    return {};
}

QTranslator* CSkedApp::InstallQtTranslation()
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

bool CSkedApp::FindProgramFolder()
{
    if (arguments().size() < 2)
        return true;  // the last school, or the start page
    const QString folder = SchoolFolderOf(arguments().value(1));
    if (folder.isEmpty()) {
        std::cerr << "sked: no school folder " << arguments().value(1).toStdString()
                  << "\nusage: sked [FOLDER | FOLDER/排课工作簿.xls | FOLDER/排课工作簿.xlsx]\n";
        QMessageBox::critical(nullptr, QStringLiteral("sked"),
                              QStringLiteral("找不到学校文件夹 %1\n用法: sked [学校文件夹 | 学校文件夹/排课工作簿.xls]")
                                  .arg(arguments().value(1)));
        return false;
    }
    programFolder = folder.toStdString();
    return true;
}

bool CSkedApp::InitInstance()
{
    if (!FindProgramFolder())
        return false;
    settings = std::make_unique<QSettings>();
    doc = std::make_unique<CSkedDoc>();
    doc->SetMessageSink(&messageBoxes);
    frame = std::make_unique<CMainFrame>(*doc, settings.get());
    messageBoxes.SetParent(frame.get());
    frame->PlaceOnScreen();
    if (programFolder.empty()) {
        frame->show();
        frame->StartWithoutFolder();
        return true;
    }
    // The window writes "pkdata.txt" for as long as it is open: it is the
    // folder's writer, or, when another program already is, read-only.
    std::string busy;
    (void)doc->OpenSchoolFolder(programFolder, busy);
    frame->show();
    frame->InitialUpdate();  // the title and the status bar say when the window is read-only
    return true;
}
