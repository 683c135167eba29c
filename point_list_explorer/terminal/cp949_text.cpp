#include "cp949_text.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "text.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

constexpr unsigned char kFirstNonAscii = 0x80;

// The length of the sequence that begins the bytes: 2 for a lead byte and
// its trail byte, 0 for a lead byte that ends the bytes, 1 for anything else.
size_t SequenceLength(std::string_view bytes)
{
    if (!IsCp949Lead(static_cast<unsigned char>(bytes[0]))) {
        return 1;
    }
    if (bytes.size() == 1) {
        return 0;
    }
    return IsCp949Trail(static_cast<unsigned char>(bytes[1])) ? 2 : 1;
}

std::string Escaped(std::string_view bytes)
{
    std::string escaped;
    for (const char byte : bytes) {
        escaped += "\\x" + HexDigits(static_cast<unsigned char>(byte));
    }
    return escaped;
}

// The name upper-cased without its dashes and underscores: "euc-kr", "EUC_KR"
// and "EUCKR" are one encoding.
std::string NameKey(std::string_view name)
{
    std::string key;
    for (const char letter : name) {
        if (letter != '-' && letter != '_') {
            key += static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
        }
    }
    return key;
}

// Appends the character that a lead byte and its trail byte stand for, in the
// target encoding; returns false when it has none there.
#ifdef _WIN32
constexpr UINT kCodePage949 = 949;

bool AppendCharacter(const Cp949Converter* /*converter*/, std::string_view pair, std::string* text)
{
    std::array<wchar_t, 2> wide{};
    const int units = MultiByteToWideChar(kCodePage949, MB_ERR_INVALID_CHARS, pair.data(),
                                          static_cast<int>(pair.size()), wide.data(),
                                          static_cast<int>(wide.size()));
    std::array<char, 8> utf8{};
    const int length = units > 0
                           ? WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, utf8.data(),
                                                 static_cast<int>(utf8.size()), nullptr, nullptr)
                           : 0;
    text->append(utf8.data(), static_cast<size_t>(std::max(length, 0)));
    return length > 0;
}
#else
// Room for one character in any encoding iconv has.
constexpr size_t kLongestCharacter = 16;

bool AppendCharacter(const Cp949Converter* converter, std::string_view pair, std::string* text)
{
    std::array<char, 2> pair_bytes{};
    std::copy(pair.begin(), pair.end(), pair_bytes.begin());
    std::array<char, kLongestCharacter> character{};
    char* next_in = pair_bytes.data();
    size_t in_left = pair.size();
    char* next_out = character.data();
    size_t out_left = character.size();
    if (iconv(converter->to_target, &next_in, &in_left, &next_out, &out_left) ==
        static_cast<size_t>(-1)) {
        return false;
    }
    text->append(character.data(), character.size() - out_left);
    return true;
}
#endif

}  // namespace

bool IsKoreanEncoding(std::string_view encoding)
{
    constexpr std::array<std::string_view, 5> kKoreanKeys{"CP949", "MSCP949", "UHC", "EUCKR",
                                                          "CSEUCKR"};
    const std::string key = NameKey(encoding);
    return std::find(kKoreanKeys.begin(), kKoreanKeys.end(), key) != kKoreanKeys.end();
}

bool OpenCp949Converter(Cp949Converter* converter, const char* target)
{
    converter->pending.clear();
    converter->passes_through = IsKoreanEncoding(target);
    if (converter->passes_through) {
        return true;
    }
#ifdef _WIN32
    return NameKey(target) == "UTF8";
#else
    converter->to_target = iconv_open(target, "CP949");
    // iconv_open's failure value is (iconv_t)-1.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast,performance-no-int-to-ptr)
    if (converter->to_target == reinterpret_cast<iconv_t>(-1)) {
        converter->to_target = nullptr;
        return false;
    }
    return true;
#endif
}

// ASCII bytes stay as they are, in every encoding a locale or the console
// has; a byte from 0x80 up that begins no pair is no character at all.
std::string ConvertCp949(Cp949Converter* converter, std::string_view bytes)
{
    if (converter->passes_through) {
        return std::string(bytes);
    }
    const std::string input = converter->pending + std::string(bytes);
    converter->pending.clear();
    std::string text;
    for (size_t at = 0; at < input.size();) {
        const std::string_view rest = std::string_view(input).substr(at);
        const size_t length = SequenceLength(rest);
        if (length == 0) {
            converter->pending = rest;
            break;
        }
        const std::string_view sequence = rest.substr(0, length);
        if (static_cast<unsigned char>(sequence[0]) < kFirstNonAscii) {
            text += sequence[0];
        } else if (length == 1 || !AppendCharacter(converter, sequence, &text)) {
            text += Escaped(sequence);
        }
        at += length;
    }
    return text;
}

std::string CloseCp949Converter(Cp949Converter* converter)
{
#ifndef _WIN32
    if (converter->to_target != nullptr) {
        iconv_close(converter->to_target);
        converter->to_target = nullptr;
    }
#endif
    std::string rest = Escaped(converter->pending);
    converter->pending.clear();
    return rest;
}
