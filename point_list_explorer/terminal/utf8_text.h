// The explorer's own text, UTF-8, converted for an output that takes another
// encoding: a Linux locale's that is not UTF-8, with the C library's iconv;
// on Windows, code page 949 for a file or a pipe, which keeps the library's
// bytes as they are. Bytes that are not UTF-8, as a traced program's names
// may be, and characters the target lacks, go out as they are.
#ifndef EXPLORER_UTF8_TEXT_H
#define EXPLORER_UTF8_TEXT_H

#include <string>
#include <string_view>

#ifndef _WIN32
#include <iconv.h>
#endif

struct Utf8Converter {
    bool passes_through = false;  // the target is UTF-8
#ifndef _WIN32
    iconv_t to_target = nullptr;
#endif
};

// Sets up conversion to target, an encoding named as iconv names it; UTF-8
// passes the text through. Returns false when target cannot be converted to
// (on Windows, anything but UTF-8 or code page 949), and leaves the
// converter unusable.
bool OpenUtf8Converter(Utf8Converter* converter, const char* target);

// The text in the target encoding. Can't fail.
std::string ConvertUtf8(Utf8Converter* converter, std::string_view text);

// Frees the converter. Can't fail.
void CloseUtf8Converter(Utf8Converter* converter);

#endif
