// The terminal's picture of the list after a step: the count, the cursor,
// and the occupied slots in rows that fit 80 columns, with marks for what
// the step changed.
#ifndef EXPLORER_PICTURE_H
#define EXPLORER_PICTURE_H

#include <string>

#include "step.h"

constexpr int kPictureColumns = 80;

// Lines ending in newlines; with colour, ANSI escapes highlight the marks. A
// list that is not valid is drawn as its count and cursor alone.
std::string Picture(const Step& step, bool colour);

#endif
