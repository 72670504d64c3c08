/*
 * Draws timetables and cover pages into PDF files. Pdf checks the --grade, --class and --teacher
 * choice against the school first, and CoverPdf first works out the dates and builds its pages, so
 * a mistake is reported before Qt is started. Only then does StartQt create an off-screen
 * QGuiApplication, when none exists. Both paths share the paper setup (A4 unless A3 is asked for)
 * and WriteTimetablePdf, whose negative page count means failure, with the reason in `problem`.
 */
#include "PdfCommand.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include <QGuiApplication>

#include "CliCommands.h"
#include "CliSupport.h"
#include "CoverExport.h"
#include "CoverPages.h"
#include "SkedDoc.h"
#include "TimetablePages.h"
#include "TimetablePdf.h"

namespace cli {
namespace {

// "classes", and any kind other than these two, gets the class view; main lets only "classes",
// "teachers" and "school" reach here.
sked::ViewMode ModeOf(const std::string& kind)
{
    if (kind == "teachers")
        return sked::ViewMode::TeacherPersonal;
    return kind == "school" ? sked::ViewMode::WholeSchool : sked::ViewMode::Class;
}

// Qt's own remarks (a missing runtime folder, font-cache notes) are for
// its developers; the command's user gets only what went wrong.
void KeepQtQuiet(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    // Warnings, info and debug messages are dropped. Critical and fatal ones are printed to stderr
    // in the local 8-bit encoding.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

// Fonts and painting need a Qt application; the other commands run without
// one, so it is made here, on the platform that needs no display.
std::unique_ptr<QGuiApplication> StartQt()
{
    // When an application already exists, null is returned, so the caller's unique_ptr owns
    // nothing and the running application is left alone; the handler and platform are set only for
    // a new one.
    if (QCoreApplication::instance())
        return nullptr;
    qInstallMessageHandler(KeepQtQuiet);
    // This must come before the QGuiApplication is constructed, because the platform plugin is
    // chosen during construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // These are static because QGuiApplication keeps references to argc and argv for as long as it
    // lives; locals would dangle once this function returns.
    static int argc = 1;
    static char name[] = "sked-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

// The choice the arguments name; none after a message to `err`.
std::optional<PrintChoice> ReadChoice(const CSkedDoc& doc, const PdfChoiceArgs& args, std::ostream& err)
{
    // A negative grade counts as no grade chosen, as the class check below reads it.
    PrintChoice choice;
    // "all" means the same as leaving --grade out.
    if (!args.grade.empty() && args.grade != "all") {
        const std::vector<int> grades = GradesNamed(doc, args.grade);
        // No match and several matches are both refused, and the grades the school offers are
        // listed.
        if (grades.size() != 1) {
            err << "没有这个年级: " << args.grade << " (" << GradeChoices(doc) << ")\n";
            return std::nullopt;
        }
        choice.grade = grades.front();
    }
    if (!args.className.empty()) {
        const CClassTable* table = FindClass(doc, args.className);
        if (!table) {
            err << "没有这个班级: " << args.className << '\n';
            return std::nullopt;
        }
        // For example, --grade 七年级 together with --class 八年级(1) is refused here.
        if (choice.grade >= 0 && choice.grade != table->gradeIndex) {
            err << args.className << " 不在 " << args.grade << '\n';
            return std::nullopt;
        }
        // A class also sets its grade when no --grade was typed.
        choice.grade = table->gradeIndex;
        choice.classIndex = table->classIndex;
    }
    // The teacher is checked on its own; main accepts --teacher only for the teachers kind.
    if (!args.teacher.empty()) {
        if (!doc.School().FindTeacherTable(args.teacher)) {
            err << "没有这个教师: " << args.teacher << '\n';
            return std::nullopt;
        }
        choice.teacher = args.teacher;
    }
    return choice;
}

}  // namespace

int Pdf(const CSkedDoc& doc, const std::string& kind, const std::string& path, const std::string& paper,
        const PdfChoiceArgs& args,
        std::ostream& out, std::ostream& err)
{
    const std::optional<PrintChoice> choice = ReadChoice(doc, args, err);
    if (!choice)
        return 1;
    // The application must live until WriteTimetablePdf returns; it is destroyed when this
    // function ends.
    const std::unique_ptr<QGuiApplication> app = StartQt();
    PdfPaper sheet;
    // Main has already checked the paper, so anything other than "A3" is "A4" and keeps the
    // default size.
    if (paper == "A3")
        sheet.size = QPageSize(QPageSize::A3);
    CTimetablePages pages(doc.School(), ModeOf(kind), *choice);
    // The pages are laid out at the sheet's resolution, so what they draw matches the dots the PDF
    // is written at.
    pages.SetResolution(sheet.dotsPerInch);
    QString problem;
    // A negative count is failure, with the reason in `problem`; otherwise it is the number of
    // pages written.
    const int count = WriteTimetablePdf(pages, doc, QString::fromStdString(path), sheet, problem);
    if (count < 0) {
        err << problem.toStdString() << '\n';
        return 1;
    }
    out << "pages: " << count << '\n';
    return 0;
}

int CoverPdf(const CSkedDoc& doc, const std::string& kind, const std::string& path, const std::string& paper,
             const std::string& from, const std::string& to, std::ostream& out, std::ostream& err)
{
    const auto days = CoverDays(doc, from, to, err);
    if (!days)
        return 1;
    // Any kind other than "notices" prints the statistics; main lets only the two cover kinds
    // reach here.
    const std::unique_ptr<CCoverPages> pages = CoverPagesOf(doc, kind == "notices" ? CoverPrint::Notices
                                                                                     : CoverPrint::Stats,
                                                            days->first, days->second);
    // Null pages means there is nothing to print for those days. This is checked before Qt is
    // started.
    if (!pages) {
        err << NoCoversText(doc, days->first, days->second) << '\n';
        return 1;
    }
    const std::unique_ptr<QGuiApplication> app = StartQt();
    PdfPaper sheet;
    if (paper == "A3")
        sheet.size = QPageSize(QPageSize::A3);
    QString problem;
    const int count = WriteTimetablePdf(*pages, doc, QString::fromStdString(path), sheet, problem);
    if (count < 0) {
        err << problem.toStdString() << '\n';
        return 1;
    }
    out << "pages: " << count << '\n';
    return 0;
}

}  // namespace cli
