// The preprocessor gives the text of a call's arguments whole: the stand-in
// point_list.h takes each operation's arguments as __VA_ARGS__, so that a
// member function named like an operation, with another number of
// parameters, stays as it is, and # of __VA_ARGS__ is the one text of the
// arguments that leaves the macros in them unexpanded. It is split here as
// the preprocessor split it, at the commas outside parentheses and
// literals, where a quote inside a number is a digit separator.
#include "site_texts.h"

#include <cstring>

#include "format/trace_format.h"

namespace {

constexpr char kMissing[] = "?";

bool ContinuesCharacter(char byte)
{
    constexpr unsigned kTopTwoBits = 0xC0;
    constexpr unsigned kContinuation = 0x80;
    return (static_cast<unsigned char>(byte) & kTopTwoBits) == kContinuation;
}

// The size bytes at text, or their first TRACE_FORMAT_MOST_TEXT_BYTES less
// those of a character that the cut would split.
Text Held(const char* text, size_t size)
{
    constexpr size_t kMostBytes = TRACE_FORMAT_MOST_TEXT_BYTES;
    constexpr int kMostContinuations = 3;
    if (size <= kMostBytes) {
        return {text, size, false};
    }
    size = kMostBytes;
    for (int i = 0; i < kMostContinuations && ContinuesCharacter(text[size]); i++) {
        size--;
    }
    return {text, size, true};
}

bool IsWordByte(char byte)
{
    return (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') ||
           (byte >= 'A' && byte <= 'Z') || byte == '_';
}

// Where the literal that opens at text ends, past its closing quote, or at
// the NUL that ends the text.
const char* PastLiteral(const char* text)
{
    const char quote = *text++;
    while (*text != '\0' && *text != quote) {
        text += text[0] == '\\' && text[1] != '\0' ? 2 : 1;
    }
    return *text == quote ? text + 1 : text;
}

// Where the number that starts at text ends: its digits, letters, dots and
// digit separators.
const char* PastNumber(const char* text)
{
    while (IsWordByte(*text) || *text == '.' || *text == '\'') {
        text++;
    }
    return text;
}

// The first comma at or after text that no parentheses or literal holds,
// or the NUL that ends the text.
const char* NextComma(const char* text)
{
    int depth = 0;
    const char* next = text;
    while (*next != '\0' && !(*next == ',' && depth == 0)) {
        if (*next == '"' || *next == '\'') {
            next = PastLiteral(next);
        } else if (*next >= '0' && *next <= '9' && (next == text || !IsWordByte(next[-1]))) {
            next = PastNumber(next);
        } else {
            depth += *next == '(' ? 1 : *next == ')' ? -1 : 0;
            next++;
        }
    }
    return next;
}

const char* PastSpaces(const char* text)
{
    while (*text == ' ') {
        text++;
    }
    return text;
}

// The argument from start to end, without its spaces, or "?" when it is
// empty.
Text Argument(const char* start, const char* end)
{
    start = PastSpaces(start);
    while (end > start && end[-1] == ' ') {
        end--;
    }
    return end == start ? Text{kMissing, sizeof kMissing - 1, false}
                        : Held(start, static_cast<size_t>(end - start));
}

}  // namespace

Text TextOf(const char* text)
{
    // strnlen, POSIX's and Windows' C library's, stops past the most held.
    return Held(text, strnlen(text, TRACE_FORMAT_MOST_TEXT_BYTES + 1));
}

void SplitArguments(const char* text, int count, Text* texts)
{
    for (int i = 0; i < count - 1; i++) {
        const char* const comma = NextComma(text);
        texts[i] = Argument(text, comma);
        text = *comma == ',' ? comma + 1 : comma;
    }
    // The last runs to the end, which the preprocessor leaves without a
    // space: only what a record holds of it is read.
    text = PastSpaces(text);
    texts[count - 1] = *text == '\0' ? Text{kMissing, sizeof kMissing - 1, false} : TextOf(text);
}
