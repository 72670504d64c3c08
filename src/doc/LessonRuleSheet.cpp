/*
 * Reads the optional rule sheet row by row into tidied text cells, leaves judging them to a later
 * step, and turns that step's problems into warnings of the sheet.
 */
#include "LessonRuleSheet.h"

#include "WorkbookTidy.h"

namespace {

// The sheets before it are read by position, whatever their names.
constexpr int kPositionalSheets = 5;
constexpr int kCountColumn = 4;

const CWorkbookSheet* FindRuleSheet(const CWorkbook& book)
{
    // Sheet positions are 1-based, so the search starts at the sixth sheet. The first sheet whose
    // tidied tab name matches is taken.
    for (int position = kPositionalSheets + 1; position <= book.SheetCount(); ++position)
        if (TidyName(book.Sheet(position).Name()) == sheet_term::kLessonRules)
            return &book.Sheet(position);
    return nullptr;
}

}  // namespace

void ReadLessonRuleSheet(const CWorkbook& book, WorkbookContents& out)
{
    const CWorkbookSheet* sheet = FindRuleSheet(book);
    if (sheet == nullptr)
        return;
    for (int row = 2; row <= sheet->RowCount(); ++row) {
        LessonRuleRow read;
        // Each row keeps the spreadsheet's own row number and first column, so a later problem can
        // be placed where the user sees it.
        read.sheetRow = sheet->FirstRow() + row - 1;
        read.firstColumn = sheet->FirstColumn();
        for (int column = 1; column <= static_cast<int>(read.cells.size()); ++column) {
            const std::string text = TidyName(sheet->Text(row, column));
            read.cells[static_cast<size_t>(column - 1)] = column == kCountColumn ? TidyNumber(text) : text;
        }
        out.lessonRuleRows.push_back(std::move(read));
    }
}

std::vector<ImportWarning> LessonRuleWarnings(const std::vector<LessonRuleProblem>& problems)
{
    std::vector<ImportWarning> warnings;
    for (const LessonRuleProblem& problem : problems)
        warnings.push_back({sheet_term::kLessonRules, problem.sheetRow, problem.column, problem.text});
    return warnings;
}
