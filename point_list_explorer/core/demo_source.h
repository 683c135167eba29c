// The text of the demo's run, src/demo_run.cpp, embedded when the core is
// built, so that each step of the demo can show the line that made its call.
#ifndef EXPLORER_DEMO_SOURCE_H
#define EXPLORER_DEMO_SOURCE_H

#include <cstdint>
#include <string_view>

// The file's name as the steps show it.
constexpr std::string_view kDemoRunFile = "demo_run.cpp";

// The whole text, as in the file. Can't fail.
std::string_view DemoRunText();

// Line number `line` (1 for the first), without its newline; "" for a number
// outside the file.
std::string_view DemoRunLine(int32_t line);

// The number of the first line, from the one that starts with `start` on,
// that holds `text`; 0 when there is none.
int32_t DemoRunLineHolding(std::string_view start, std::string_view text);

#endif
