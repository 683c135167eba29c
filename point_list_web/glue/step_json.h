// A step of the core as the page reads it, told in a language: JSON whose
// strings carry one character for each byte of their UTF-8 (docs/step-json.md
// says what each member holds).
#ifndef WEB_STEP_JSON_H
#define WEB_STEP_JSON_H

#include <string>

#include "step.h"
#include "translation.h"

// The step as JSON, on one line, its phrases said in the language. Can't
// fail.
std::string StepJson(const Step& step, const Language& language);

#endif
