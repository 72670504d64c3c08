/*
 * Tests the conversion between UTF-8 and GB18030 in both directions. A parameterized suite runs
 * each text pair through both conversions. Plain tests cover input the source encoding cannot
 * hold, the strict UTF-8 check, decoding a file by its bytes, and counting a name's bytes as GBK
 * stores them. A failed conversion or decode is checked as a false or empty result, never as an
 * exception.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "GbkCodec.h"

namespace {

// One text in both encodings. The name labels the generated test and is all that failure messages
// print.
struct CodecCase {
    const char* name;
    std::string utf8;
    std::string gb;
};

// GoogleTest finds this PrintTo by argument lookup in the same namespace. Printing only the name
// keeps the raw GBK bytes out of failure output.
void PrintTo(const CodecCase& c, std::ostream* out)
{
    *out << c.name;
}

class GbkCodecPairs : public ::testing::TestWithParam<CodecCase> {};

TEST_P(GbkCodecPairs, EncodesAndDecodesBothWays)
{
    const CodecCase& c = GetParam();
    // Both directions must give the exact other string, so each pair checks a full round trip and
    // not just one conversion.
    EXPECT_EQ(sked::Utf8ToGb18030(c.utf8), c.gb);
    EXPECT_EQ(sked::Gb18030ToUtf8(c.gb), c.utf8);
}

// The last argument names each instance after its case. That name must be letters, digits or
// underscores only, hence the ASCII names.
INSTANTIATE_TEST_SUITE_P(
    Texts, GbkCodecPairs,
    ::testing::Values(
        CodecCase{"Ascii", "abc =1 \r\n", "abc =1 \r\n"},
        CodecCase{"Empty", "", ""},
        // Two bytes per character, the GBK code page's own values.
        CodecCase{"Chinese", "排课表数据", "\xC5\xC5\xBF\xCE\xB1\xED\xCA\xFD\xBE\xDD"},
        CodecCase{"Mixed", "第1节: 语文", "\xB5\xDA" "1" "\xBD\xDA" ": " "\xD3\xEF\xCE\xC4"},
        // Outside GBK: GB18030's four-byte form keeps the character.
        CodecCase{"BeyondGbk", "𠀀", "\x95\x32\x82\x36"}),
    [](const ::testing::TestParamInfo<CodecCase>& info) { return std::string(info.param.name); });

TEST(GbkCodec, RefusesBytesTheSourceEncodingDoesNotHave)
{
    EXPECT_FALSE(sked::Utf8ToGb18030("\xE8\xAF"));        // truncated UTF-8
    EXPECT_FALSE(sked::Gb18030ToUtf8("\xFF\xFF"));        // no such lead byte
    EXPECT_FALSE(sked::Gb18030ToUtf8("ok\xC5"));          // lead byte at the very end
    EXPECT_FALSE(sked::Gb18030ToUtf8("\xC5\x20\xC5\xC5"));  // a space cannot trail
}

TEST(GbkCodec, ValidUtf8IsStrict)
{
    const struct {
        std::string bytes;
        bool valid;
    } cases[] = {
        {"plain ascii", true},
        {"语文 体育", true},
        {"𠀀", true},
        {"\xC0\xAF", false},          // overlong "/"
        {"\xE0\x80\xAF", false},      // overlong three-byte form
        {"\xED\xA0\x80", false},      // surrogate half
        {"\xF4\x90\x80\x80", false},  // above U+10FFFF
        {"\xE8\xAF", false},          // cut short
        {"\xC5\xC5\xBF\xCE", false},  // GBK bytes of 排课
    };
    for (const auto& c : cases)
        EXPECT_EQ(sked::IsValidUtf8(c.bytes), c.valid) << c.bytes;
}

// The cases show the order: a BOM is dropped, then valid UTF-8 is kept as it is, and otherwise GBK
// is tried. A BOM followed by bytes that are not UTF-8 is refused rather than read as GBK.
TEST(GbkCodec, DecodesAFileByItsBytes)
{
    const struct {
        const char* what;
        std::string bytes;
        std::optional<std::string> text;
    } cases[] = {
        {"bom", "\xEF\xBB\xBF" "语文 1", "语文 1"},
        {"utf8", "语文 1", "语文 1"},
        {"gbk", "\xD3\xEF\xCE\xC4 1", "语文 1"},
        {"ascii", "x=1\r\n", "x=1\r\n"},
        {"neither", "\xFF\xFE\xFF", std::nullopt},
        {"bom then gbk", "\xEF\xBB\xBF\xD3\xEF\xCE\xC4", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sked::DecodeTextFile(c.bytes), c.text) << c.what;
}

}  // namespace

namespace {

TEST(GbkCodec, CountsBytesAsTheDataFileStoresThem)
{
    // Two Chinese characters at two bytes each make 4. "七年级(1)" is three Chinese characters (6
    // bytes) plus three ASCII bytes, 9 in all.
    EXPECT_EQ(sked::GbkByteLength("初一"), 4);
    EXPECT_EQ(sked::GbkByteLength("七年级(1)"), 9);
    // A character outside GBK still counts its four-byte GB18030 length.
    EXPECT_EQ(sked::GbkByteLength("\xF0\xA0\x80\x80"), 4) << "U+20000 is not in GBK";
    // Malformed UTF-8 gives -1 rather than a partial count.
    EXPECT_EQ(sked::GbkByteLength("\xE8\xAF"), -1);
}

}  // namespace
