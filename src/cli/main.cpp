// sked-cli: the school's timetable without a window.
//
//   sked-cli [--folder DIR] COMMAND [ARGS]
//
// DIR is the school folder holding "排课工作簿.xls" and "pkdata.txt"
// (default: the current directory). Messages go to stderr; the exit code is
// 0 on success, 1 when the workbook could not be read or the command
// failed, 2 for bad usage.

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "CliCommands.h"
#include "SkedDoc.h"

namespace {

constexpr const char* kUsage =
    "usage: sked-cli [--folder DIR] COMMAND [ARGS]\n"
    "commands:\n"
    "  info                           summary of the school and its timetable\n"
    "  show CLASS                     a class timetable, e.g. show 七年级(1)\n"
    "  teacher NAME                   a teacher's timetable\n"
    "  save                           write pkdata.txt and a backup in pkdatabak\n"
    "  candidates CLASS DAY PERIOD    what may go into the cell, best first\n"
    "  marks CLASS DAY PERIOD         the class timetable with swap advice for the cell\n"
    "  offers TEACHER DAY PERIOD      the teacher's lessons still to place that fit then\n"
    "  auto GRADE|all                 schedule a grade (name or number) or all, write pkdata.txt\n"
    "  check                          lessons still to place, and teacher clashes\n"
    "  complete GRADE|all [--seconds N] [--seed N]  place every lesson that can be placed, write pkdata.txt\n"
    "  unplaced                       the lessons still to place, and why\n"
    "  place CLASS DAY PERIOD SUBJECT [--force]   place a lesson where the check allows it\n"
    "  clear CLASS DAY PERIOD         empty an unlocked cell\n"
    "  swap CLASS DAY PERIOD DAY PERIOD [--force] swap two cells of a class marked √ or ≈\n"
    "  lock CLASS DAY PERIOD          lock a lesson; unlock CLASS DAY PERIOD frees it\n"
    "DAY is 1-7 or a day name (星期三); PERIOD a period label as show prints it (早, 3, 晚2).\n";

class StderrMessages : public IMessageSink {
public:
    void ShowMessage(const std::string& text) override { std::cerr << text << '\n'; }
};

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
    if (command == "info" || command == "save" || command == "check" || command == "unplaced")
        return 0;
    if (command == "show" || command == "teacher" || command == "auto" || command == "complete")
        return 1;
    if (command == "candidates" || command == "marks" || command == "offers" || command == "clear" ||
        command == "lock" || command == "unlock")
        return 3;
    if (command == "place")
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
    return command == "save" || command == "auto" || command == "complete" || command == "place" || command == "clear" ||
           command == "swap" || command == "lock" || command == "unlock";
}

// --seconds takes a positive number (a decimal fraction too), --seed a whole number.
bool ReadSearchOption(const std::string& option, const std::string& text, CompletionOptions& completion)
{
    char* end = nullptr;
    if (option == "--seconds") {
        const double seconds = std::strtod(text.c_str(), &end);
        if (end == text.c_str() || *end != '\0' || !(seconds > 0.0) || seconds > 86400.0)
            return false;
        completion.seconds = seconds;
        return true;
    }
    const unsigned long seed = std::strtoul(text.c_str(), &end, 10);
    if (text.empty() || text[0] == '-' || *end != '\0' || seed > 0xFFFFFFFFUL)
        return false;
    completion.seed = static_cast<unsigned>(seed);
    return true;
}

// How long a writing command waits for another writer to finish.
constexpr std::chrono::seconds kLockWait{5};

int RunEdit(CSkedDoc& doc, const std::vector<std::string>& args, bool force)
{
    const std::string& command = args[0];
    const cli::CellArgs cell{args[1], args[2], args[3]};
    if (command == "place")
        return cli::Place(doc, cell, args[4], force, std::cerr);
    if (command == "clear")
        return cli::Clear(doc, cell, std::cerr);
    if (command == "swap")
        return cli::Swap(doc, cell, args[4], args[5], force, std::cerr);
    return cli::SetLock(doc, cell, command == "lock", std::cerr);
}

int Run(CSkedDoc& doc, const std::vector<std::string>& args, bool force, const CompletionOptions& completion)
{
    const std::string& command = args[0];
    if (command == "place" || command == "clear" || command == "swap" || command == "lock" || command == "unlock")
        return RunEdit(doc, args, force);
    if (command == "info")
        return cli::Info(doc, std::cout);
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
    if (command == "auto")
        return cli::AutoSchedule(doc, args[1], ::isatty(2) != 0, std::cout, std::cerr);
    if (command == "check")
        return cli::Check(doc, std::cout);
    if (command == "complete")
        return cli::Complete(doc, args[1], completion, ::isatty(2) != 0, std::cout, std::cerr);
    if (command == "unplaced")
        return cli::Unplaced(doc, std::cout);
    return cli::Save(doc, std::cout);
}

}  // namespace

int main(int argc, char** argv)
{
    std::string folder = ".";
    bool force = false;
    bool searchOption = false;
    CompletionOptions completion;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (arg == "--force") {
            force = true;
        } else if (arg == "--seconds" || arg == "--seed") {
            if (++i >= argc)
                return Usage(arg + " needs a number");
            if (!ReadSearchOption(arg, argv[i], completion))
                return Usage(arg + " needs a number, not " + std::string(argv[i]));
            searchOption = true;
        } else if (arg == "--folder") {
            if (++i >= argc)
                return Usage("--folder needs a directory");
            folder = argv[i];
        } else {
            args.push_back(arg);
        }
    }
    if (args.empty())
        return Usage("no command");
    const int expected = ArgumentCount(args[0]);
    if (expected < 0)
        return Usage("unknown command: " + args[0]);
    if (static_cast<int>(args.size()) != expected + 1)
        return Usage(args[0] + " takes " + std::to_string(expected) + " argument(s)");
    if (force && args[0] != "place" && args[0] != "swap")
        return Usage("--force goes with place and swap only");
    if (searchOption && args[0] != "complete")
        return Usage("--seconds and --seed go with complete only");

    StderrMessages messages;
    CSkedDoc doc;
    doc.messages = &messages;
    doc.SetProgramFolder(folder);
    std::string problem;
    if (WritesDataFile(args[0]) && !doc.LockSchoolFolder(kLockWait, problem)) {
        std::cerr << problem << "; 等待 " << kLockWait.count() << " 秒后放弃\n";
        return 1;
    }
    doc.OnNewDocument();
    if (!doc.WorkbookLoaded() || doc.WorkingFileRefused())
        return 1;
    return Run(doc, args, force, completion);
}
