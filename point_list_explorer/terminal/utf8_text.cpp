/*
 * Converts UTF-8 text to a target encoding, one character at a time, so that one the target lacks
 * does not spoil the rest. OpenUtf8Converter chooses between passing text through and converting
 * it, and must succeed before ConvertUtf8 is called. ConvertUtf8 splits the text with
 * NextCodePoint and leaves each character beyond ASCII to AppendCharacter, which uses the Windows
 * code page calls or iconv.
 */
#include "utf8_text.h"

#include <array>

#include "cp949_text.h"
#include "utf8.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

constexpr unsigned char kFirstNonAscii = 0x80;

bool IsUtf8Name(std::string_view name)
{
    return name == "UTF-8" || name == "utf-8" || name == "UTF8" || name == "utf8";
}

// Appends the character, one well-formed sequence, in the target encoding;
// returns false when it has none there.
#ifdef _WIN32
constexpr UINT kCodePage949 = 949;

bool AppendCharacter(const Utf8Converter* /*converter*/, std::string_view character,
                     std::string* text)
{
    // Two units are enough for one character: those above U+FFFF take a surrogate pair.
    std::array<wchar_t, 2> wide{};
    const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, character.data(),
                                          static_cast<int>(character.size()), wide.data(),
                                          static_cast<int>(wide.size()));
    std::array<char, 4> korean{};
    BOOL lacked = FALSE;
    const int length = units > 0
                           ? WideCharToMultiByte(kCodePage949, 0, wide.data(), units, korean.data(),
                                                 static_cast<int>(korean.size()), nullptr, &lacked)
                           : 0;
    // For a character the code page lacks, Windows writes a default one and still returns a
    // length, so lacked has to be checked as well.
    if (length <= 0 || lacked != FALSE) {
        return false;
    }
    text->append(korean.data(), static_cast<size_t>(length));
    return true;
}
#else
// Room for one character in any encoding iconv has.
constexpr size_t kLongestCharacter = 16;

bool AppendCharacter(const Utf8Converter* converter, std::string_view character, std::string* text)
{
    constexpr size_t kLongestUtf8 = 4;
    std::array<char, kLongestUtf8> utf8{};
    // The character must be at most four bytes long, as a well-formed UTF-8 sequence is.
    std::copy(character.begin(), character.end(), utf8.begin());
    std::array<char, kLongestCharacter> out{};
    char* next_in = utf8.data();
    size_t in_left = character.size();
    char* next_out = out.data();
    size_t out_left = out.size();
    if (iconv(converter->to_target, &next_in, &in_left, &next_out, &out_left) ==
        static_cast<size_t>(-1)) {
        return false;
    }
    // out_left is what remains of the 16 bytes: a character of two bytes leaves 14, so 2 are
    // appended. After a failure, text is left as it was.
    text->append(out.data(), out.size() - out_left);
    return true;
}
#endif

}  // namespace

bool OpenUtf8Converter(Utf8Converter* converter, const char* target)
{
    converter->passes_through = IsUtf8Name(target);
    if (converter->passes_through) {
        return true;
    }
#ifdef _WIN32
    // Nothing is opened here: AppendCharacter converts to code page 949 only, so no other target
    // is accepted.
    return IsKoreanEncoding(target);
#else
    converter->to_target = iconv_open(target, "UTF-8");
    // iconv_open's failure value is (iconv_t)-1.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast,performance-no-int-to-ptr)
    if (converter->to_target == reinterpret_cast<iconv_t>(-1)) {
        // Null marks that there is nothing to close, so CloseUtf8Converter never hands the failure
        // value to iconv_close.
        converter->to_target = nullptr;
        return false;
    }
    return true;
#endif
}

std::string ConvertUtf8(Utf8Converter* converter, std::string_view text)
{
    if (converter->passes_through) {
        return std::string(text);
    }
    std::string converted;
    for (size_t at = 0; at < text.size();) {
        const size_t start = at;
        const bool ascii = static_cast<unsigned char>(text[at]) < kFirstNonAscii;
        // A replacement character may really stand in the text: U+FFFD is three bytes, EF BF BD,
        // so at ends at start + 3 and it counts as well formed. With a step of one byte it marks a
        // malformed byte.
        const bool well_formed =
            NextCodePoint(text, &at) != kReplacementCharacter || at > start + 1;
        const std::string_view character = text.substr(start, at - start);
        // ASCII is copied without a conversion; malformed bytes and characters the target lacks
        // keep their own bytes, so nothing is dropped.
        if (ascii || !well_formed || !AppendCharacter(converter, character, &converted)) {
            converted.append(character);
        }
    }
    return converted;
}

void CloseUtf8Converter(Utf8Converter* converter)
{
    converter->passes_through = false;
#ifndef _WIN32
    if (converter->to_target != nullptr) {
        iconv_close(converter->to_target);
        // Cleared so that a second close does nothing.
        converter->to_target = nullptr;
    }
#endif
}
