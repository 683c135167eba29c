// The terminal's text of one step: where its call was made, with that line
// of source; what the library wrote during the step; what a learner must
// hear first; the calls with their results; the picture of the list, or a
// point operation's points; and the sentence, said in the user's language.
// The step's texts go out as they are but for their controls, as Printable
// shows them, and the library's code page 949 converted.
#ifndef EXPLORER_STEP_VIEW_H
#define EXPLORER_STEP_VIEW_H

#include <string>
#include <string_view>

#include "output_writer.h"
#include "picture.h"
#include "step.h"

constexpr size_t kSentenceWidth = 78;

// Where the steps go, and what is kept from one step's text to the next:
// the room a step's text is made in, and the latest picture's cells.
struct StepView {
    OutputWriter* output = nullptr;
    bool colour = false;  // ANSI escapes highlight the marks
    std::string text;
    PictureCells picture;
};

// Adds the line of source to out, without the blanks around it, indented
// as under a step's header, its controls shown as escapes, and a newline;
// nothing when it is blank. Can't fail.
void AppendSourceLine(std::string* out, std::string_view source);

// Lines ending in newlines, and an empty line after them; hint, if not "",
// is said in place of a line of source that is not at hand. Flushes the
// output after the step when it is a terminal; one that is not is flushed
// when the run waits or ends.
void WriteStep(StepView* view, const Step& step, std::string_view hint);

// The parts of a step's text, each added to out as lines ending in
// newlines: where its call was made, with the line of source or the hint
// in its place; its calls; its picture, or a point operation's points.
void AppendSiteText(std::string* out, const Step& step, std::string_view hint);
void AppendAllCalls(std::string* out, const Step& step);
void AppendListOrPoints(std::string* out, const Step& step, bool colour, PictureCells* kept);

#endif
