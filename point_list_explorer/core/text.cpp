#include "text.h"

#include <algorithm>
#include <charconv>

#include "phrase.h"
#include "utf8.h"

namespace {

constexpr unsigned char kSpace = 0x20;
constexpr unsigned char kTilde = 0x7E;
constexpr unsigned char kDelete = 0x7F;
constexpr unsigned char kFirstC1 = 0x80;
constexpr unsigned char kLastC1 = 0x9F;
constexpr unsigned char kUtf8C1Lead = 0xC2;  // of U+0080 to U+009F
constexpr unsigned char kFirstCp949Lead = 0x81;
constexpr unsigned char kLastCp949Lead = 0xFE;
constexpr unsigned kBitsPerHexDigit = 4;
constexpr unsigned kHexDigitMask = 0xF;

unsigned char ByteAt(std::string_view text, size_t position)
{
    return static_cast<unsigned char>(text[position]);
}

bool IsC1(unsigned char byte)
{
    return byte >= kFirstC1 && byte <= kLastC1;
}

// A byte that is a control, or may be part of one: most texts hold none.
bool MayControl(char byte)
{
    const auto value = static_cast<unsigned char>(byte);
    return value < kSpace || value == kDelete || IsC1(value);
}

// Whether the bytes at position are a C1 control in UTF-8, C2 80 to C2 9F.
bool IsUtf8C1At(std::string_view text, size_t position)
{
    return position + 1 < text.size() && ByteAt(text, position) == kUtf8C1Lead &&
           IsC1(ByteAt(text, position + 1));
}

// The length of the character at position in a text that is not UTF-8: 2
// for one of code page 949's, unless its trail byte begins a C1 control in
// UTF-8, which must not reach a terminal whole; else 1.
size_t Cp949Length(std::string_view text, size_t position)
{
    const bool pair = position + 1 < text.size() && IsCp949Lead(ByteAt(text, position)) &&
                      IsCp949Trail(ByteAt(text, position + 1)) && !IsUtf8C1At(text, position + 1);
    return pair ? 2 : 1;
}

void AppendHex(std::string* out, unsigned char byte)
{
    out->append("\\x").append(HexDigits(byte));
}

// AppendPrintable, for a text that is UTF-8 or not as utf8 says.
void AppendPrintableAs(std::string* out, std::string_view text, bool utf8, bool tabs_kept)
{
    if (std::none_of(text.begin(), text.end(), MayControl)) {
        out->append(text);
        return;
    }
    for (size_t position = 0; position < text.size();) {
        const unsigned char byte = ByteAt(text, position);
        size_t length = 1;
        if (byte == '\t') {
            *out += tabs_kept ? '\t' : ' ';
        } else if (byte < kSpace || byte == kDelete) {
            AppendHex(out, byte);
        } else if (IsUtf8C1At(text, position)) {
            const unsigned char code = ByteAt(text, position + 1);
            out->append(utf8 ? "\\u00" : "\\xC2\\x").append(HexDigits(code));
            length = 2;
        } else if (utf8) {
            *out += static_cast<char>(byte);
        } else {
            length = Cp949Length(text, position);
            if (length == 1 && IsC1(byte)) {
                AppendHex(out, byte);
            } else {
                out->append(text.substr(position, length));
            }
        }
        position += length;
    }
}

}  // namespace

bool IsPrintableAscii(unsigned char byte)
{
    return byte >= kSpace && byte <= kTilde;
}

std::string HexDigits(unsigned char byte)
{
    constexpr char kDigits[] = "0123456789ABCDEF";
    // For 0x0A the high half gives '0' and the low half 'A'. The byte is unsigned, so both indexes
    // stay within 0 to 15.
    return {kDigits[byte >> kBitsPerHexDigit], kDigits[byte & kHexDigitMask]};
}

std::string PaddedRight(std::string text, size_t width)
{
    // Without this test, a text longer than width would wrap the unsigned subtraction; it is
    // returned whole instead.
    if (text.size() < width) {
        text.append(width - text.size(), ' ');
    }
    return text;
}

char* PutPoint(char* out, int32_t x, int32_t y)
{
    // Two numbers of 11 bytes and three marks make the 25 of kMostPointBytes, so out needs that
    // much room. No NUL is written after the point.
    constexpr size_t kMostDigits = 11;  // "-2147483648"
    *out++ = '(';
    out = std::to_chars(out, out + kMostDigits, x).ptr;
    *out++ = ',';
    out = std::to_chars(out, out + kMostDigits, y).ptr;
    *out++ = ')';
    return out;
}

bool IsCp949Lead(unsigned char byte)
{
    return byte >= kFirstCp949Lead && byte <= kLastCp949Lead;
}

bool IsCp949Trail(unsigned char byte)
{
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || IsCp949Lead(byte);
}

void AppendPrintable(std::string* out, std::string_view text, bool tabs_kept)
{
    AppendPrintableAs(out, text, IsWellFormedUtf8(text), tabs_kept);
}

std::string Printable(std::string_view text)
{
    std::string shown;
    AppendPrintable(&shown, text, false);
    return shown;
}

// A word cut short is shown as the whole word is, UTF-8 or not.
std::string Quoted(std::string_view word)
{
    constexpr size_t kShown = 24;
    const bool cut = word.size() > kShown;
    std::string quoted = "\"";
    AppendPrintableAs(&quoted, cut ? word.substr(0, kShown) : word, IsWellFormedUtf8(word), false);
    return quoted + (cut ? "...\"" : "\"");
}

bool ParseDecimal(std::string_view name, std::string_view word, int64_t least, int64_t most,
                  int64_t* value, Phrase* error)
{
    const bool plus = !word.empty() && word[0] == '+';
    const std::string_view number = plus ? word.substr(1) : word;
    const bool minus = !number.empty() && number[0] == '-';
    const std::string_view digits = minus ? number.substr(1) : number;
    // Digit by digit, in one pass, as the traces hold millions of numbers:
    // the magnitude stops at kTooLarge once it passes any an int64 holds.
    constexpr uint64_t kBase = 10;
    constexpr uint64_t kInt64Magnitude = uint64_t{1} << 63U;  // of its least
    constexpr uint64_t kTooLarge = kInt64Magnitude + 1;
    bool all_digits = !digits.empty();
    uint64_t magnitude = 0;
    for (const char byte : digits) {
        if (byte < '0' || byte > '9') {
            all_digits = false;
            break;
        }
        const auto digit = static_cast<uint64_t>(byte - '0');
        magnitude = magnitude > kInt64Magnitude / kBase ? kTooLarge : magnitude * kBase + digit;
    }
    if (!all_digits) {
        *error = Words(N_("%1$s %2$s is not a decimal integer"),
                       {AsIs(std::string(name)), AsIs(Quoted(word))});
        return false;
    }
    const bool fits = magnitude <= (minus ? kInt64Magnitude : kInt64Magnitude - 1);
    const int64_t parsed = !fits                    ? 0
                           : minus && magnitude > 0 ? -static_cast<int64_t>(magnitude - 1) - 1
                                                    : static_cast<int64_t>(magnitude);
    if (!fits || parsed < least || parsed > most) {
        *error = Words(N_("%1$s %2$s is outside %3$s to %4$s"),
                       {AsIs(std::string(name)), AsIs(Quoted(word)), Number(least), Number(most)});
        return false;
    }
    *value = parsed;
    return true;
}

bool ParseDecimal(std::string_view name, std::string_view word, int64_t least, int64_t most,
                  int32_t* value, Phrase* error)
{
    int64_t parsed = 0;
    if (!ParseDecimal(name, word, least, most, &parsed, error)) {
        return false;
    }
    *value = static_cast<int32_t>(parsed);
    return true;
}
