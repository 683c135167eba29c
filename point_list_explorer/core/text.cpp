#include "text.h"

#include <algorithm>
#include <charconv>

#include "message.h"
#include "translation.h"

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

std::string Quoted(std::string_view word)
{
    constexpr size_t kShown = 24;
    if (word.size() > kShown) {
        return "\"" + std::string(word.substr(0, kShown)) + "...\"";
    }
    return "\"" + std::string(word) + "\"";
}

bool ParseDecimal(std::string_view name, std::string_view word, int64_t least, int64_t most,
                  int64_t* value, std::string* error)
{
    const bool plus = !word.empty() && word[0] == '+';
    const std::string_view number = plus ? word.substr(1) : word;
    const std::string_view digits = !number.empty() && number[0] == '-' ? number.substr(1) : number;
    const bool all_digits =
        !digits.empty() && std::all_of(digits.begin(), digits.end(),
                                       [](char byte) { return byte >= '0' && byte <= '9'; });
    if (!all_digits) {
        *error = FormatMessage(Tr("%1$s %2$s is not a decimal integer"), {name, Quoted(word)});
        return false;
    }
    int64_t parsed = 0;
    const auto [end, failure] =
        std::from_chars(number.data(), number.data() + number.size(), parsed);
    if (failure != std::errc() || parsed < least || parsed > most) {
        *error = FormatMessage(Tr("%1$s %2$s is outside %3$s to %4$s"),
                               {name, Quoted(word), std::to_string(least), std::to_string(most)});
        return false;
    }
    *value = parsed;
    return true;
}

bool ParseDecimal(std::string_view name, std::string_view word, int64_t least, int64_t most,
                  int32_t* value, std::string* error)
{
    int64_t parsed = 0;
    if (!ParseDecimal(name, word, least, most, &parsed, error)) {
        return false;
    }
    *value = static_cast<int32_t>(parsed);
    return true;
}
