// The explorer's output on its way to the user. The library writes its
// Korean in code page 949, and the steps show the demo's calls with the same
// bytes. When converting, everything written to stdout, the library's bytes
// and the explorer's own text alike, is caught in a temporary file, and each
// flush hands it on to the real output converted: on Linux to the encoding
// of the user's locale (UTF-8 for the C locale), on a Windows console
// through its wide-character interface. Otherwise stdout is left as it is.
#ifndef EXPLORER_KOREAN_OUTPUT_H
#define EXPLORER_KOREAN_OUTPUT_H

#include <cstdio>
#include <string>

#include "cp949_text.h"

struct KoreanOutput {
    FILE* shown = stdout;   // the real output, where prompts and line editing write too
    bool catching = false;  // stdout's descriptor is the temporary file
    Cp949Converter converter;
    bool failed = false;  // a write of the output has failed
    int failure = 0;      // errno of the first failed write, if it said
};

// Converts from now on when convert is true, except on Windows when stdout
// is no console (a file or a pipe keeps code page 949). Call it before
// anything is written to stdout. When no temporary file or converter can be
// had, stdout stays as it is.
void OpenKoreanOutput(KoreanOutput* output, bool convert);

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

// Flushes, puts stdout back as it was and closes what OpenKoreanOutput
// opened. Returns false, with errno set to why if known, when some of the
// output was not written.
bool CloseKoreanOutput(KoreanOutput* output);

#endif
