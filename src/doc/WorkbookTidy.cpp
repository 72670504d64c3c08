/*
 * Cleans the cell text of the hours, assignment and rule sheets in place, and records a warning
 * for each cell it changes. TidyName strips control bytes, then ASCII, no-break and ideographic
 * spaces at both ends; TidyNumber drops leading ideographic spaces and maps full-width digits to
 * ASCII. SheetTidy ties a sheet, its term and the warning list together: it tidies one cell, and
 * only when the result differs does it push a warning built by NameWarning or NumberWarning and
 * write the new text back. The Tidy*Sheet functions choose which cells are names and which are
 * numbers, bounded by EndMarkerRow.
 */
#include "WorkbookTidy.h"

#include <algorithm>

namespace {

constexpr std::string_view kIdeographicSpace = "\u3000";
constexpr std::string_view kNoBreakSpace = "\u00a0";
constexpr const char* kEndMarker = "结束";

bool IsControl(char byte)
{
    // Bytes below 0x20 and DEL count as control. Every byte of a multi-byte UTF-8 character is
    // 0x80 or higher, so such characters are never cut.
    const auto code = static_cast<unsigned char>(byte);
    return code < 0x20 || code == 0x7F;
}

// Length of the blank that begins (or ends) the text; 0 when none does.
std::size_t LeadingBlank(std::string_view text)
{
    // Checks one blank at a time; TidyName loops to strip runs such as a space followed by an
    // ideographic space.
    if (text.starts_with(' '))
        return 1;
    for (std::string_view blank : {kIdeographicSpace, kNoBreakSpace})
        if (text.starts_with(blank))
            return blank.size();
    return 0;
}

std::size_t TrailingBlank(std::string_view text)
{
    if (text.ends_with(' '))
        return 1;
    for (std::string_view blank : {kIdeographicSpace, kNoBreakSpace})
        if (text.ends_with(blank))
            return blank.size();
    return 0;
}

std::string Quoted(std::string_view text)
{
    return "\"" + VisibleText(text) + "\"";
}

// What tidying did to a name, as the warning says it.
std::string NameWarning(const char* kind, std::string_view before, const std::string& after)
{
    std::string what = std::string(kind) + " " + Quoted(before);
    // An empty result means the cell held only blanks or control bytes, so it is reported as an
    // empty cell.
    if (after.empty())
        return what + " 只有空白, 当作空单元格";
    // The original text is checked again to tell whether control bytes, end blanks or both were
    // removed.
    const bool controls = std::any_of(before.begin(), before.end(), IsControl);
    const bool blanks = LeadingBlank(before) > 0 || TrailingBlank(before) > 0;
    what += controls && blanks ? " 中的换行或制表符和前后的空格已去掉"
            : controls         ? " 中的换行或制表符已去掉"
                               : " 前后的空格已去掉";
    return what + ", 读作 " + Quoted(after);
}

// U+FF10 … U+FF19 ("０" … "９") are EF BC 90 … EF BC 99 in UTF-8.
bool IsFullWidthDigitAt(std::string_view text, std::size_t at)
{
    // Needs three bytes starting at `at`; the `at + 2 >= size` test rules out a sequence cut short
    // at the end.
    if (at + 2 >= text.size() || text.compare(at, 2, "\xEF\xBC") != 0)
        return false;
    const auto last = static_cast<unsigned char>(text[at + 2]);
    return last >= 0x90 && last <= 0x99;
}

std::string NumberWarning(std::string_view before, const std::string& after)
{
    bool fullWidthDigits = false;
    // One full-width digit is enough to choose the digit wording; otherwise TidyNumber can only
    // have removed leading ideographic spaces.
    for (std::size_t i = 0; i < before.size(); ++i)
        fullWidthDigits = fullWidthDigits || IsFullWidthDigitAt(before, i);
    return std::string(fullWidthDigits ? "全角数字 " : "全角空格 ") + Quoted(before) + " 读作 " + Quoted(after);
}

class SheetTidy {
public:
    SheetTidy(CWorkbookSheet& sheet, const char* term, std::vector<ImportWarning>& warnings)
        : sheet(sheet), term(term), warnings(warnings)
    {
    }

    void Name(int row, int column, const char* kind)
    {
        const std::string before = sheet.Text(row, column);
        std::string after = TidyName(before);
        // A cell that is already clean gets no warning and no write.
        if (after == before)
            return;
        warnings.push_back(WarningAt(sheet, term, row, column, NameWarning(kind, before, after)));
        sheet.SetText(row, column, std::move(after));
    }

    void Number(int row, int column)
    {
        const std::string before = sheet.Text(row, column);
        std::string after = TidyNumber(before);
        if (after == before)
            return;
        warnings.push_back(WarningAt(sheet, term, row, column, NumberWarning(before, after)));
        sheet.SetText(row, column, std::move(after));
    }

private:
    CWorkbookSheet& sheet;
    const char* term;
    std::vector<ImportWarning>& warnings;
};

// Row 1 from `firstSubject` on holds the subjects.
void TidySubjects(SheetTidy& tidy, int firstSubject, int columns)
{
    for (int column = firstSubject; column <= columns; ++column)
        tidy.Name(1, column, "科目名");
}

}  // namespace

std::string TidyName(std::string_view text)
{
    std::string kept;
    kept.reserve(text.size());
    for (char byte : text)
        if (!IsControl(byte))
            kept.push_back(byte);
    std::string_view name = kept;
    while (const std::size_t blank = LeadingBlank(name))
        name.remove_prefix(blank);
    while (const std::size_t blank = TrailingBlank(name))
        name.remove_suffix(blank);
    return std::string(name);
}

std::string TidyNumber(std::string_view text)
{
    // Only leading ideographic spaces are removed; ASCII spaces and tabs stay, and
    // StartsWithNumber already skips them.
    while (text.starts_with(kIdeographicSpace))
        text.remove_prefix(kIdeographicSpace.size());
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsFullWidthDigitAt(text, i)) {
            // The third byte selects the digit: EF BC 93 gives '0' + 3 = '3'. Then `i += 2` and
            // the loop's `++i` step past all three bytes.
            out.push_back(static_cast<char>('0' + (static_cast<unsigned char>(text[i + 2]) - 0x90)));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

bool StartsWithNumber(std::string_view text)
{
    std::size_t i = 0;
    // " -7" and "+3x" count as numbers, while "-" alone and "x3" do not.
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    return i < text.size() && text[i] >= '0' && text[i] <= '9';
}

std::string VisibleText(std::string_view text)
{
    std::string out;
    for (char byte : text) {
        if (byte == '\n')
            out += "\\n";
        else if (byte == '\r')
            out += "\\r";
        else if (byte == '\t')
            out += "\\t";
        else
            out.push_back(byte);
    }
    return out;
}

int EndMarkerRow(const CWorkbookSheet& sheet)
{
    // Returns the first marker, so any later marker row is read as an ordinary row below it.
    for (int row = 1; row <= sheet.RowCount(); ++row)
        if (sheet.Text(row, 1) == kEndMarker)
            return row;
    return 0;
}

void TidyHoursSheet(CWorkbookSheet& sheet, int maxColumns, std::vector<ImportWarning>& warnings)
{
    SheetTidy tidy(sheet, sheet_term::kHours, warnings);
    // Columns past maxColumns are left untouched.
    const int columns = std::min(sheet.ColumnCount(), maxColumns);
    const int marker = EndMarkerRow(sheet);
    // Without a marker every row after the header is a grade row, and the loop below the marker
    // never runs because marker is 0.
    const int lastGradeRow = marker > 0 ? marker - 1 : sheet.RowCount();
    TidySubjects(tidy, 5, columns);
    for (int row = 2; row <= lastGradeRow; ++row) {
        tidy.Name(row, 1, "年级名");
        for (int column = 2; column <= columns; ++column)
            tidy.Number(row, column);
    }
    // Below the marker only column 2 holds a number.
    for (int row = marker + 1; marker > 0 && row <= sheet.RowCount(); ++row)
        tidy.Number(row, 2);
}

void TidyAssignmentSheet(CWorkbookSheet& sheet, int maxColumns, std::vector<ImportWarning>& warnings)
{
    SheetTidy tidy(sheet, sheet_term::kAssignment, warnings);
    const int columns = std::min(sheet.ColumnCount(), maxColumns);
    const int marker = EndMarkerRow(sheet);
    const int lastRow = marker > 0 ? marker - 1 : sheet.RowCount();
    TidySubjects(tidy, 3, columns);
    for (int row = 2; row <= lastRow; ++row) {
        tidy.Name(row, 1, "年级名");
        // Column 2 is the class number, and subjects and teachers start at column 3.
        tidy.Number(row, 2);
        for (int column = 3; column <= columns; ++column)
            tidy.Name(row, column, "教师名");
    }
}

void TidyRuleSheet(CWorkbookSheet& sheet, std::vector<ImportWarning>& warnings)
{
    SheetTidy tidy(sheet, sheet_term::kRules, warnings);
    // The rows the import reads: up to the end marker or a gap.
    for (int row = 2; row <= sheet.RowCount() && sheet.Text(row, 1) != kEndMarker; ++row) {
        // A row with any of columns 2 to 5 empty ends tidying for the whole sheet, not just for
        // that row.
        for (int column = 2; column <= 5; ++column)
            if (sheet.Text(row, column).empty())
                return;
        for (int column = 2; column <= 5; ++column)
            tidy.Number(row, column);
    }
}
