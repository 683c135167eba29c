// The code points of UTF-8 text, which the explorer's sentences are written
// in, in every language it speaks.
#ifndef EXPLORER_UTF8_H
#define EXPLORER_UTF8_H

#include <cstddef>
#include <string_view>

constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point that starts at *position, moving *position past it. A byte
// that does not start a well-formed sequence (overlong, a surrogate, past
// U+10FFFF, cut short) is U+FFFD, and *position moves past that byte alone.
// Call it only while *position is before the end. Can't fail.
char32_t NextCodePoint(std::string_view text, size_t* position);

// Whether every byte of the text is part of a well-formed sequence, as
// NextCodePoint reads them. Can't fail.
bool IsWellFormedUtf8(std::string_view text);

#endif
