// The columns that text takes on a terminal, Hangul two to a character,
// and sentences broken into lines by columns between their words.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "display_width.h"

namespace {

// One row of the table below. The text is UTF-8 and may be malformed; what names the row in a
// failure message.
struct Width {
    const char* what;
    std::string text;
    size_t columns;
};

TEST(DisplayWidth, EachKindOfCharacterTakesItsColumns)
{
    // Columns add up per character: "슬롯 1" is 2 + 2 + 1 + 1 = 6. A conjoining vowel or final, a
    // combining accent, a joiner and a control character add 0, so U+1100 U+1161 U+11A8 stays at
    // 2. Malformed input counts one column for each byte, so the three bytes of a surrogate make
    // 3.
    const Width cases[] = {
        {"nothing", "", 0},
        {"ASCII", "LNext (3,4)", 11},
        {"Hangul syllables", "한국어", 6},
        {"Hangul and ASCII", "슬롯 1", 6},
        {"a leading jamo", "\u1100", 2},
        {"a leading jamo with its conjoining vowel and final", "\u1100\u1161\u11A8", 2},
        {"Hangul compatibility jamo", "ㄱㅏ", 4},
        {"CJK ideographs", "漢字", 4},
        {"kana", "かな", 4},
        {"CJK punctuation", "「」", 4},
        {"a full-width letter", "Ａ", 2},
        {"an emoji", "\U0001F600", 2},
        {"a combining acute accent", "e\u0301", 1},
        {"a precomposed e with acute", "\u00E9", 1},
        {"a zero-width joiner", "a\u200Db", 2},
        {"a variation selector", "a\uFE0F", 1},
        {"a control character", "a\x01", 1},
        {"a Latin word", "cursor", 6},
        {"the replacement character", "\uFFFD", 1},
        {"a byte that starts no character", "\xFF", 1},
        {"a character cut short, byte by byte", "\xEA\xB0", 2},
        {"an overlong slash, byte by byte", "\xC0\xAF", 2},
        {"a surrogate, byte by byte", "\xED\xA0\x80", 3},
        {"past U+10FFFF, byte by byte", "\xF4\x90\x80\x80", 4},
        {"the last code point", "\xF4\x8F\xBF\xBF", 1},
    };
    for (const Width& width : cases) {
        EXPECT_EQ(DisplayWidth(width.text), width.columns) << width.what;
    }
}

TEST(DisplayWidth, TheEdgesOfTheWideRangesAreWideAndThoseBesideThemAreNot)
{
    // Both ends of each range are listed, so a bound that is off by one fails here.
    for (const char32_t wide : {U'\u1100', U'\u115F', U'\uAC00', U'\uD7A3', U'\u4E00', U'\u9FFF',
                                U'\uFF01', U'\uFF60', U'\U00020000', U'\U0002FFFD'}) {
        // The cast makes the failure message show the code point as a hex number.
        EXPECT_EQ(CharacterColumns(wide), 2U) << std::hex << static_cast<uint32_t>(wide);
    }
    // U+10FF, U+D7A4 and U+FF61 each lie one past an end of a wide range above. U+303F is a narrow
    // character among the wide CJK punctuation.
    for (const char32_t narrow : {U'\u10FF', U'\uD7A4', U'\uFF61', U'\u303F', U'~'}) {
        EXPECT_EQ(CharacterColumns(narrow), 1U) << std::hex << static_cast<uint32_t>(narrow);
    }
}

// The lines of a wrapped text, without their newlines.
std::vector<std::string> Lines(const std::string& wrapped)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // Each pass takes the text from start up to the next newline, so "\n" alone gives one empty
    // line.
    for (size_t end = wrapped.find('\n'); end != std::string::npos;
         end = wrapped.find('\n', start)) {
        lines.push_back(wrapped.substr(start, end - start));
        start = end + 1;
    }
    // Text after the last newline would be missing from the result. For "a\nb", start ends at 2
    // and the size is 3, so the check fails instead of dropping "b" silently.
    EXPECT_EQ(start, wrapped.size()) << "the text does not end in a newline";
    return lines;
}

// The words are parted by single spaces, also where the literals join. The test that puts the
// lines together again with one space depends on this.
constexpr std::string_view kSentence =
    "LNext는 커서를 한 칸 옮겨 슬롯 1의 점 (4,5)를 돌려줍니다. 커서가 마지막 요소에 있으면 "
    "LNext는 0을 돌려주고 커서는 그대로 남으므로, 목록을 끝까지 훑는 반복문은 이 값을 보고 "
    "멈춥니다.";

TEST(WrappedToColumns, AKoreanSentenceBreaksBetweenWordsWithinTheWidth)
{
    // The second line takes 79 columns. It fits in 80, but at 78 its last word, 8 columns wide,
    // moves down and leaves 70. The first line takes exactly 78, so it is the same in both.
    const std::vector<std::string> at_80 = {
        "LNext는 커서를 한 칸 옮겨 슬롯 1의 점 (4,5)를 돌려줍니다. 커서가 마지막 요소에",
        "있으면 LNext는 0을 돌려주고 커서는 그대로 남으므로, 목록을 끝까지 훑는 반복문은",
        "이 값을 보고 멈춥니다."};
    const std::vector<std::string> at_78 = {
        "LNext는 커서를 한 칸 옮겨 슬롯 1의 점 (4,5)를 돌려줍니다. 커서가 마지막 요소에",
        "있으면 LNext는 0을 돌려주고 커서는 그대로 남으므로, 목록을 끝까지 훑는",
        "반복문은 이 값을 보고 멈춥니다."};
    // Its second line at 40 takes the 40 columns exactly.
    const std::vector<std::string> at_40 = {
        "LNext는 커서를 한 칸 옮겨 슬롯 1의 점", "(4,5)를 돌려줍니다. 커서가 마지막 요소에",
        "있으면 LNext는 0을 돌려주고 커서는", "그대로 남으므로, 목록을 끝까지 훑는",
        "반복문은 이 값을 보고 멈춥니다."};
    EXPECT_EQ(Lines(WrappedToColumns(std::string(kSentence), 80)), at_80);
    EXPECT_EQ(Lines(WrappedToColumns(std::string(kSentence), 78)), at_78);
    EXPECT_EQ(Lines(WrappedToColumns(std::string(kSentence), 40)), at_40);
}

TEST(WrappedToColumns, AtEveryWidthNoLinePassesItAndTheWordsStayInOrder)
{
    // The widest word, "돌려줍니다.", takes 5 * 2 + 1 = 11 columns. From 12 up every word fits, which
    // the check on each line's width needs.
    for (size_t width = 12; width <= 100; width++) {
        const std::vector<std::string> lines =
            Lines(WrappedToColumns(std::string(kSentence), width));
        std::string joined;
        for (const std::string& line : lines) {
            EXPECT_LE(DisplayWidth(line), width) << line;
            // One space stands for each line break, so a lost, repeated or moved word, or a blank
            // left at a line's end, makes the joined text differ.
            joined += (joined.empty() ? "" : " ") + line;
        }
        EXPECT_EQ(joined, kSentence) << "at " << width << " columns";
    }
}

TEST(WrappedToColumns, AWordWiderThanTheWidthHasALineOfItsOwn)
{
    // The middle word has 11 syllables, so 22 columns against a width of 10. It is neither split
    // nor joined to a neighbour.
    EXPECT_EQ(WrappedToColumns("커서를 마지막요소에서첫요소로 옮깁니다", 10),
              "커서를\n마지막요소에서첫요소로\n옮깁니다\n");
}

TEST(WrappedToColumns, ASCIITextBreaksAsByItsBytes)
{
    // The first line takes 19 columns, and " the" would make it 23.
    EXPECT_EQ(WrappedToColumns("LNext returns 0 and the cursor stays where it is", 20),
              "LNext returns 0 and\nthe cursor stays\nwhere it is\n");
    // Empty text still yields one line, an empty one with its newline.
    EXPECT_EQ(WrappedToColumns("", 20), "\n");
}

}  // namespace
