// Text in code page 949, as the library and the demo write it, converted for
// the user to read: to another encoding with the C library's iconv, or, on
// Windows, where there is none, to UTF-8 for the console's wide-character
// interface. A byte sequence that does not convert is shown as \xNN escapes.
#ifndef EXPLORER_CP949_TEXT_H
#define EXPLORER_CP949_TEXT_H

#include <string>
#include <string_view>

#ifndef _WIN32
#include <iconv.h>
#endif

struct Cp949Converter {
    bool passes_through = false;  // the target is code page 949 or EUC-KR
    std::string pending;          // a lead byte that ended the latest bytes
#ifndef _WIN32
    iconv_t to_target = nullptr;
#endif
};

// Whether the encoding, by any name iconv has for it, is code page 949 or
// EUC-KR, which the code page's Korean texts are already in.
bool IsKoreanEncoding(std::string_view encoding);

// Sets up conversion to target, an encoding named as iconv names it; a
// Korean encoding passes the bytes through. Returns false when target cannot
// be converted to (on Windows, anything but UTF-8 or a Korean encoding), and
// leaves the converter unusable.
bool OpenCp949Converter(Cp949Converter* converter, const char* target);

// The bytes in the target encoding. A sequence that the end of the bytes
// splits is kept and converted whole with the next bytes; one that does not
// convert becomes escapes, "\xB5". Can't fail.
std::string ConvertCp949(Cp949Converter* converter, std::string_view bytes);

// Frees the converter and returns, as escapes, the lead byte still pending,
// if any. Can't fail.
std::string CloseCp949Converter(Cp949Converter* converter);

#endif
