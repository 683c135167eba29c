// Small text helpers shared by the core's messages and call texts.
#ifndef EXPLORER_TEXT_H
#define EXPLORER_TEXT_H

#include <cstdint>
#include <string>
#include <string_view>

#include "phrase.h"

// A byte from space to tilde.
bool IsPrintableAscii(unsigned char byte);

// The byte as two upper-case hex digits: "0A".
std::string HexDigits(unsigned char byte);

// The text padded with spaces on the right to width bytes.
std::string PaddedRight(std::string text, size_t width);

// The room a point's text "(x,y)" may take, and the text written at out;
// returns the end of what was written. Can't fail.
constexpr size_t kMostPointBytes = 25;  // "(-2147483648,-2147483648)"
char* PutPoint(char* out, int32_t x, int32_t y);

// Whether the byte may begin a character of code page 949's two bytes, and
// whether it may end one: a Latin letter or another lead byte.
bool IsCp949Lead(unsigned char byte);
bool IsCp949Trail(unsigned char byte);

// Adds the text to out as a terminal may be given it, every control that
// would steer it shown as a visible escape: C0's and DEL as "\x1B", a C1
// control as "\u009B" where the text is UTF-8 and by its bytes where it is
// not, "\x9B" (or "\xC2\x9B", which a UTF-8 terminal reads as one wherever
// it stands); a tab as a space, unless tabs_kept. Printable text, in UTF-8
// or in code page 949, stays as it is. Can't fail.
void AppendPrintable(std::string* out, std::string_view text, bool tabs_kept);
// The text as AppendPrintable adds it, a tab as a space.
std::string Printable(std::string_view text);

// The word in quotes, cut short so that a message stays short, as
// Printable shows it.
std::string Quoted(std::string_view word);

// Parses a signed decimal integer from least to most into value, or says why
// it is not one, naming the value as a whole message: "X \"1.5\" is not a
// decimal integer", "X \"9\" is outside 1 to 7".
bool ParseDecimal(std::string_view name, std::string_view word, int64_t least, int64_t most,
                  int64_t* value, Phrase* error);
// The same, into a 32-bit value: least and most lie within its range.
bool ParseDecimal(std::string_view name, std::string_view word, int64_t least, int64_t most,
                  int32_t* value, Phrase* error);

#endif
