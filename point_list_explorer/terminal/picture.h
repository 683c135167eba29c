// The terminal's picture of the list after a step: the count, the cursor,
// and the occupied slots in rows that fit 80 columns, with marks for what
// the step changed.
#ifndef EXPLORER_PICTURE_H
#define EXPLORER_PICTURE_H

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "narrate.h"
#include "step.h"

constexpr int kPictureColumns = 80;

// A slot of the picture: its number and the point it refers to, "12 (3,4)",
// at most "99 (-2147483648,-2147483648)", and its marks.
struct PictureCell {
    std::array<char, 3 + kMostSlotBytes> text;  // without colour
    size_t size;                                // of text
    size_t columns;                             // the text's width on a terminal
    char cursor_mark;                           // '>', '\'' or ' '
    char change_mark;                           // '+', '<' or ' '
};

// The cells of the latest picture drawn, kept so that the next one makes
// them again only from the first slot that changed: a replay draws a full
// list at every step of a walk over it. Its rows fit columns.
struct PictureCells {
    size_t columns = kPictureColumns;
    ListState drawn{};               // the list they show
    std::vector<PictureCell> cells;  // the place before the first slot, then each slot
    std::vector<size_t> widths;      // their columns' widths
    std::string rows;                // drawn with no marks and no colour, no row trimmed
    std::vector<size_t> cell_at;     // where each cell's cursor mark lies in rows
    std::vector<size_t> row_ends;    // where each row's newline lies in rows
};

// Lines ending in newlines, in rows that fit 80 columns; with colour, ANSI
// escapes highlight the marks. A list that is not valid is drawn as its
// count and cursor alone.
std::string Picture(const Step& step, bool colour);

// The same, added to the end of out, with the cells kept from the picture
// drawn before, in rows that fit their columns.
void AppendPicture(std::string* out, const Step& step, bool colour, PictureCells* kept);

#endif
