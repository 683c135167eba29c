#include "text.h"

#include <charconv>

#include "phrase.h"

namespace {

constexpr unsigned char kSpace = 0x20;
constexpr unsigned char kTilde = 0x7E;
constexpr unsigned kBitsPerHexDigit = 4;
constexpr unsigned kHexDigitMask = 0xF;

}  // namespace

bool IsPrintableAscii(unsigned char byte)
{
    return byte >= kSpace && byte <= kTilde;
}

std::string HexDigits(unsigned char byte)
{
    constexpr char kDigits[] = "0123456789ABCDEF";
    return {kDigits[byte >> kBitsPerHexDigit], kDigits[byte & kHexDigitMask]};
}

std::string PaddedRight(std::string text, size_t width)
{
    if (text.size() < width) {
        text.append(width - text.size(), ' ');
    }
    return text;
}

char* PutPoint(char* out, int32_t x, int32_t y)
{
    constexpr size_t kMostDigits = 11;  // "-2147483648"
    *out++ = '(';
    out = std::to_chars(out, out + kMostDigits, x).ptr;
    *out++ = ',';
    out = std::to_chars(out, out + kMostDigits, y).ptr;
    *out++ = ')';
    return out;
}

std::string Quoted(std::string_view word)
{
    constexpr size_t kShown = 24;
    if (word.size() > kShown) {
        return "\"" + std::string(word.substr(0, kShown)) + "...\"";
    }
    return "\"" + std::string(word) + "\"";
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
