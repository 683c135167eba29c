#include "text.h"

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
