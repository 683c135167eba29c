// A step of the core as the page reads it: JSON whose strings carry one
// character for each byte (web_explorer.h says what each member holds).
#ifndef WEB_STEP_JSON_H
#define WEB_STEP_JSON_H

#include <string>

#include "step.h"

// The step as JSON, on one line. Can't fail.
std::string StepJson(const Step& step);

#endif
