// The explorer's output on its way to the user. The library writes its
// Korean in code page 949, and the steps show the demo's calls with the same
// bytes. When the steps are shown, everything written to stdout, the
// library's bytes and the explorer's own text alike, is caught in a
// temporary file, so that a step can show what the library wrote during it
// under its own header, and each flush hands it on to the real output,
// converted where the output takes another encoding: on Linux to the
// encoding of the user's locale (UTF-8 for the C locale), on a Windows
// console through its wide-character interface. A Windows file or pipe
// keeps code page 949. Otherwise stdout is left as it is.
#ifndef EXPLORER_KOREAN_OUTPUT_H
#define EXPLORER_KOREAN_OUTPUT_H

#include <cstdio>
#include <string>
#include <vector>

#include "cp949_text.h"

struct KoreanOutput {
    FILE* shown = stdout;            // the real output, where prompts and line editing write too
    bool catching = false;           // stdout's descriptor is the temporary file
    bool converting = false;         // what reaches the real output is converted by converter
    bool terminal = false;           // the real output is a terminal
    std::vector<char> shown_buffer;  // the real output's, while stdout is caught
    Cp949Converter converter;
    bool failed = false;  // a write of the output has failed
    int failure = 0;      // errno of the first failed write, if it said
};

#ifndef _WIN32
// The encoding of the user's locale (LC_CTYPE), as iconv names it, read
// without changing the program's own locale; the C and POSIX locales' ASCII
// counts as UTF-8, which nearly every terminal shows. Can't fail.
std::string UserEncoding();
#endif

// Catches stdout from now on when steps are shown, and converts where the
// output takes another encoding. Call it before anything is written to
// stdout. When no temporary file can be had, stdout stays as it is; when no
// converter can be had, the bytes are shown as they are.
void OpenKoreanOutput(KoreanOutput* output, bool steps_shown);

// What was written to stdout since the latest flush, taken off it as it was
// written, for a step to show where it belongs; "" when stdout is not
// caught, as it went out then already. A failed flush of stdout is noted
// for CloseKoreanOutput.
std::string TakeWritten(KoreanOutput* output);

// Hands everything written to stdout since the latest flush on to the real
// output and flushes that. A failed write is noted for CloseKoreanOutput.
void FlushKoreanOutput(KoreanOutput* output);

// Write the explorer's own text to the real output, after everything written
// to stdout before it, without flushing: converted, as the library's bytes
// are (the calls hold the demo's code page 949), or as it is, when it is in
// the user's own encoding already (the names and lines of their source
// files). A failed write is noted for CloseKoreanOutput.
void ShowConverted(KoreanOutput* output, const std::string& text);
void ShowAsItIs(KoreanOutput* output, const std::string& text);

// Writes the explorer's own ASCII text to the real output at once, ahead of
// what stdout caught since the latest flush, which stays caught for the step
// it belongs to: a question asked after the library's call and before its
// step is shown. A failed write is noted for CloseKoreanOutput.
void ShowAhead(KoreanOutput* output, const std::string& text);

// Writes text to the real output, converted when convert is set as
// ShowConverted does, or as it is, without first handing on what stdout
// holds: for a step's own text, after TakeWritten took what stdout held.
void ShowTaken(KoreanOutput* output, const std::string& text, bool convert);

// Flushes, puts stdout back as it was and closes what OpenKoreanOutput
// opened. Returns false, with errno set to why if known, when some of the
// output was not written.
bool CloseKoreanOutput(KoreanOutput* output);

#endif
