// How many columns UTF-8 text takes on a terminal, and text broken into lines
// by columns rather than bytes: Hangul takes two columns to a character.
// The widths come from a small table of Unicode's ranges, not from wcwidth:
// the explorer keeps the C locale for its own characters, in which wcwidth
// knows ASCII alone, Windows has none, and a picture must line up the same
// whichever C library draws it.
#ifndef EXPLORER_DISPLAY_WIDTH_H
#define EXPLORER_DISPLAY_WIDTH_H

#include <cstddef>
#include <string>
#include <string_view>

// The columns one character takes: 2 for the blocks of East Asian wide and
// full-width characters (Hangul syllables and leading jamo, CJK ideographs
// and punctuation, kana, full-width forms, the emoji blocks); 0 for
// combining marks (diacritics, Hangul's conjoining vowels and finals,
// variation selectors), zero-width spaces and joiners, and control
// characters; 1 for every other, a byte that is not UTF-8 among them, as it
// shows as one replacement character. Wide or combining characters outside
// these blocks count 1, which errs wide only for marks, so that text
// measured by it never overruns. Can't fail.
size_t CharacterColumns(char32_t code_point);

// The columns the text takes, the sum of its characters'. Can't fail.
size_t DisplayWidth(std::string_view text);

// The text broken into lines of at most width columns at its spaces, each
// ended by a newline, as Korean breaks lines between words; a word wider
// than width has a line of its own. Can't fail.
std::string WrappedToColumns(const std::string& text, size_t width);

// The same, added to the end of out.
void AppendWrappedToColumns(std::string* out, std::string_view text, size_t width);

// The lines, each ending in a newline, with each that is wider than width
// broken into lines of at most width columns: at its spaces, as
// WrappedToColumns breaks it, and a word wider than width at the width
// itself. A line that fits keeps its spaces. Can't fail.
std::string FittedToColumns(std::string_view lines, size_t width);

#endif
