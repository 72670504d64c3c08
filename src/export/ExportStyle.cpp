/*
 * Builds the workbook's cell formats once per workbook. Every format starts from Font, which sets
 * the shared font name, the GB2312 charset and a size. Boxed adds thin borders, centring and
 * wrapping, with a medium bottom border for the noon variant. The constructor then adds bold, grey
 * fill and per-side border changes on top. DisplayWidth estimates a UTF-8 text's column width from
 * its lead bytes alone.
 */
#include "ExportStyle.h"

namespace {

constexpr uint8_t kGb2312Charset = 134;
constexpr lxw_color_t kHeaderGrey = 0xE8E8E8;

lxw_format* Font(lxw_workbook* book, double size)
{
    lxw_format* format = workbook_add_format(book);
    format_set_font_name(format, CExportStyle::kFontName);
    format_set_font_charset(format, kGb2312Charset);
    format_set_font_size(format, size);
    return format;
}

// With `aboveNoon`, the bottom side is set after format_set_border, so only that side changes from
// thin to medium.
lxw_format* Boxed(lxw_workbook* book, bool aboveNoon)
{
    lxw_format* format = Font(book, CExportStyle::kFontSize);
    format_set_border(format, LXW_BORDER_THIN);
    if (aboveNoon)
        format_set_bottom(format, LXW_BORDER_MEDIUM);
    // Horizontal and vertical alignment are separate settings in the library, so the second call
    // keeps the first.
    format_set_align(format, LXW_ALIGN_CENTER);
    format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
    format_set_text_wrap(format);
    return format;
}

}  // namespace

CExportStyle::CExportStyle(lxw_workbook* book)
{
    sheetTitle = Font(book, 16);
    format_set_bold(sheetTitle);
    format_set_align(sheetTitle, LXW_ALIGN_CENTER_ACROSS);
    format_set_align(sheetTitle, LXW_ALIGN_VERTICAL_CENTER);
    dateLine = Font(book, kFontSize);
    format_set_align(dateLine, LXW_ALIGN_CENTER_ACROSS);
    format_set_align(dateLine, LXW_ALIGN_VERTICAL_CENTER);
    title = Font(book, 14);
    format_set_bold(title);
    format_set_align(title, LXW_ALIGN_CENTER_ACROSS);
    format_set_align(title, LXW_ALIGN_VERTICAL_CENTER);
    header = Boxed(book, false);
    format_set_bold(header);
    format_set_bg_color(header, kHeaderGrey);
    // label and labelNoon differ only in the bottom border; both are filled grey.
    label = Boxed(book, false);
    labelNoon = Boxed(book, true);
    format_set_bg_color(label, kHeaderGrey);
    format_set_bg_color(labelNoon, kHeaderGrey);
    cell = Boxed(book, false);
    cellNoon = Boxed(book, true);
    headerDayStart = Boxed(book, false);
    format_set_bold(headerDayStart);
    format_set_bg_color(headerDayStart, kHeaderGrey);
    // Only the left side changes from thin to medium; the other three keep Boxed's thin lines.
    format_set_left(headerDayStart, LXW_BORDER_MEDIUM);
    dayName = Boxed(book, false);
    format_set_bold(dayName);
    format_set_bg_color(dayName, kHeaderGrey);
    format_set_left(dayName, LXW_BORDER_MEDIUM);
    // dayName drops its right border and dayNameInner both side borders, so a day's name reads as
    // one band across its columns, with the medium line marking only where the day starts.
    format_set_right(dayName, LXW_BORDER_NONE);
    format_set_align(dayName, LXW_ALIGN_CENTER_ACROSS);
    dayNameInner = Boxed(book, false);
    format_set_bg_color(dayNameInner, kHeaderGrey);
    format_set_left(dayNameInner, LXW_BORDER_NONE);
    format_set_right(dayNameInner, LXW_BORDER_NONE);
    format_set_align(dayNameInner, LXW_ALIGN_CENTER_ACROSS);
    cellDayStart = Boxed(book, false);
    format_set_left(cellDayStart, LXW_BORDER_MEDIUM);
    groupLabel = Font(book, 12);
    format_set_bold(groupLabel);
}

// Only lead bytes count; continuation bytes (0x80 to 0xBF) add nothing. "七年级" is nine bytes with
// three lead bytes of at least 0xE0, so its width is 6; "A1" is 2.
double DisplayWidth(std::string_view utf8)
{
    double width = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            width += 1;
        else if (byte >= 0xE0)  // the lead byte of a three- or four-byte character: CJK and beyond
            width += 2;
        else if (byte >= 0xC0)  // two-byte characters (Latin, Greek, …) are narrow
            width += 1;
    }
    return width;
}
