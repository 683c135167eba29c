// Everything the terminal explorer shows, on its way to the user. A step's
// texts are UTF-8, and what the library wrote is code page 949; each is
// converted where the output takes another encoding: on Linux to the
// encoding of the user's locale (UTF-8 for the C locale), on a Windows
// console, which takes UTF-16, through its wide-character interface. A
// Windows file or pipe keeps the library's bytes as they are and takes the
// texts in code page 949 too.
#ifndef EXPLORER_OUTPUT_WRITER_H
#define EXPLORER_OUTPUT_WRITER_H

#include <cstdio>
#include <string>
#include <string_view>

#include "cp949_text.h"
#include "utf8_text.h"

struct OutputWriter {
    FILE* stream = stdout;
    bool terminal = false;    // the stream is a terminal
    bool converting = false;  // the library's bytes go through converter
    Cp949Converter converter;
    bool text_converting = false;  // the texts go through text_converter
    Utf8Converter text_converter;
    bool failed = false;  // a write has failed
    int failure = 0;      // errno of the first failed write, if it said
};

#ifndef _WIN32
// The encoding of the user's locale (LC_CTYPE), as iconv names it, read
// without changing the program's own locale; the C and POSIX locales' ASCII
// counts as UTF-8, which nearly every terminal shows. Can't fail.
std::string UserEncoding();
#endif

// Sets up writing to the stream; with convert, the library's bytes and the
// texts are converted for it (when no converter can be had, they go as they
// are).
void OpenOutputWriter(OutputWriter* writer, FILE* stream, bool convert);

// Writes UTF-8 text, and the library's code page 949 bytes; a failed write
// is noted for CloseOutputWriter.
void WriteText(OutputWriter* writer, std::string_view text);
void WriteLibraryBytes(OutputWriter* writer, std::string_view bytes);

// Flushes the stream; a failure is noted.
void FlushOutput(OutputWriter* writer);

// Flushes, and writes the escapes of a lead byte the converter still holds.
// Returns false, with errno set to why if known, when some of the output
// was not written.
bool CloseOutputWriter(OutputWriter* writer);

#endif
