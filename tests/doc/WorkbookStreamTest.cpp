/*
 * Checks that CWorkbookStream::Encode and Decode carry a WorkbookReadOutcome through a byte stream
 * unchanged, and that Decode refuses any stream that is cut short or malformed. Helpers build
 * outcomes in memory (Workbook, Failure, NamedAndShifted) or from the tiny.xls fixture. ExpectSame
 * compares a decoded outcome with its source field by field, as the import would see it. The
 * malformed streams are written by hand with Number, so they spell out the stream's layout: a
 * four-byte magic, a kind byte, then little-endian 32-bit counts and lengths.
 */
#include "WorkbookStream.h"
#include "XlsReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Each Rows is moved in as one sheet, and read is set with error left empty, as a successful read
// leaves them.
WorkbookReadOutcome Workbook(std::vector<Rows> sheets)
{
    WorkbookReadOutcome outcome;
    outcome.read = true;
    for (Rows& rows : sheets)
        outcome.book.sheets.emplace_back(std::move(rows));
    return outcome;
}

// Only the error text is set here; read keeps whatever a default-constructed outcome holds.
WorkbookReadOutcome Failure(std::string error)
{
    WorkbookReadOutcome outcome;
    outcome.error = std::move(error);
    return outcome;
}

// A workbook whose one sheet has a name and starts at C4, as a reader sets them.
WorkbookReadOutcome NamedAndShifted()
{
    WorkbookReadOutcome outcome = Workbook({{{"年级", "班数"}}});
    outcome.book.sheets[0].SetName("课时表");
    // SetOrigin takes the row first: C4 is row 4, column 3, which ExpectSame then compares through
    // FirstRow and FirstColumn.
    outcome.book.sheets[0].SetOrigin(4, 3);
    return outcome;
}

// Equal as the import sees a workbook: sheet names, where the used range
// starts, sheet sizes and every cell's text.
void ExpectSame(const WorkbookReadOutcome& got, const WorkbookReadOutcome& want)
{
    EXPECT_EQ(got.read, want.read);
    EXPECT_EQ(got.error, want.error);
    // Counts are asserted before the loops, so Sheet and Text are only called with indices the
    // decoded book has; sheets, rows and columns are numbered from 1.
    ASSERT_EQ(got.book.SheetCount(), want.book.SheetCount());
    for (int s = 1; s <= want.book.SheetCount(); ++s) {
        const CWorkbookSheet& a = got.book.Sheet(s);
        const CWorkbookSheet& b = want.book.Sheet(s);
        ASSERT_EQ(a.RowCount(), b.RowCount()) << "sheet " << s;
        ASSERT_EQ(a.ColumnCount(), b.ColumnCount()) << "sheet " << s;
        EXPECT_EQ(a.Name(), b.Name()) << "sheet " << s;
        EXPECT_EQ(a.FirstRow(), b.FirstRow()) << "sheet " << s;
        EXPECT_EQ(a.FirstColumn(), b.FirstColumn()) << "sheet " << s;
        for (int r = 1; r <= b.RowCount(); ++r)
            for (int c = 1; c <= b.ColumnCount(); ++c)
                EXPECT_EQ(a.Text(r, c), b.Text(r, c)) << "sheet " << s << " R" << r << "C" << c;
    }
}

WorkbookReadOutcome Tiny()
{
    WorkbookReadOutcome outcome;
    outcome.read = ReadXlsWorkbook(std::string(SKED_FIXTURES_DIR) + "/workbooks/tiny.xls", outcome.book,
                                   outcome.error);
    return outcome;
}

TEST(WorkbookStream, RoundTripKeepsEverySheetAndCell)
{
    struct Case {
        const char* name;
        WorkbookReadOutcome outcome;
    };
    // The cases cover what an encoder could drop. One is a width that only empty cells give: row 2
    // has three empty cells, so the width is 3 though only "x" has text. Another is a NUL, built
    // with an explicit length of 3 so it stays inside the string. The rest are a sheet's name and
    // origin, and a failure that carries only its text.
    const Case cases[] = {
        {"the tiny fixture", Tiny()},
        {"no sheet", Workbook({})},
        {"empty sheets", Workbook({{}, {}})},
        {"ragged rows with trailing empty cells", Workbook({{{"a", "", ""}, {}, {"", "b"}}})},
        {"a width only empty cells reach", Workbook({{{"x"}, {"", "", ""}}})},
        {"text with NUL and newline bytes", Workbook({{{std::string("a\0b", 3), "第\n一"}}})},
        {"a named sheet that starts at C4", NamedAndShifted()},
        {"a child's failure", Failure("无法读取排课工作簿 /x.xls: 文件已加密")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A failure must carry text, because Decode refuses an empty failure text, so such a case
        // could not round-trip.
        ASSERT_TRUE(c.outcome.read || !c.outcome.error.empty()) << c.outcome.error;
        WorkbookReadOutcome decoded;
        // ASSERT ends this case as soon as Decode refuses the bytes, before ExpectSame reads from
        // decoded.
        ASSERT_TRUE(CWorkbookStream::Decode(CWorkbookStream::Encode(c.outcome), decoded));
        ExpectSame(decoded, c.outcome);
    }
}

// A little-endian 32-bit number as the stream writes it.
std::string Number(unsigned value)
{
    std::string out;
    // Low byte first: 257 becomes the bytes 01 01 00 00.
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    return out;
}

TEST(WorkbookStream, EveryCutOfAStreamIsRejected)
{
    const std::string bytes = CWorkbookStream::Encode(Tiny());
    // Every proper prefix, from the empty stream to all but the last byte, must be refused and
    // must leave decoded without sheets.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        WorkbookReadOutcome decoded;
        EXPECT_FALSE(CWorkbookStream::Decode(std::string_view(bytes).substr(0, size), decoded)) << size;
        EXPECT_EQ(decoded.book.SheetCount(), 0);
    }
}

TEST(WorkbookStream, MalformedStreamsAreRejected)
{
    const std::string oneCell = CWorkbookStream::Encode(Workbook({{{"a"}}}));
    struct Case {
        const char* name;
        std::string bytes;
    };
    // As these cases build it, SKWB is the magic and the fifth byte is the kind. W carries a sheet
    // count; each sheet holds row and column counts, rows written as a cell count followed by
    // length-prefixed cells, a length-prefixed name, and its first row and column. E carries a
    // length-prefixed failure text.
    const Case cases[] = {
        {"a byte left over", oneCell + '\0'},
        {"another magic", "SKWX" + oneCell.substr(4)},
        {"an unknown kind", "SKWBX" + oneCell.substr(5)},
        {"more sheets than a workbook has", "SKWBW" + Number(70000)},
        {"more rows than a sheet has", "SKWBW" + Number(1) + Number(65537) + Number(1)},
        {"more columns than a sheet has", "SKWBW" + Number(1) + Number(1) + Number(257)},
        {"rows without columns", "SKWBW" + Number(1) + Number(1) + Number(0) + Number(0)},
        {"columns without rows", "SKWBW" + Number(1) + Number(0) + Number(3)},
        {"a row wider than its sheet", "SKWBW" + Number(1) + Number(1) + Number(1) + Number(2) + Number(0) +
                                           Number(0)},
        {"a cell longer than the stream", "SKWBW" + Number(1) + Number(1) + Number(1) + Number(1) + Number(9) +
                                              "abc"},
        {"a cell longer than a cell may be", "SKWBW" + Number(1) + Number(1) + Number(1) + Number(1) +
                                                 Number(0x7FFFFFFF)},
        {"a sheet name longer than a name may be", "SKWBW" + Number(1) + Number(0) + Number(0) + Number(5000) +
                                                      std::string(5000, 'x') + Number(1) + Number(1)},
        {"a first row beyond the sheet's rows", "SKWBW" + Number(1) + Number(0) + Number(0) + Number(0) +
                                                   Number(65537) + Number(1)},
        {"an empty failure text", "SKWBE" + Number(0)},
        {"a failure text too long", "SKWBE" + Number(20000) + std::string(20000, 'x')},
        {"text instead of a stream", "无法读取"},
    };
    for (const Case& c : cases) {
        WorkbookReadOutcome decoded;
        EXPECT_FALSE(CWorkbookStream::Decode(c.bytes, decoded)) << c.name;
        // A refused stream must not leave decoded marked as read.
        EXPECT_FALSE(decoded.read) << c.name;
    }
}

}  // namespace
