// Texts from a trace, a source file or a command line as a terminal is
// given them: every control that would steer it as a visible escape, and
// printable text, in UTF-8 or in code page 949, byte for byte as it was.
#include <gtest/gtest.h>

#include <string>

#include "text.h"

namespace {

struct Case {
    const char* name;
    std::string text;
    std::string shown;
};

TEST(Printable, ShowsEachControlAsAnEscapeAndPrintableTextAsItIs)
{
    const Case cases[] = {
        {"plain ASCII", "LInSert(&list, &a);  // a", "LInSert(&list, &a);  // a"},
        {"C0 controls and DEL", std::string("a\0b\x01\n\r\x1B[2J\x1F\x7F", 12),
         "a\\x00b\\x01\\x0A\\x0D\\x1B[2J\\x1F\\x7F"},
        {"a tab, as a space", "\tLCount(&list);\t", " LCount(&list); "},
        // 목록을 비운다
        {"Korean in UTF-8",
         "// \xEB\xAA\xA9\xEB\xA1\x9D\xEC\x9D\x84 \xEB\xB9\x84\xEC\x9A\xB4\xEB\x8B\xA4",
         "// \xEB\xAA\xA9\xEB\xA1\x9D\xEC\x9D\x84 \xEB\xB9\x84\xEC\x9A\xB4\xEB\x8B\xA4"},
        // 목, then CSI, NEL and the last C1 control, and a no-break space
        {"C1 controls in UTF-8", "\xEB\xAA\xA9\xC2\x9B[2J\xC2\x85\xC2\x9F\xC2\xA0",
         "\xEB\xAA\xA9\\u009B[2J\\u0085\\u009F\xC2\xA0"},
        {"a C1 control as a byte, where the text is not UTF-8", "a\x9B[2J\x80\xFF",
         "a\\x9B[2J\\x80\xFF"},
        // 가, and 갂 and 컺, whose bytes lie among the C1 controls.
        {"Korean in code page 949", "\xB0\xA1 \x81\x41 \xB0\x9B", "\xB0\xA1 \x81\x41 \xB0\x9B"},
        // 가, then C2 9B, whatever it is in code page 949, and a lead byte
        // alone, last
        {"a C1 control in UTF-8 among code page 949", "\xB0\xA1\xC2\x9B\xB0",
         "\xB0\xA1\\xC2\\x9B\xB0"},
        // B0 C2 would make a character, leaving C2 9B to a UTF-8 terminal
        {"code page 949 whose trail byte begins a C1 control in UTF-8", "\xB0\xC2\x9B\x41",
         "\xB0\\xC2\\x9BA"},
        {"a control among code page 949", "\xB0\xA1\x1B\xB0\xA1\x7F", "\xB0\xA1\\x1B\xB0\xA1\\x7F"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(Printable(test.text), test.shown) << test.name;
    }
}

TEST(Printable, KeepsTabsWhereAskedAndAddsToWhatIsThere)
{
    std::string shown = "line: ";
    AppendPrintable(&shown, "\tif (x)\x1B\xC2\x9B", true);
    EXPECT_EQ(shown, "line: \tif (x)\\x1B\\u009B");
}

// A word cut short is shown as the whole word is: a cut in a UTF-8
// character leaves its first bytes as they are.
TEST(Printable, QuotedWordsShowTheirControlsCutOrNot)
{
    const Case cases[] = {
        {"a short word", "L\xC2\x9B\x1B[2J", "\"L\\u009B\\x1B[2J\""},
        {"a long word, cut", "\x1B]0;abcdefghijklmnopqrstuvwxyz",
         "\"\\x1B]0;abcdefghijklmnopqrst...\""},
        // 23 bytes, then 목: its first byte ends what is shown
        {"a UTF-8 word cut in a character", "\xC2\x9B_abcdefghijklmnopqrst\xEB\xAA\xA9",
         "\"\\u009B_abcdefghijklmnopqrst\xEB...\""},
        {"a word that is not UTF-8", "\x9B[2J", "\"\\x9B[2J\""},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(Quoted(test.text), test.shown) << test.name;
    }
}

}  // namespace
