// A step of the core as the page reads it, told in a language: JSON whose
// strings carry one character for each byte of their UTF-8 (docs/step-json.md
// says what each member holds).
#ifndef WEB_STEP_JSON_H
#define WEB_STEP_JSON_H

#include <cstdint>
#include <string>

#include "step.h"
#include "translation.h"

// The step as JSON, on one line, its phrases said in the language; number,
// the step's in the run it belongs to, from 1, which its question names (0:
// none). Can't fail.
std::string StepJson(const Step& step, int32_t number, const Language& language);

// A text as a JSON string of the same form, its controls shown as the
// terminal shows them, so that the page shows the same escapes, but its
// tabs kept, which the page lays out itself. The explorer's own texts hold
// no control. Can't fail.
std::string ShownJson(const std::string& text);

#endif
