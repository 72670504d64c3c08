#include "XlsReader.h"

#include "WorkbookFileKind.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include <freexl.h>
#include <sys/stat.h>

namespace {

constexpr const char* kEncrypted = "文件已加密 (设有打开密码)，请去掉密码后再保存";
constexpr const char* kNotXls = "不是有效的 Excel 97-2003 工作簿 (.xls)";

// "what (the system's reason)".
std::string SystemReason(const std::string& what, int error)
{
    return what + " (" + std::strerror(error) + ")";
}

std::string ProblemOf(int freexlError)
{
    switch (freexlError) {
    case FREEXL_FILE_NOT_FOUND:
        return "文件不存在";
    case FREEXL_INSUFFICIENT_MEMORY:
        return "内存不足";
    case FREEXL_INVALID_CHARACTER:
    case FREEXL_UNSUPPORTED_CHARSET:
        return "文字的编码无法转换";
    // A compound file without a workbook stream: a Word document, say.
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
    case FREEXL_BIFF_INVALID_BOF:
        return kNotXls;
    default:
        // The signature was checked before: what FreeXL finds wrong after
        // it is damage.
        return "文件已损坏 (FreeXL 错误 " + std::to_string(freexlError) + ")";
    }
}

// Looks at the first bytes, so that the usual wrong files (an .xlsx or .ods
// saved under the old name, a text file) get a message that says what they
// are; FreeXL would only report a read error for a short file. "" when the
// file may be an .xls.
std::string SignatureProblem(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return SystemReason("无法打开文件", errno);
    switch (KindOfWorkbookFile(in)) {
    case WorkbookFileKind::Empty:
        return "文件是空的";
    case WorkbookFileKind::CompoundFile:
        return "";
    case WorkbookFileKind::Encrypted:
        return kEncrypted;
    case WorkbookFileKind::Xlsx:
        return "是 Excel 2007 以后的格式 (.xlsx)，请另存为 Excel 97-2003 工作簿 (.xls)";
    case WorkbookFileKind::Ods:
        return "是 OpenDocument 电子表格 (.ods)，请另存为 Excel 97-2003 工作簿 (.xls)";
    default:
        return kNotXls;
    }
}

// Closes the FreeXL handle on every way out of the reader.
class OpenWorkbook {
public:
    ~OpenWorkbook()
    {
        if (handle != nullptr)
            freexl_close(handle);
    }
    const void* handle = nullptr;
};

// The displayed text of one cell; "" for an empty cell. FreeXL does not
// evaluate formulas and hands formula cells over as empty, so a workbook
// must hold values, not formulas, where the import reads them.
std::string CellText(const FreeXL_CellValue& cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return std::to_string(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return FormatCellNumber(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        // FreeXL gives text as UTF-8 and dates/times in its own text forms.
        return cell.value.text_value != nullptr ? cell.value.text_value : "";
    default:
        return "";
    }
}

// Reads the active sheet; false with a problem text on a damaged sheet.
bool ReadActiveSheet(const void* handle, CWorkbookSheet& sheet, std::string& problem)
{
    unsigned rowCount = 0;
    unsigned short columnCount = 0;
    int rc = freexl_worksheet_dimensions(handle, &rowCount, &columnCount);
    if (rc != FREEXL_OK) {
        problem = ProblemOf(rc);
        return false;
    }
    std::vector<WorkbookCell> cells;
    for (unsigned row = 0; row < rowCount; ++row) {
        for (unsigned short column = 0; column < columnCount; ++column) {
            FreeXL_CellValue value{};
            rc = freexl_get_cell_value(handle, row, column, &value);
            if (rc != FREEXL_OK) {
                problem = ProblemOf(rc);
                return false;
            }
            std::string text = CellText(value);
            if (!text.empty())
                cells.push_back({row, column, std::move(text)});
        }
    }
    sheet = UsedRangeOf(std::move(cells));
    return true;
}

bool ReadAllSheets(const void* handle, CWorkbook& book, std::string& problem)
{
    unsigned info = 0;
    int rc = freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &info);
    if (rc == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED) {
        problem = "文件已加密";
        return false;
    }
    rc = freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &info);
    if (rc != FREEXL_OK) {
        problem = ProblemOf(rc);
        return false;
    }
    for (unsigned index = 0; index < info; ++index) {
        rc = freexl_select_active_worksheet(handle, static_cast<unsigned short>(index));
        if (rc != FREEXL_OK) {
            problem = ProblemOf(rc);
            return false;
        }
        CWorkbookSheet sheet;
        if (!ReadActiveSheet(handle, sheet, problem))
            return false;
        // The name is only for messages: a sheet without one still reads.
        const char* name = nullptr;
        if (freexl_get_worksheet_name(handle, static_cast<unsigned short>(index), &name) == FREEXL_OK &&
            name != nullptr)
            sheet.SetName(name);
        book.sheets.push_back(std::move(sheet));
    }
    return true;
}

}  // namespace

std::string FormatCellNumber(double value)
{
    if (!std::isfinite(value))
        return "";
    // Whole numbers a spreadsheet shows without exponent, -0 included.
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.0f", value == 0.0 ? 0.0 : value);
        return buffer;
    }
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

// stat's reason is kept: a loop of symbolic links or an over-long name is
// not a missing file.
std::string WorkbookPathProblem(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return "文件不存在";
        return SystemReason("无法访问文件", errno);
    }
    return S_ISREG(status.st_mode) ? "" : "不是文件";
}

std::string WorkbookReadFailure(const std::string& path, const std::string& problem)
{
    return "无法读取排课工作簿 " + path + ": " + problem;
}

bool ReadXlsWorkbook(const std::string& path, CWorkbook& out, std::string& error)
{
    out.sheets.clear();
    std::string problem = WorkbookPathProblem(path);
    if (problem.empty())
        problem = SignatureProblem(path);
    if (!problem.empty()) {
        error = WorkbookReadFailure(path, problem);
        return false;
    }
    OpenWorkbook workbook;
    const int rc = freexl_open(path.c_str(), &workbook.handle);
    if (rc != FREEXL_OK) {
        // FreeXL releases what it had allocated when opening fails.
        workbook.handle = nullptr;
        error = WorkbookReadFailure(path, ProblemOf(rc));
        return false;
    }
    std::string sheetProblem;
    if (!ReadAllSheets(workbook.handle, out, sheetProblem)) {
        out.sheets.clear();
        error = WorkbookReadFailure(path, sheetProblem);
        return false;
    }
    return true;
}
