// The demo draws its target point from rand() seeded with time(): these pick
// the second that draws a given target, and run the demo with its clock
// pinned to that second by libfaketime.
#ifndef PINNED_CLOCK_H
#define PINNED_CLOCK_H

#include <array>
#include <ctime>
#include <optional>
#include <string>
#include <utility>

#ifndef _WIN32
#include <vector>

#include "run_program.h"
#endif

using Target = std::pair<int, int>;

constexpr std::time_t kNewYear2026 = 1767225600;  // 2026-01-01 00:00:00 UTC

// Every target is drawn within this many seconds from kNewYear2026.
constexpr std::time_t kSecondsSearched = 5000;

// The five targets that remove an element, (1,2) to (5,6), and one that
// removes none: every path of the demo's removal pass.
constexpr std::array<Target, 6> kTargetsOfEveryPath = {
    {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {5, 5}}};

// The target point that this C library's generator yields for a seed, drawn
// as the demo draws it.
Target TargetFor(std::time_t second);

// The first second from kNewYear2026 on whose target is `target`, if one
// lies within kSecondsSearched.
std::optional<std::time_t> FirstSecondDrawing(Target target);

// The second as libfaketime takes it for an absolute, frozen clock: UTC,
// "YYYY-MM-DD hh:mm:ss"; a run must also have TZ=UTC.
std::string FaketimeValue(std::time_t second);

#ifndef _WIN32
// Runs the command (a program, or a leak checker and the program) with
// time() in it pinned to the second.
RunResult RunPinnedAt(std::time_t second, const std::vector<std::string>& command,
                      RunOptions options = {});

// Runs the demo with time() pinned to the second.
RunResult RunDemoAt(std::time_t second, const RunOptions& options = {});
#endif

#endif
