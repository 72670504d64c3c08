#include "WorkbookFile.h"

#include "IsolatedXlsReader.h"
#include "WorkbookFileKind.h"
#include "XlsReader.h"
#include "XlsxReader.h"

#include <filesystem>
#include <fstream>

namespace {

constexpr const char* kXlsName = "排课工作簿.xls";
constexpr const char* kXlsxName = "排课工作簿.xlsx";

// Any directory entry of that name, a broken link included: the .xls is
// the one to read (and to report on) when it is there in any form.
bool Exists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found && !error;
}

bool ReadAsXlsx(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return path.ends_with(".xlsx");
    switch (KindOfWorkbookFile(in)) {
    case WorkbookFileKind::CompoundFile:
        return false;
    case WorkbookFileKind::Encrypted:
    case WorkbookFileKind::Xlsx:
    case WorkbookFileKind::Ods:
    case WorkbookFileKind::OtherZip:
        return true;
    default:
        return path.ends_with(".xlsx");
    }
}

}  // namespace

std::string WorkbookFileIn(const std::string& folder)
{
    const std::string xls = folder + kXlsName;
    const std::string xlsx = folder + kXlsxName;
    return !Exists(xls) && Exists(xlsx) ? xlsx : xls;
}

bool ReadWorkbookFile(const std::string& path, CWorkbook& out, std::string& error)
{
    // Before anything opens it: opening a FIFO waits for a writer, and a
    // device such as /dev/zero never ends. Neither reaches a reader or the
    // child process that reads an .xls.
    if (const std::string problem = WorkbookPathProblem(path); !problem.empty()) {
        out.sheets.clear();
        error = WorkbookReadFailure(path, problem);
        return false;
    }
    return ReadAsXlsx(path) ? ReadXlsxWorkbook(path, out, error) : ReadXlsWorkbookIsolated(path, out, error);
}
