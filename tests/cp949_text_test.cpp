// The explorer's conversion of code page 949 text in-process: every line the
// library and the demo write, and the demo's calls, as UTF-8; bytes that do
// not convert, as escapes; Korean encodings, which take the bytes as they
// are; and, on Linux, a target without Hangul. On Windows the same cases
// hold for the UTF-8 that the console's wide-character interface is given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cp949_text.h"

namespace {

struct Conversion {
    const char* name;
    std::vector<std::string> chunks;  // the bytes, as written in turn
    std::string shown;
};

// Converts the chunks in turn with one converter, to the end.
std::string Converted(const char* target, const std::vector<std::string>& chunks)
{
    Cp949Converter converter;
    EXPECT_TRUE(OpenCp949Converter(&converter, target)) << target;
    std::string shown;
    for (const std::string& chunk : chunks) {
        shown += ConvertCp949(&converter, chunk);
    }
    return shown + CloseCp949Converter(&converter);
}

void ExpectConversions(const char* target, const std::vector<Conversion>& conversions)
{
    for (const Conversion& conversion : conversions) {
        SCOPED_TRACE(conversion.name);
        EXPECT_EQ(Converted(target, conversion.chunks), conversion.shown);
    }
}

// 저장 공간 초과
constexpr char kFullListLine[] = "\xC0\xFA\xC0\xE5 \xB0\xF8\xB0\xA3 \xC3\xCA\xB0\xFA\n";
// 데이터 수:5
constexpr char kCountLine[] = "\xB5\xA5\xC0\xCC\xC5\xCD \xBC\xF6:5\n\n";
// 삭제완료 : 3 4
constexpr char kRemovalLine[] = "\xBB\xE8\xC1\xA6\xBF\xCF\xB7\xE1 : 3 4\n";

TEST(Cp949Text, EveryLineTheLibraryWritesReadsAsUtf8)
{
    ExpectConversions("UTF-8",
                      {
                          {"the full-list line", {kFullListLine}, "저장 공간 초과\n"},
                          {"the count line", {kCountLine}, "데이터 수:5\n\n"},
                          {"the removal line", {kRemovalLine}, "삭제완료 : 3 4\n"},
                          {"a point line and the seed line",
                           {"(1,2)\n", "srand() 3 4\n"},
                           "(1,2)\nsrand() 3 4\n"},
                          {"a call as a step shows it",
                           {"  printf(\"\xB5\xA5\xC0\xCC\xC5\xCD \xBC\xF6:%d\\n\\n\", 5)\n"},
                           "  printf(\"데이터 수:%d\\n\\n\", 5)\n"},
                          {"ASCII, colour escapes and tabs",
                           {"\x1b[1;7m> 0 (1,2) \x1b[0m\t~\\x41\n"},
                           "\x1b[1;7m> 0 (1,2) \x1b[0m\t~\\x41\n"},
                          {"a line split inside a character, and at every byte",
                           {"\xB5", "\xA5\xC0", "\xCC\xC5\xCD \xBC", "\xF6:5\n\n"},
                           "데이터 수:5\n\n"},
                          {"nothing", {}, ""},
                      });
}

// The code page's Hangul beyond EUC-KR's, whose lead bytes start at 0xA1,
// has lead bytes from 0x81 up and Latin letters among its trail bytes.
TEST(Cp949Text, TheCodePagesOwnHangulFromLeadByte0x81ReadsAsUtf8)
{
    ExpectConversions("UTF-8",
                      {
                          {"the first lead byte and the first trail byte", {"\x81\x41"}, "갂"},
                          {"the last lead byte before 0xA1", {"\xA0\xFE"}, "좤"},
                          {"a pair split after its lead byte", {"x\x8C", "\x63"}, "x똠"},
                      });
}

TEST(Cp949Text, BytesThatDoNotConvertAreShownAsEscapes)
{
    ExpectConversions(
        "UTF-8",
        {
            {"a lead byte alone at the end", {"ab\xB5"}, "ab\\xB5"},
            {"a lead byte before a newline, which stays", {"\xB5\n(1,2)\n"}, "\\xB5\n(1,2)\n"},
            {"a lead byte before a space", {"\xC0 \xC0\xFA"}, "\\xC0 저"},
            {"bytes that begin no character", {"\x80 \xFF"}, "\\x80 \\xFF"},
            {"a pair that stands for no character", {"\xC9\x41!"}, "\\xC9\\x41!"},
            {"escapes in upper-case hex among Korean", {"\xB5\xA5\xFE"}, "데\\xFE"},
        });
}

TEST(Cp949Text, KoreanEncodingsTakeTheBytesAsTheyAre)
{
    const std::vector<std::string> bytes = {std::string(kCountLine) + "\x80\xC9\x41",
                                            std::string(kRemovalLine) + "\xB5"};
    for (const char* target : {"EUC-KR", "euc-kr", "EUCKR", "CP949", "UHC"}) {
        SCOPED_TRACE(target);
        EXPECT_EQ(Converted(target, bytes), bytes[0] + bytes[1]);
    }
    for (const char* named : {"EUC-KR", "euc_kr", "CSEUCKR", "CP949", "MSCP949", "uhc"}) {
        EXPECT_TRUE(IsKoreanEncoding(named)) << named;
    }
    for (const char* named : {"UTF-8", "ISO-8859-1", "EUC-JP", "CP9490", ""}) {
        EXPECT_FALSE(IsKoreanEncoding(named)) << named;
    }
}

TEST(Cp949Text, AnEncodingItCannotConvertToIsRefused)
{
    Cp949Converter converter;
    EXPECT_FALSE(OpenCp949Converter(&converter, "NO-SUCH-ENCODING"));
    EXPECT_EQ(CloseCp949Converter(&converter), "");
}

#ifndef _WIN32
TEST(Cp949Text, ATargetWithoutHangulShowsEscapesAndKeepsTheRest)
{
    ExpectConversions(
        "ISO-8859-1",
        {
            {"the count line", {kCountLine}, "\\xB5\\xA5\\xC0\\xCC\\xC5\\xCD \\xBC\\xF6:5\n\n"},
            {"a point line", {"(1,2)\n"}, "(1,2)\n"},
        });
}
#endif

}  // namespace
