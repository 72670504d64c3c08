#include "XlsxReader.h"

#include "WorkbookFileKind.h"
#include "XlsReader.h"
#include "XlsxPackage.h"
#include "XlsxParts.h"
#include "XlsxSheetXml.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>

namespace {

constexpr const char* kNotXlsx = "不是有效的 Excel 工作簿 (.xlsx)";
// Far beyond the five sheets a scheduling workbook needs.
constexpr std::size_t kMaxSheets = 1024;
// A school's workbook is some kilobytes, a few megabytes with pictures in
// it; the bound keeps a huge zip directory from being read at all.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{64} << 20;

std::string TooBig(std::uintmax_t bytes)
{
    return "文件太大 (" + std::to_string(bytes >> 20) + " MB，上限 " + std::to_string(kMaxFileBytes >> 20) + " MB)";
}

// What the first bytes say against reading the file as an .xlsx; "" when it
// may be one (any zip: libzip tells the damaged ones).
std::string SignatureProblem(std::istream& in)
{
    switch (KindOfWorkbookFile(in)) {
    case WorkbookFileKind::Empty:
        return "文件是空的";
    case WorkbookFileKind::Encrypted:
        return "文件已加密 (设有打开密码)，请去掉密码后再保存";
    case WorkbookFileKind::CompoundFile:
        return "是 Excel 97-2003 格式 (.xls)，请把文件名改为 排课工作簿.xls";
    case WorkbookFileKind::Ods:
        return "是 OpenDocument 电子表格 (.ods)，请另存为 Excel 工作簿 (.xlsx)";
    case WorkbookFileKind::Other:
        return kNotXlsx;
    default:
        return "";
    }
}

// "xl/workbook.xml" -> "xl/_rels/workbook.xml.rels".
std::string RelationshipsPartOf(const std::string& part)
{
    const std::size_t slash = part.rfind('/');
    const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
    return part.substr(0, name) + "_rels/" + part.substr(name) + ".rels";
}

// Reads and parses a part; the problem names it.
template <typename Parse>
bool ReadXmlPart(CXlsxPackage& package, const std::string& part, std::string& problem, Parse parse)
{
    std::string bytes;
    if (!package.ReadPart(part, bytes, problem))
        return false;
    if (parse(bytes, problem))
        return true;
    problem = part + " " + problem;
    return false;
}

class PackageReader {
public:
    explicit PackageReader(CXlsxPackage& package) : package(package) {}

    bool Read(CWorkbook& book, std::string& problem)
    {
        return FindWorkbookPart(problem) && ReadWorkbookPart(problem) && ReadSharedStrings(problem) &&
               ReadSheets(book, problem);
    }

private:
    // The package's relationships name the workbook part; a package without
    // them is taken to have it where every writer puts it.
    bool FindWorkbookPart(std::string& problem)
    {
        workbookPart = "xl/workbook.xml";
        if (package.HasPart("_rels/.rels")) {
            std::vector<XlsxRelationship> relationships;
            if (!ReadXmlPart(package, "_rels/.rels", problem, [&](const std::string& xml, std::string& why) {
                    return ParseXlsxRelationships(xml, "", relationships, why);
                }))
                return false;
            if (const XlsxRelationship* office = FindRelationshipOfKind(relationships, "officeDocument"))
                workbookPart = office->target;
        }
        if (package.HasPart(workbookPart))
            return true;
        problem = std::string(kNotXlsx) + ": 缺少工作簿部分 " + workbookPart;
        return false;
    }

    bool ReadWorkbookPart(std::string& problem)
    {
        if (!ReadXmlPart(package, workbookPart, problem, [&](const std::string& xml, std::string& why) {
                return ParseXlsxWorkbookSheets(xml, sheets, why);
            }))
            return false;
        if (sheets.size() > kMaxSheets) {
            problem = "工作表太多 (" + std::to_string(sheets.size()) + " 个)";
            return false;
        }
        return ReadXmlPart(package, RelationshipsPartOf(workbookPart), problem,
                           [&](const std::string& xml, std::string& why) {
                               return ParseXlsxRelationships(xml, workbookPart, relationships, why);
                           });
    }

    // A workbook without text cells may have no shared-string table.
    bool ReadSharedStrings(std::string& problem)
    {
        const XlsxRelationship* table = FindRelationshipOfKind(relationships, "sharedStrings");
        if (table == nullptr)
            return true;
        return ReadXmlPart(package, table->target, problem, [&](const std::string& xml, std::string& why) {
            return ParseXlsxSharedStrings(xml, sharedStrings, why);
        });
    }

    const XlsxRelationship* RelationshipOf(const XlsxSheetEntry& sheet) const
    {
        for (const XlsxRelationship& relationship : relationships)
            if (relationship.id == sheet.relationshipId && !relationship.target.empty())
                return &relationship;
        return nullptr;
    }

    bool ReadSheets(CWorkbook& book, std::string& problem)
    {
        for (std::size_t i = 0; i < sheets.size(); ++i) {
            const std::string which = "工作表 " + std::to_string(i + 1) + " (" + sheets[i].name + ")";
            const XlsxRelationship* part = RelationshipOf(sheets[i]);
            if (part == nullptr || !package.HasPart(part->target)) {
                problem = "缺少" + which + "的部分" + (part ? " " + part->target : "");
                return false;
            }
            CWorkbookSheet sheet;
            // Chart and dialog sheets hold no cells but keep their position.
            if (part->type.ends_with("/worksheet") &&
                !ReadXmlPart(package, part->target, problem, [&](const std::string& xml, std::string& why) {
                    return CXlsxSheetXml::Parse(xml, sharedStrings, sheet, why, held);
                })) {
                problem = which + ": " + problem;
                return false;
            }
            sheet.SetName(sheets[i].name);
            book.sheets.push_back(std::move(sheet));
        }
        return true;
    }

    CXlsxPackage& package;
    std::string workbookPart;
    std::vector<XlsxSheetEntry> sheets;
    std::vector<XlsxRelationship> relationships;
    std::vector<std::string> sharedStrings;
    std::size_t held = 0;  // what the sheets read so far hold, against CXlsxSheetXml::kMaxHeldBytes
};

bool Fail(const std::string& path, const std::string& problem, std::string& error)
{
    error = WorkbookReadFailure(path, problem);
    return false;
}

// Checks the signature, opens the zip with `open`, and reads the workbook.
template <typename Open>
bool ReadPackage(std::istream& in, const std::string& path, CWorkbook& out, std::string& error, Open open)
{
    std::string problem = SignatureProblem(in);
    if (!problem.empty())
        return Fail(path, problem, error);
    CXlsxPackage package;
    if (!open(package, problem))
        // Past the signature, a zip without a directory is one cut short.
        return Fail(path, problem == kNotXlsx ? "文件已损坏或不完整 (找不到 zip 目录)" : problem, error);
    try {
        if (PackageReader(package).Read(out, problem))
            return true;
    } catch (const std::bad_alloc&) {
        problem = "内存不足";
    }
    out.sheets.clear();
    return Fail(path, problem, error);
}

}  // namespace

bool ReadXlsxWorkbook(const std::string& path, CWorkbook& out, std::string& error)
{
    out.sheets.clear();
    std::string problem = WorkbookPathProblem(path);
    // Opened only when it is a regular file: a FIFO would wait for a writer.
    std::ifstream in;
    if (problem.empty())
        in.open(path, std::ios::binary);
    if (problem.empty() && !in)
        problem = "无法打开文件 (" + std::string(std::strerror(errno)) + ")";
    std::error_code ignored;
    if (const std::uintmax_t size = std::filesystem::file_size(path, ignored); problem.empty() && size > kMaxFileBytes)
        problem = TooBig(size);
    return problem.empty()
               ? ReadPackage(in, path, out, error,
                             [&](CXlsxPackage& package, std::string& why) { return package.OpenFile(path, why); })
               : Fail(path, problem, error);
}

bool ReadXlsxWorkbookBytes(const std::string& bytes, const std::string& path, CWorkbook& out, std::string& error)
{
    out.sheets.clear();
    if (bytes.size() > kMaxFileBytes)
        return Fail(path, TooBig(bytes.size()), error);
    std::istringstream in(bytes);
    return ReadPackage(in, path, out, error,
                       [&](CXlsxPackage& package, std::string& why) { return package.OpenBytes(bytes, why); });
}
