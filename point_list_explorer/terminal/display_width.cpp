#include "display_width.h"

#include <algorithm>
#include <iterator>

#include "utf8.h"

namespace {

struct CodeRange {
    char32_t first;
    char32_t last;
};

constexpr CodeRange kWideRanges[] = {
    {0x1100, 0x115F},    // Hangul leading consonants
    {0x2E80, 0x303E},    // CJK radicals, ideographic description, CJK punctuation
    {0x3041, 0x33FF},    // kana, bopomofo, Hangul compatibility jamo, CJK letters
    {0x3400, 0x4DBF},    // CJK ideographs, extension A
    {0x4E00, 0x9FFF},    // CJK ideographs
    {0xA000, 0xA4CF},    // Yi
    {0xA960, 0xA97F},    // Hangul leading consonants, extended
    {0xAC00, 0xD7A3},    // Hangul syllables
    {0xF900, 0xFAFF},    // CJK compatibility ideographs
    {0xFE10, 0xFE19},    // vertical forms
    {0xFE30, 0xFE6F},    // CJK compatibility forms, small forms
    {0xFF00, 0xFF60},    // full-width forms
    {0xFFE0, 0xFFE6},    // full-width signs
    {0x1F300, 0x1F64F},  // pictographs and emoticons
    {0x1F900, 0x1F9FF},  // supplemental pictographs
    {0x20000, 0x2FFFD},  // CJK ideographs, supplementary
    {0x30000, 0x3FFFD},  // CJK ideographs, tertiary
};

constexpr CodeRange kZeroWidthRanges[] = {
    {0x0000, 0x001F},  // control characters
    {0x007F, 0x009F},  // delete and the C1 controls
    {0x0300, 0x036F},  // combining diacritical marks
    {0x0483, 0x0489},  // Cyrillic combining marks
    {0x1160, 0x11FF},  // Hangul conjoining vowels and finals
    {0x1AB0, 0x1AFF},  // combining diacritical marks, extended
    {0x1DC0, 0x1DFF},  // combining diacritical marks, supplement
    {0x200B, 0x200F},  // zero-width space and joiners, direction marks
    {0x202A, 0x202E},  // direction embeddings
    {0x2060, 0x2064},  // word joiner, invisible operators
    {0x20D0, 0x20FF},  // combining marks for symbols
    {0x302A, 0x302D},  // ideographic tone marks
    {0x3099, 0x309A},  // combining kana voicing marks
    {0xD7B0, 0xD7FF},  // Hangul conjoining vowels and finals, extended
    {0xFE00, 0xFE0F},  // variation selectors
    {0xFE20, 0xFE2F},  // combining half marks
    {0xFEFF, 0xFEFF},  // zero-width no-break space
};

template <size_t kCount> bool InRanges(const CodeRange (&ranges)[kCount], char32_t code_point)
{
    return std::any_of(std::begin(ranges), std::end(ranges), [code_point](const CodeRange& range) {
        return code_point >= range.first && code_point <= range.last;
    });
}

}  // namespace

size_t CharacterColumns(char32_t code_point)
{
    // ASCII, nearly all of the explorer's text, without the tables.
    constexpr char32_t kFirstNonAscii = 0x80;
    constexpr char32_t kSpace = 0x20;
    constexpr char32_t kDelete = 0x7F;
    if (code_point < kFirstNonAscii) {
        return code_point >= kSpace && code_point != kDelete ? 1 : 0;
    }
    if (InRanges(kZeroWidthRanges, code_point)) {
        return 0;
    }
    return InRanges(kWideRanges, code_point) ? 2 : 1;
}

size_t DisplayWidth(std::string_view text)
{
    size_t columns = 0;
    for (size_t position = 0; position < text.size();) {
        constexpr unsigned char kFirstNonAscii = 0x80;
        const auto byte = static_cast<unsigned char>(text[position]);
        if (byte < kFirstNonAscii) {
            columns += CharacterColumns(byte);
            position++;
        } else {
            columns += CharacterColumns(NextCodePoint(text, &position));
        }
    }
    return columns;
}

void AppendWrappedToColumns(std::string* out, std::string_view text, size_t width)
{
    // Words go to a line one space apart, as they stand in the text, so
    // that each line is added whole, from its first word to its last: the
    // spaces before the first word of a line are left out.
    constexpr size_t kNone = std::string_view::npos;
    size_t line_width = 0;
    size_t line_start = kNone;  // of the line's first word in text, once it has one
    size_t line_end = 0;
    size_t start = 0;
    while (start < text.size()) {
        const size_t space = text.find(' ', start);
        const size_t end = space == kNone ? text.size() : space;
        const size_t word_width = DisplayWidth(text.substr(start, end - start));
        if (line_width > 0 && line_width + 1 + word_width > width) {
            out->append(text.substr(line_start, line_end - line_start)).append(1, '\n');
            line_width = 0;
            line_start = kNone;
        } else if (line_width > 0) {
            line_width++;
        }
        if (line_start == kNone && end > start) {
            line_start = start;
        }
        if (line_start != kNone) {
            line_end = end;
        }
        line_width += word_width;
        start = end + 1;
    }
    if (line_start != kNone) {
        out->append(text.substr(line_start, line_end - line_start));
    }
    out->append(1, '\n');
}

std::string WrappedToColumns(const std::string& text, size_t width)
{
    std::string lines;
    AppendWrappedToColumns(&lines, text, width);
    return lines;
}

namespace {

// The line, wrapped, with each line still wider than width cut at the
// width, character by character, added to out.
void AppendFitted(std::string* out, std::string_view line, size_t width)
{
    const std::string wrapped = WrappedToColumns(std::string(line), width);
    for (size_t start = 0; start < wrapped.size();) {
        const size_t end = wrapped.find('\n', start);
        const std::string_view piece(wrapped.data() + start, end - start);
        size_t columns = 0;
        size_t cut = 0;
        for (size_t position = 0; position < piece.size();) {
            const size_t character = position;
            const size_t character_columns = CharacterColumns(NextCodePoint(piece, &position));
            if (columns + character_columns > width && columns > 0) {
                out->append(piece.substr(cut, character - cut)).append(1, '\n');
                cut = character;
                columns = 0;
            }
            columns += character_columns;
        }
        out->append(piece.substr(cut)).append(1, '\n');
        start = end + 1;
    }
}

}  // namespace

std::string FittedToColumns(std::string_view lines, size_t width)
{
    std::string fitted;
    for (size_t start = 0; start < lines.size();) {
        size_t end = lines.find('\n', start);
        end = end == std::string_view::npos ? lines.size() : end;
        const std::string_view line = lines.substr(start, end - start);
        if (DisplayWidth(line) <= width) {
            fitted.append(line).append(1, '\n');
        } else {
            AppendFitted(&fitted, line, width);
        }
        start = end + 1;
    }
    return fitted;
}
