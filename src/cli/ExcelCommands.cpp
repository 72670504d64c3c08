/*
 * Turns the library's Excel exports and the template writer into command exit codes. Each call
 * reports through a bool and an error string: on failure the text goes to `err` and the command
 * returns 1, otherwise the written path goes to `out` and it returns 0. The cover export first
 * turns the typed dates into days.
 */
#include "CliCommands.h"

#include <filesystem>
#include <ostream>

#include "CoverExport.h"
#include "SkedDoc.h"
#include "TimetableExport.h"
#include "WorkbookTemplate.h"

namespace cli {

int ExportXlsx(const CSkedDoc& doc, const std::string& path, ExportPaper paper, std::ostream& out, std::ostream& err)
{
    std::string error;
    ExportOptions options;
    // Only the whole-school sheet's paper comes from the command line; every other export option
    // keeps its default.
    options.wholeSchoolPaper = paper;
    if (!ExportTimetablesXlsx(doc, path, error, nullptr, options)) {
        err << error << '\n';
        return 1;
    }
    out << "exported: " << path << '\n';
    return 0;
}

int ExportCovers(const CSkedDoc& doc, const std::string& path, const std::string& from, const std::string& to,
                 std::ostream& out, std::ostream& err)
{
    // No message is added here when the days are missing, so `err` is handed on for CoverDays to
    // say why.
    const auto days = CoverDays(doc, from, to, err);
    if (!days)
        return 1;
    std::string error;
    if (!ExportCoversXlsx(doc, days->first, days->second, path, error)) {
        err << error << '\n';
        return 1;
    }
    out << "exported: " << path << '\n';
    return 0;
}

int WriteTemplate(const std::string& folder, std::ostream& out, std::ostream& err)
{
    // `written` receives the path of the workbook actually written, which is what gets printed.
    std::string written, error;
    if (!WriteWorkbookTemplate(folder, written, error)) {
        err << error << '\n';
        return 1;
    }
    out << "written: " << written << '\n';
    return 0;
}

}  // namespace cli
