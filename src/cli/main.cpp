// sked-cli: the school's timetable without a window.
//
//   sked-cli [--folder DIR] COMMAND [ARGS]
//
// DIR is the school folder holding "排课工作簿.xls" (or "排课工作簿.xlsx")
// and "pkdata.txt" (default: the current directory). Messages go to stderr; the exit code is
// 0 on success, 1 when the workbook could not be read or the command
// failed, 2 for bad usage.

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "CliCommands.h"
#include "PdfCommand.h"
#include "SkedDoc.h"

namespace {

// The same text goes to stdout for --help and to stderr after a usage problem. The argument counts
// it shows must agree with ArgumentCount.
constexpr const char* kUsage =
    "usage: sked-cli [--folder DIR] COMMAND [ARGS]\n"
    "commands:\n"
    "  info                           summary of the school and its timetable, with the lesson rules\n"
    "                                 of the workbook's sheet 排课规则 as understood, one a line\n"
    "  show CLASS                     a class timetable, e.g. show 七年级(1)\n"
    "  teacher NAME                   a teacher's timetable\n"
    "  save                           write pkdata.txt and a backup in pkdatabak\n"
    "  candidates CLASS DAY PERIOD    what may go into the cell, best first\n"
    "  marks CLASS DAY PERIOD         the class timetable with swap advice for the cell\n"
    "  offers TEACHER DAY PERIOD      the teacher's lessons still to place that fit then\n"
    "  auto GRADE|all                 schedule a grade (name or number) or all, write pkdata.txt\n"
    "  check                          lessons still to place, and teacher clashes\n"
    "  place CLASS DAY PERIOD SUBJECT [--force]   place a lesson where the check allows it\n"
    "  clear CLASS DAY PERIOD         empty an unlocked cell\n"
    "  swap CLASS DAY PERIOD DAY PERIOD [--force] swap two cells of a class marked √ or ≈\n"
    "  lock CLASS DAY PERIOD          lock a lesson; unlock CLASS DAY PERIOD frees it\n"
    "  pdf classes|teachers|school OUT.pdf [--paper A4|A3] [--grade G] [--class C] [--teacher T]\n"
    "                                 the printed timetables as a PDF file with bookmarks (A4 unless\n"
    "                                 told): all of them, one grade's, one class's (classes) or one\n"
    "                                 teacher's (teachers)\n"
    "  pdf notices|cover-stats OUT.pdf --from DATE [--to DATE] [--paper A4|A3]\n"
    "                                 the 调代课通知单 of each class and teacher concerned, or the\n"
    "                                 代课统计, of the dates from..to (one day without --to)\n"
    "  fix CLASS DAY PERIOD SUBJECT [--range class|grade|school]\n"
    "                                 put SUBJECT at that time in the class (default), its grade\n"
    "                                 or every class, whatever the check says, over any lesson\n"
    "  complete GRADE|all [--seconds N] [--seed N]  place every lesson that can be placed, write pkdata.txt\n"
    "  unplaced                       the lessons still to place, and why\n"
    "  quality [GRADE|all]            how well the timetable keeps the soft rules (default all): the\n"
    "                                 whole, then classes and teachers the worst first; at most 20\n"
    "                                 of each with a fault are listed, the others counted\n"
    "  export OUT.xlsx [--paper A4|A3]  class, teacher and whole-school timetables as an Excel workbook\n"
    "                                 (总表 laid out for A3 landscape unless --paper A4)\n"
    "  publish DIR                    the timetables as web pages (index.html) and phone calendars (.ics)\n"
    "  template DIR                   write a new school's 排课工作簿.xlsx into an empty or new folder\n"
    "  absent TEACHER FROM [TO] [--periods P,...]  enter an absence (whole days, or those periods)\n"
    "                                 and list its lessons with the top suggestions for each\n"
    "  cover DATE PERIOD CLASS --by TEACHER | --swap DATE PERIOD | --self-study [--by TEACHER]\n"
    "                                 [--note TEXT]  cover the class's lesson then: a substitute, an\n"
    "                                 exchange with a lesson of the same week, or self-study\n"
    "  day DATE [CLASS|TEACHER]       the timetable of that date with its changes\n"
    "  changes FROM TO                the changes of those dates, in time order\n"
    "  cover-stats FROM TO            each teacher's substitute lessons, exchanges and lessons given away\n"
    "  export-covers OUT.xlsx FROM [TO]  the 调代课通知单 of each class and teacher and the 代课统计 of\n"
    "                                 those dates as an Excel workbook\n"
    "DAY is 1-7 or a day name (星期三); PERIOD a period label as show prints it (早, 3, 晚2).\n"
    "DATE is 2026-09-03 (with 执行日期 in the sheet 学校信息) or 第3周星期四; the record is 调代课.txt.\n"
    "Lesson rules: the optional sheet 排课规则, one rule a row, columns 规则 范围 科目 数 要求:\n"
    "  连堂 N double lessons a week of each course in each class; 同时最多 N classes at once (全校 or\n"
    "  a grade); 教师每天最多 N lessons a day; 教师最多连上 N lessons in a row; 上午优先 the courses\n"
    "  preferably in the morning. 范围: 全校, a grade, 七年级(1) or 七年级(1-4); teacher names or 全校\n"
    "  for the teacher rules; a group of sheet 5 stands for its names. 要求: 必须 (the default: never\n"
    "  broken) or 尽量 (kept where the completion can; 上午优先 is always 尽量).\n";

// Given to the document in main, so every document message reaches stderr, each on a line of its
// own.
class StderrMessages : public IMessageSink {
public:
    void ShowMessage(const std::string& text) override { std::cerr << text << '\n'; }
};

// Prints the problem with the program's prefix when there is one, then the whole usage text; 2 is
// the exit code for bad usage.
int Usage(const std::string& problem)
{
    if (!problem.empty())
        std::cerr << "sked-cli: " << problem << '\n';
    std::cerr << kUsage;
    return 2;
}

// Number of arguments the command takes after its name; -1 for an unknown command.
int ArgumentCount(const std::string& command)
{
    // The counts leave out the command name, because UsageProblem compares them with args.size() -
    // 1. For example, "show 七年级(1)" gives two args, expected 1. The first branch that matches
    // decides.
    if (command == "info" || command == "save" || command == "check" || command == "unplaced")
        return 0;
    if (command == "absent" || command == "cover" || command == "export-covers")
        return 3;
    if (command == "day" || command == "changes" || command == "cover-stats")
        return 2;
    if (command == "show" || command == "teacher" || command == "auto" || command == "complete" ||
        command == "export" || command == "template" || command == "publish" || command == "quality")
        return 1;
    if (command == "pdf")
        return 2;
    if (command == "candidates" || command == "marks" || command == "offers" || command == "clear" ||
        command == "lock" || command == "unlock")
        return 3;
    if (command == "place" || command == "fix")
        return 4;
    if (command == "swap")
        return 5;
    return -1;
}

// Commands that write "pkdata.txt" take the school folder's writer lock
// before they read it, so that no other writer's work is lost between
// their reading and their writing.
bool WritesDataFile(const std::string& command)
{
    // These are save, auto and complete, plus the single-cell and fix edits.
    return command == "save" || command == "auto" || command == "complete" || command == "place" || command == "clear" || command == "swap" ||
           command == "lock" || command == "unlock" || command == "fix";
}

bool IsEdit(const std::string& command)
{
    // This leaves place, clear, swap, lock, unlock and fix, the commands RunEdit handles. Each of
    // them has at least three arguments after its name, which RunEdit relies on.
    return command != "save" && command != "auto" && command != "complete" && WritesDataFile(command);
}

// Commands that write "调代课.txt", under the same lock.
bool WritesCoverRecord(const std::string& command)
{
    // A lock failure for these names 调代课.txt rather than pkdata.txt in its message.
    return command == "absent" || command == "cover";
}

// Commands whose last argument may be left out.
bool LastArgumentOptional(const std::string& command)
{
    // For example, "day DATE" without CLASS, or "quality" alone, which means all.
    return command == "quality" || command == "absent" || command == "day" || command == "export-covers";
}

// The options of the command line besides the command and its arguments.
struct Options {
    // The current directory, unless --folder names another.
    std::string folder = ".";
    bool force = false;
    // UsageProblem checks this against ReadRange, so RunEdit can read it without a further check.
    std::optional<std::string> range;  // as typed after --range
    std::optional<std::string> paper;  // as typed after --paper
    bool searchOption = false;         // --seconds or --seed given
    // Holds the --seconds and --seed values; the defaults stay when neither is given.
    CompletionOptions completion;
    cli::PdfChoiceArgs pdf;  // --grade, --class, --teacher
    // Set by any of the three options, so that they can be refused outside pdf and with the cover
    // kinds.
    bool pdfChoice = false;  // one of them given
    std::optional<std::string> periods;                             // --periods
    std::optional<std::string> by;                                  // --by
    std::optional<std::pair<std::string, std::string>> swap;        // --swap DATE PERIOD
    bool selfStudy = false;                                         // --self-study
    std::optional<std::string> note;                                // --note
    std::optional<std::string> from;                                // --from
    std::optional<std::string> to;                                  // --to
};

// --seconds takes a positive number (a decimal fraction too), --seed a whole number.
bool ReadSearchOption(const std::string& option, const std::string& text, CompletionOptions& completion)
{
    // The end pointer must land on the terminating null, so the whole text has to be a number:
    // "2s" and "" are refused.
    char* end = nullptr;
    if (option == "--seconds") {
        const double seconds = std::strtod(text.c_str(), &end);
        // !(seconds > 0.0) also refuses NaN. "0.5" is accepted, while "0", "-3" and anything over
        // a day (86400 seconds) are refused.
        if (end == text.c_str() || *end != '\0' || !(seconds > 0.0) || seconds > 86400.0)
            return false;
        completion.seconds = seconds;
        return true;
    }
    // Every option other than --seconds is read as --seed; main calls this only with these two.
    const unsigned long seed = std::strtoul(text.c_str(), &end, 10);
    // strtoul would turn "-1" into a huge value, so a leading minus is refused outright, and empty
    // text is refused too. Values above 32 bits are refused before the cast to unsigned.
    if (text.empty() || text[0] == '-' || *end != '\0' || seed > 0xFFFFFFFFUL)
        return false;
    completion.seed = static_cast<unsigned>(seed);
    return true;
}

// "class", "grade" or "school"; none for another word.
std::optional<FixedRange> ReadRange(const std::string& word)
{
    // Used both to check --range in UsageProblem and to turn it into a FixedRange in RunEdit.
    if (word == "class")
        return FixedRange::Class;
    if (word == "grade")
        return FixedRange::Grade;
    if (word == "school")
        return FixedRange::School;
    return std::nullopt;
}

// Where the text after --grade, --class or --teacher goes; nullptr for another option.
std::string* PdfChoiceOption(cli::PdfChoiceArgs& choice, const std::string& option)
{
    // Returning a pointer into `choice` lets main store the value that follows in one place for
    // all three options.
    if (option == "--grade")
        return &choice.grade;
    if (option == "--class")
        return &choice.className;
    return option == "--teacher" ? &choice.teacher : nullptr;
}

// How long a writing command waits for another writer to finish.
constexpr std::chrono::seconds kLockWait{5};
// The helper program that holds the Qt painting; it is looked for beside this program and under
// libexec.
constexpr const char* kPdfProgram = "sked-cli-pdf";

// UsageProblem has already made sure of the argument count: every edit has args[1] to args[3],
// place and fix also have args[4], and swap has args[4] and args[5].
int RunEdit(CSkedDoc& doc, const std::vector<std::string>& args, const Options& options)
{
    const std::string& command = args[0];
    const cli::CellArgs cell{args[1], args[2], args[3]};
    if (command == "place")
        return cli::Place(doc, cell, args[4], options.force, std::cerr);
    if (command == "fix")
        return cli::Fix(doc, cell, args[4], *ReadRange(options.range.value_or("class")), std::cerr);
    if (command == "clear")
        return cli::Clear(doc, cell, std::cerr);
    if (command == "swap")
        return cli::Swap(doc, cell, args[4], args[5], options.force, std::cerr);
    // Only lock and unlock are left at this point; `true` locks the cell.
    return cli::SetLock(doc, cell, command == "lock", std::cerr);
}

// Every command here has passed UsageProblem. template is handled in main before a document
// exists, and in a build without SKED_CLI_PDF, pdf has already replaced the process. That leaves
// save as the only command for the last line.
int Run(CSkedDoc& doc, const std::vector<std::string>& args, const Options& options)
{
    const std::string& command = args[0];
    if (IsEdit(command))
        return RunEdit(doc, args, options);
    if (command == "info")
        return cli::Info(doc, std::cout, std::cerr);
    if (command == "show")
        return cli::ShowClass(doc, args[1], std::cout, std::cerr);
    if (command == "teacher")
        return cli::ShowTeacher(doc, args[1], std::cout, std::cerr);
    if (command == "candidates")
        return cli::Candidates(doc, args[1], args[2], args[3], std::cout, std::cerr);
    if (command == "marks")
        return cli::Marks(doc, args[1], args[2], args[3], std::cout, std::cerr);
    if (command == "offers")
        return cli::Offers(doc, args[1], args[2], args[3], std::cout, std::cerr);
    // The progress display is used only when stderr is a terminal.
    if (command == "auto")
        return cli::AutoSchedule(doc, args[1], ::isatty(2) != 0, std::cout, std::cerr);
    if (command == "check")
        return cli::Check(doc, std::cout);
#ifdef SKED_CLI_PDF
    if (command == "pdf" && cli::IsCoverPdfKind(args[1]))
        return cli::CoverPdf(doc, args[1], args[2], options.paper.value_or("A4"), *options.from,
                             options.to.value_or(*options.from), std::cout, std::cerr);
    if (command == "pdf")
        return cli::Pdf(doc, args[1], args[2], options.paper.value_or("A4"), options.pdf, std::cout, std::cerr);
#endif
    if (command == "export")
        return cli::ExportXlsx(doc, args[1], *ReadExportPaper(options.paper.value_or("A3")), std::cout, std::cerr);
    if (command == "publish")
        return cli::Publish(doc, args[1], ::isatty(2) != 0, std::cout, std::cerr);
    if (command == "complete")
        return cli::Complete(doc, args[1], options.completion, ::isatty(2) != 0, std::cout, std::cerr);
    if (command == "unplaced")
        return cli::Unplaced(doc, std::cout);
    // With no grade given, the whole school is rated.
    if (command == "quality")
        return cli::Quality(doc, args.size() > 1 ? args[1] : "all", std::cout, std::cerr);
    if (command == "absent")
        return cli::Absent(doc, {args[1], args[2], args.size() > 3 ? args[3] : "", options.periods.value_or("")},
                           std::cout, std::cerr);
    if (command == "cover")
        return cli::Cover(doc,
                          {args[1], args[2], args[3], options.by.value_or(""), options.swap, options.selfStudy,
                           options.note.value_or("")},
                          std::cout, std::cerr);
    if (command == "day")
        return cli::DayTimetable(doc, args[1], args.size() > 2 ? args[2] : "", std::cout, std::cerr);
    if (command == "changes")
        return cli::Changes(doc, args[1], args[2], std::cout, std::cerr);
    if (command == "cover-stats")
        return cli::CoverStats(doc, args[1], args[2], std::cout, std::cerr);
    if (command == "export-covers")
        return cli::ExportCovers(doc, args[1], args[2], args.size() > 3 ? args[3] : args[2], std::cout, std::cerr);
    // Only save reaches this line.
    return cli::Save(doc, std::cout);
}

// What is wrong with the options of absent and cover, or "" when nothing.
std::string CoverOptionProblem(const std::string& command, const Options& options)
{
    // Each option is refused outside its command before the cover checks that follow.
    if (options.periods && command != "absent")
        return "--periods goes with absent only";
    if ((options.by || options.swap || options.selfStudy || options.note) && command != "cover")
        return "--by, --swap, --self-study and --note go with cover only";
    if (command != "cover")
        return "";
    // --by given beside --self-study belongs to it and is not counted as a separate way. For
    // example, "--by A" counts 1, "--self-study --by A" counts 1, and "--swap D P --by A" counts 2
    // and is refused.
    const int ways = (options.swap ? 1 : 0) + (options.selfStudy ? 1 : 0) + (options.by && !options.selfStudy ? 1 : 0);
    if (ways != 1)
        return "cover takes one of --by TEACHER, --swap DATE PERIOD or --self-study [--by TEACHER]";
    if (options.swap && options.by)
        return "--swap takes no --by: the other lesson's teacher gives this one";
    return "";
}

// What is wrong with the options of the pdf command, or "" when nothing.
std::string PdfOptionProblem(const std::vector<std::string>& args, const Options& options)
{
    // pdf takes two arguments, so args[1] exists whenever `pdf` is true.
    const bool pdf = args[0] == "pdf";
    if (pdf && !cli::IsPdfKind(args[1]) && !cli::IsCoverPdfKind(args[1]))
        return "pdf prints classes, teachers or school, or notices or cover-stats, not " + args[1];
    // Only notices and cover-stats take dates.
    const bool covers = pdf && cli::IsCoverPdfKind(args[1]);
    if ((options.from || options.to) && !covers)
        return "--from and --to go with pdf notices and pdf cover-stats only";
    if (covers && !options.from)
        return "pdf " + args[1] + " needs --from DATE";
    // Cover pages always cover every class and teacher concerned, so a choice of grade, class or
    // teacher is refused for them.
    if (covers && options.pdfChoice)
        return "--grade, --class and --teacher go with pdf classes, teachers and school only";
    // This catches the three options given with any command other than pdf.
    if (options.pdfChoice && !pdf)
        return "--grade, --class and --teacher go with pdf only";
    return "";
}

// What is wrong with the command line, or "" when it can run.
std::string UsageProblem(const std::vector<std::string>& args, const Options& options)
{
    // Returns at the first problem found, so only one is reported at a time.
    if (args.empty())
        return "no command";
    const int expected = ArgumentCount(args[0]);
    if (expected < 0)
        return "unknown command: " + args[0];
    // For example, "quality" with no argument gives args.size() 1, which equals expected 1, so it
    // is accepted as one left out.
    const bool lastLeftOut = LastArgumentOptional(args[0]) && static_cast<int>(args.size()) == expected;
    // Any other count, too many or too few, is refused with the count the command takes.
    if (static_cast<int>(args.size()) != expected + 1 && !lastLeftOut)
        return args[0] + " takes " + std::to_string(expected) + " argument(s)";
    if (const std::string problem = CoverOptionProblem(args[0], options); !problem.empty())
        return problem;
    // Only place and swap check before they write, so --force means nothing elsewhere.
    if (options.force && args[0] != "place" && args[0] != "swap")
        return "--force goes with place and swap only";
    if (const std::string problem = PdfOptionProblem(args, options); !problem.empty())
        return problem;
    // args[1] can be read here: a non-empty class means --class was given, and PdfOptionProblem
    // has already refused it outside pdf, which always has args[1]. --grade is accepted with each
    // of the three timetable kinds.
    if (!options.pdf.className.empty() && args[1] != "classes")
        return "--class goes with pdf classes only";
    if (!options.pdf.teacher.empty() && args[1] != "teachers")
        return "--teacher goes with pdf teachers only";
    if (options.searchOption && args[0] != "complete")
        return "--seconds and --seed go with complete only";
    if (options.range && args[0] != "fix")
        return "--range goes with fix only";
    // The word is checked only once the option is known to go with fix.
    if (options.range && !ReadRange(*options.range))
        return "--range is class, grade or school, not " + *options.range;
    if (options.paper && args[0] != "pdf" && args[0] != "export")
        return "--paper goes with pdf and export only";
    // The value is checked after the command is, so "--paper" on a wrong command gets the command
    // message first.
    if (options.paper && !cli::IsPdfPaper(*options.paper))
        return "--paper is A4 or A3, not " + *options.paper;
    return "";
}

#ifndef SKED_CLI_PDF
// The pdf command is sked-cli-pdf's, the same program with Qt's painting in it: beside this
// program (the build tree) or in its libexec folder (installed). Replaces this process.
int RunPdfProgram(char** argv)
{
    // /proc/self/exe gives this program's own path on Linux. If it cannot be read, the folder is
    // empty and both candidates become paths relative to the current directory.
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path folder = error ? std::filesystem::path() : self.parent_path();
    // The build tree's layout is tried first, then the installed one. For example,
    // /usr/bin/sked-cli leads to /usr/bin/sked-cli-pdf and then to /usr/lib…/…/sked-cli-pdf under
    // /usr/libexec/sked.
    for (const std::filesystem::path& program :
         {folder / kPdfProgram, folder.parent_path() / "libexec" / "sked" / kPdfProgram}) {
        const std::string path = program.string();
        // Only argv[0] changes, so the helper parses the same command line. `path` stays alive
        // through execv.
        argv[0] = const_cast<char*>(path.c_str());
        ::execv(path.c_str(), argv);
    }
    // execv returns only when it failed, so reaching here means both attempts failed; errno is
    // from the last one.
    std::cerr << "sked-cli: cannot run " << kPdfProgram << ": " << std::strerror(errno) << '\n';
    return 1;
}
#endif

}  // namespace

int main(int argc, char** argv)
{
    // Options may appear anywhere on the line, before or after the command and its arguments.
    Options options;
    std::vector<std::string> args;
    // Each option that takes a value consumes the next argv entry through ++i.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Help wins over everything else on the line and exits with 0 before any check.
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (arg == "--force") {
            options.force = true;
        } else if (arg == "--seconds" || arg == "--seed") {
            // A missing value at the end of the line is a usage error, exit 2.
            if (++i >= argc)
                return Usage(arg + " needs a number");
            if (!ReadSearchOption(arg, argv[i], options.completion))
                return Usage(arg + " needs a number, not " + std::string(argv[i]));
            // This marks that a search option was given, so UsageProblem can refuse it outside
            // complete.
            options.searchOption = true;
        } else if (arg == "--folder") {
            if (++i >= argc)
                return Usage("--folder needs a directory");
            options.folder = argv[i];
        } else if (arg == "--paper") {
            if (++i >= argc)
                return Usage("--paper needs A4 or A3");
            options.paper = argv[i];
        } else if (std::string* choice = PdfChoiceOption(options.pdf, arg)) {
            if (++i >= argc)
                return Usage(arg + " needs a name");
            *choice = argv[i];
            options.pdfChoice = true;
        } else if (arg == "--periods" || arg == "--by" || arg == "--note") {
            if (++i >= argc)
                return Usage(arg + " needs a value");
            (arg == "--periods" ? options.periods : arg == "--by" ? options.by : options.note) = argv[i];
        } else if (arg == "--from" || arg == "--to") {
            if (++i >= argc)
                return Usage(arg + " needs a date");
            (arg == "--from" ? options.from : options.to) = argv[i];
        } else if (arg == "--swap") {
            // Both values must exist, so i + 1 and i + 2 must both be below argc.
            if (i + 2 >= argc)
                return Usage("--swap needs a date and a period");
            options.swap = std::make_pair(std::string(argv[i + 1]), std::string(argv[i + 2]));
            i += 2;
        } else if (arg == "--self-study") {
            options.selfStudy = true;
        } else if (arg == "--range") {
            if (++i >= argc)
                return Usage("--range needs class, grade or school");
            options.range = argv[i];
        } else {
            args.push_back(arg);
        }
    }
    // Every check runs before any file is opened or locked, so bad usage changes nothing.
    const std::string problem = UsageProblem(args, options);
    if (!problem.empty())
        return Usage(problem);

#ifndef SKED_CLI_PDF
    // Before anything is opened or locked: the other program does it all itself.
    if (args[0] == "pdf")
        return RunPdfProgram(argv);
#endif
    // A new school's workbook needs no school.
    if (args[0] == "template")
        return cli::WriteTemplate(args[1], std::cout, std::cerr);

    // The sink is declared before the document, so it is destroyed after it and outlives every
    // message the document sends.
    StderrMessages messages;
    CSkedDoc doc;
    doc.SetMessageSink(&messages);
    // The folder is set before the lock and the loading that follow.
    doc.SetProgramFolder(options.folder);
    std::string lockProblem;
    // Without the lock this process is a reader: a writing command is refused before it reads anything.
    if ((WritesDataFile(args[0]) || WritesCoverRecord(args[0])) && !doc.LockSchoolFolder(kLockWait, lockProblem)) {
        // The message names the file the command would have written: 调代课.txt for absent and cover,
        // pkdata.txt for the others.
        std::cerr << lockProblem << '\n'
                  << args[0] << " 没有执行: 它要写入 "
                  << (WritesCoverRecord(args[0]) ? coverfile::kFileName : CSkedDoc::kDataFileName) << '\n';
        return 1;
    }
    // When the workbook is missing or the working file is refused, the process exits with 1
    // without any further text here.
    doc.OnNewDocument();
    if (!doc.WorkbookLoaded() || doc.WorkingFileRefused())
        return 1;
    // Run's status becomes the exit code: 0 on success and 1 when the command failed.
    return Run(doc, args, options);
}
