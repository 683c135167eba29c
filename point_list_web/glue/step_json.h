// A step of the core as the page reads it, told in a language: JSON whose
// strings carry one character for each byte of their UTF-8 (web_explorer.h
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

#endif
