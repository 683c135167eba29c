// Small text helpers shared by the core's messages and call texts.
#ifndef EXPLORER_TEXT_H
#define EXPLORER_TEXT_H

#include <string>

// A byte from space to tilde.
bool IsPrintableAscii(unsigned char byte);

// The byte as two upper-case hex digits: "0A".
std::string HexDigits(unsigned char byte);

// The text padded with spaces on the right to width bytes.
std::string PaddedRight(std::string text, size_t width);

#endif
