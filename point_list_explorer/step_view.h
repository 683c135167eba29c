// The terminal's text of one step: where its call was made, with that line
// of source; what the library wrote during the step; what a learner must
// hear first; the calls with their results; the picture of the list, or a
// point operation's points; and the sentence. Where the call was made is
// the user's own text, their file's name and line, shown as it is but for
// its controls (as Printable shows them), as are a replay's calls, notes
// and sentences, which hold their program's words; the rest goes through
// the conversion of the library's code page 949, which the library's lines
// and the demo's calls hold.
#ifndef EXPLORER_STEP_VIEW_H
#define EXPLORER_STEP_VIEW_H

#include <string>
#include <string_view>

#include "korean_output.h"
#include "picture.h"
#include "step.h"

constexpr size_t kSentenceWidth = 78;

// Where the steps go, and what is kept from one step's text to the next:
// the room a step's text is made in, and the latest picture's cells.
struct StepView {
    KoreanOutput* output;
    bool colour;  // ANSI escapes highlight the marks
    std::string text;
    PictureCells picture;
};

// Lines ending in newlines, and an empty line after them; hint, if not "",
// is said in place of a line of source that is not at hand. The library's
// lines are those written to stdout since the latest flush. Flushes the
// output after the step when it is a terminal; one that is not is flushed
// when the run waits or ends.
void WriteStep(StepView* view, const Step& step, std::string_view hint);

#endif
