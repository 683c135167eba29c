// The strings of a record that come from the program: the file's and the
// function's names, as far as a record holds them, and the text of each
// argument, taken from the text of all of them as the preprocessor's #
// makes it of the arguments of a call: "&list, &point".
#ifndef SITE_TEXTS_H
#define SITE_TEXTS_H

#include <cstddef>

// A string of the program's, as far as a record holds it.
struct Text {
    const char* bytes;
    size_t size;
    bool cut;  // it is longer, and ends with the mark of a cut
};

// The text, ended by a NUL, whole, or its first TRACE_FORMAT_MOST_TEXT_BYTES
// bytes, less those of a UTF-8 character that the cut would split, without
// reading further. Can't fail.
Text TextOf(const char* text);

// The text of each of count arguments (count 1 to 3) in texts: the text of
// all of them split at each comma that no parentheses, string or character
// literal holds, as the preprocessor splits a call's arguments, each
// without the spaces around it and held as TextOf holds a text. One that the
// text does not hold, or an empty one, is "?". Can't fail.
void SplitArguments(const char* text, int count, Text* texts);

#endif
