#include "WorkbookTemplate.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include <xlsxwriter.h>

#include "AtomicFile.h"
#include "ExportStyle.h"
#include "OutputGuard.h"
#include "XlsxOutput.h"

namespace {

namespace fs = std::filesystem;

using Rows = std::vector<std::vector<std::string>>;

const char* const kExplanation[] = {
    "排课工作簿",
    "本工作簿描述一所学校，供排课系统读取。工作表按位置读取：第1张到第5张的顺序不能改，名字可以改。本表（第1张）不读，"
    "可写备注。",
    "第2张 "
    "课时表：第1行是表头，从第5列起每列一门科目。下面每行一个年级：年级名、班数、起始班、结束班，再填每门科目每周的节数"
    "（不上的空着）。"
    "同一年级中课时不同的班级另起一行，年级名和班数空着，只填起始班、结束班和课时。",
    "年级行之后写一行“结束”，再在第1列写“上午课数”“(含早自习)”“下午课数”“(含晚自习)”“天数”，第2列写数字。"
    "上午课数含早自习，下午课数含晚自习；科目名中有“早”或“晚”的是自习，只排在早、晚自习行。",
    "第3张 "
    "课务分工：第1行是表头，从第3列起每列一门科目，科目名与课时表相同。下面每行一个班：年级名（空着表示同上一行）、班号"
    "，"
    "再填每门科目的任课教师。“专门人”表示校外人员，不计入教师名单。最后一行写“结束”。",
    "第4张 "
    "不排课时间：第1行是表头。每行一条：对象（教师、年级、班级如“七年级(1-2)"
    "”，或“全校”）、起始天、结束天（1是星期一）、"
    "起始节、结束节（从每天第一行数起，早自习也算）、课程（课程名，或第5张的组名，“全部”是所有课程）。最后一行写“结束”"
    "。",
    "节是这样数的：每天的第1行是1，早自习也算一行。例：上午课数5（含早自习1）、下午课数3时，第1行是早自习，第2行是"
    "第1节课，第7、8行是第6、7节课（下午第2、3节）；示例规则“全校 5 5 7 8 主科”就是星期五下午第2、3节不排主科。",
    "第5张 名称组：没有表头。每行一组：第1格是组名，后面每格一个课程名。",
    "第6张 学校信息（可以没有）：这张表按名字找，名字不能改，放在第5张之后。每行第1格是项目，后面是内容："
    "“学校名称”“学年学期”填在第2格；“执行日期”（课表从哪天起执行）和“结束日期”（学期最后一天）填日期，"
    "如2026-09-01；“作息”第2格填节次（早、1、2……、晚，与课表左边的节次相同），第3格填起止时间，如07:20-07:50；"
    "“班主任”第2格填班级，如七年级(1)，第3格填教师名。打印的课表、导出的表格和发布的网页会写上这些内容。",
    "第7张 排课规则（可以没有）：也按名字找，名字不能改，放在第5张之后。第1行是表头，下面每行一条规则：规则、范围、科目、"
    "数、要求。规则有五种：“连堂”是每班每周排几次两节相连的这门课（同在上午或同在下午，不跨午休），数是次数；"
    "“同时最多”是同一时间最多几个班上这些科目（如只有一间机房、一个操场），范围只能是全校或一个年级；"
    "“教师每天最多”是每位教师每天最多上几节课；“教师最多连上”是每位教师最多连着上几节（午休断开）；"
    "这两种的范围写教师名、第5张的组名或“全校”，科目空着，早、晚自习不算。“上午优先”是这些科目尽量排在上午，数空着。",
    "排课规则的范围写“全校”、年级（七年级）、班级（七年级(1)）或一段班级（七年级(1-2)）；科目写课程名或第5张的组名；"
    "几个名字用“、”或空格隔开。要求写“必须”或“尽量”：必须的规则排课时一定遵守，尽量的规则在完成排课时尽量做到；"
    "空着是必须（上午优先只能是尽量）。读不懂的行（名字不对、数不对、做不到的规则）打开学校时会指出是第几行，"
    "这一行不用。",
    "表中的学校信息、七年级两个班、教师、规则和名称组都是示例，请改成本校的内容。最多12个年级，每个年级最多50个班；每天最多10行，"
    "每周最多7天。",
    "填好后保存，文件名保持“排课工作簿.xlsx”（或另存为“排课工作簿.xls”），再用排课系统打开这个文件夹。",
};

constexpr double kExplanationWidth = 72;

const Rows kHours = {
    {"年级", "班数", "起始班", "结束班", "早读", "语文", "数学", "英语", "生物", "地理", "历史", "道德与法治", "体育",
     "音乐", "美术", "信息", "劳技", "班会"},
    {"七年级", "2", "1", "2", "5", "6", "6", "6", "3", "2", "2", "2", "3", "1", "1", "1", "1", "1"},
    {"结束"},
    {"上午课数", "5"},
    {"(含早自习)", "1"},
    {"下午课数", "3"},
    {"(含晚自习)", "0"},
    {"天数", "5"},
};

const Rows kAssignments = {
    {"年级", "班级", "早读", "语文", "数学", "英语", "生物", "地理", "历史", "道德与法治", "体育", "音乐", "美术",
     "信息", "劳技", "班会"},
    {"七年级", "1", "王丽", "王丽", "李强", "赵敏", "陈刚", "刘洋", "孙静", "周涛", "吴磊", "郑欣", "冯雪", "何军",
     "专门人", "王丽"},
    {"", "2", "张华", "张华", "李强", "赵敏", "陈刚", "刘洋", "孙静", "周涛", "吴磊", "郑欣", "冯雪", "何军", "专门人",
     "张华"},
    {"结束"},
};

const Rows kRules = {
    {"对象", "起始天", "结束天", "起始节", "结束节", "课程"},
    {"全校", "5", "5", "7", "8", "主科"},
    {"结束"},
};

const Rows kGroups = {{"主科", "语文", "数学", "英语"}};

// A time for every row of the example's day (早, 1 … 7) and a head teacher
// for each class; the dates are date cells, as a spreadsheet stores a typed date.
const Rows kSchoolInfo = {
    {"学校名称", "示例中学"},
    {"学年学期", "2026-2027学年第一学期"},
    {"执行日期", "2026-09-01"},
    {"结束日期", "2027-01-22"},
    {"作息", "早", "07:20-07:50"},
    {"作息", "1", "08:00-08:45"},
    {"作息", "2", "08:55-09:40"},
    {"作息", "3", "10:00-10:45"},
    {"作息", "4", "10:55-11:40"},
    {"作息", "5", "14:00-14:45"},
    {"作息", "6", "14:55-15:40"},
    {"作息", "7", "15:50-16:35"},
    {"班主任", "七年级(1)", "王丽"},
    {"班主任", "七年级(2)", "张华"},
};

// One example of each rule, which the template's school keeps: its two
// classes have one 信息 lesson each and its busiest teachers 12 lessons a week.
const Rows kLessonRules = {
    {"规则", "范围", "科目", "数", "要求"},
    {"连堂", "七年级(1-2)", "生物", "1", "尽量"},
    {"同时最多", "全校", "信息", "1", "必须"},
    {"教师每天最多", "全校", "", "5", "必须"},
    {"教师最多连上", "李强、赵敏", "", "3", "尽量"},
    {"上午优先", "七年级", "主科", "", "尽量"},
};

bool IsNumber(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// "2026-09-01" as a date; false for any other text.
bool ReadDate(const std::string& text, lxw_datetime& date)
{
    int year = 0, month = 0, day = 0;
    char end = 0;
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &end) != 3)
        return false;
    date = {year, month, day, 0, 0, 0};
    return true;
}

struct TemplateFormats {
    explicit TemplateFormats(lxw_workbook* book) : style(book)
    {
        marker = workbook_add_format(book);
        format_set_font_name(marker, CExportStyle::kFontName);
        format_set_bold(marker);
        format_set_border(marker, LXW_BORDER_THIN);
        format_set_bg_color(marker, 0xFFF2CC);
        date = workbook_add_format(book);
        format_set_font_name(date, CExportStyle::kFontName);
        format_set_border(date, LXW_BORDER_THIN);
        format_set_num_format(date, "yyyy-mm-dd");
    }
    CExportStyle style;
    lxw_format* marker;  // the "结束" rows
    lxw_format* date;    // a date cell shown as 2026-09-01
};

// A4, one page wide, so that a printed form shows whole rows.
void FitToPageWidth(lxw_worksheet* sheet, bool landscape)
{
    worksheet_set_paper(sheet, 9);
    if (landscape)
        worksheet_set_landscape(sheet);
    worksheet_fit_to_pages(sheet, 1, 0);
}

// A sheet of rows; `headerRows` of them bold on grey; the panes frozen
// under the header; columns as wide as their texts.
void WriteRows(lxw_workbook* book, const char* name, const Rows& rows, int headerRows, const TemplateFormats& formats)
{
    lxw_worksheet* sheet = workbook_add_worksheet(book, name);
    std::vector<double> widths;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const bool marker = !rows[r].empty() && rows[r][0] == "结束";
        lxw_format* format = marker                             ? formats.marker
                             : static_cast<int>(r) < headerRows ? formats.style.header
                                                                : formats.style.cell;
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const std::string& text = rows[r][c];
            const auto row = static_cast<lxw_row_t>(r);
            const auto column = static_cast<lxw_col_t>(c);
            lxw_datetime date{};
            if (ReadDate(text, date))
                worksheet_write_datetime(sheet, row, column, &date, formats.date);
            else if (IsNumber(text))
                worksheet_write_number(sheet, row, column, std::stod(text), format);
            else if (text.empty())
                worksheet_write_blank(sheet, row, column, format);
            else
                worksheet_write_string(sheet, row, column, text.c_str(), format);
            widths.resize(std::max(widths.size(), c + 1), 6);
            widths[c] = std::max(widths[c], DisplayWidth(text) + 2);
        }
    }
    for (std::size_t c = 0; c < widths.size(); ++c)
        worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), widths[c], nullptr);
    if (headerRows > 0)
        worksheet_freeze_panes(sheet, static_cast<lxw_row_t>(headerRows), 0);
    FitToPageWidth(sheet, true);
}

void WriteExplanation(lxw_workbook* book)
{
    lxw_worksheet* sheet = workbook_add_worksheet(book, "说明");
    lxw_format* text = workbook_add_format(book);
    format_set_font_name(text, CExportStyle::kFontName);
    format_set_text_wrap(text);
    format_set_align(text, LXW_ALIGN_VERTICAL_TOP);
    worksheet_set_column(sheet, 0, 0, kExplanationWidth, text);
    lxw_format* title = workbook_add_format(book);
    format_set_font_name(title, CExportStyle::kFontName);
    format_set_font_size(title, 16);
    format_set_bold(title);
    lxw_row_t row = 0;
    for (const char* line : kExplanation) {
        worksheet_write_string(sheet, row, 0, line, row == 0 ? title : text);
        // Room for the wrapped lines of each paragraph, and a little between paragraphs.
        const double lines = std::ceil(DisplayWidth(line) / (kExplanationWidth - 6));
        worksheet_set_row(sheet, row, row == 0 ? 30 : 16 * lines + 6, nullptr);
        ++row;
    }
    FitToPageWidth(sheet, false);
}

// The folder must be empty or not there yet; it is not made here, so that
// a refused place gets no folder either.
bool CheckFolder(const fs::path& folder, std::string& problem)
{
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    if (status.type() == fs::file_type::not_found)
        return true;
    if (error) {
        problem = error.message();
        return false;
    }
    if (!fs::is_directory(status)) {
        problem = "不是文件夹";
        return false;
    }
    // Temporary files of an earlier template write that was killed are
    // no content: they are removed, and the folder counts as empty.
    sked::RemoveStaleTemporaryFiles(folder.string());
    if (!fs::is_empty(folder, error) || error) {
        problem = error ? error.message() : "文件夹不是空的，请选一个空的或新的文件夹";
        return false;
    }
    return true;
}

// Never into a school's backups, nor over a school's files.
bool MayWrite(const fs::path& path, std::string& problem)
{
    problem = sked::OutputRefusal(path.string(), nullptr);
    return problem.empty();
}

// `made` tells whether the folder was made here, to be removed again when
// the workbook could not be written.
bool MakeFolder(const fs::path& folder, bool& made, std::string& problem)
{
    std::error_code error;
    made = fs::create_directories(folder, error);
    if (made || !error)
        return true;
    problem = "无法建立文件夹 (" + error.message() + ")";
    return false;
}

}  // namespace

bool WriteWorkbookTemplate(const std::string& folder, std::string& written, std::string& error)
{
    const fs::path path = fs::path(folder) / "排课工作簿.xlsx";
    std::string problem;
    const auto fill = [](lxw_workbook* book, IProgressSink&, std::string&) {
        const TemplateFormats formats(book);
        WriteExplanation(book);
        WriteRows(book, "课时表", kHours, 1, formats);
        WriteRows(book, "课务分工", kAssignments, 1, formats);
        WriteRows(book, "不排课时间", kRules, 1, formats);
        WriteRows(book, "名称组", kGroups, 0, formats);
        WriteRows(book, "学校信息", kSchoolInfo, 0, formats);
        WriteRows(book, "排课规则", kLessonRules, 1, formats);
        return true;
    };
    bool made = false;
    if (!CheckFolder(folder, problem) || !MayWrite(path, problem) || !MakeFolder(folder, made, problem)) {
        error = "无法在 " + folder + " 建立排课工作簿: " + problem;
        return false;
    }
    if (xlsx_output::WriteWorkbook(path.string(), xlsx_output::Existing::Refuse, fill, problem)) {
        written = path.string();
        return true;
    }
    std::error_code ignored;
    if (made)
        fs::remove(folder, ignored);  // only while empty
    error = "无法在 " + folder + " 建立排课工作簿: " + problem;
    return false;
}
