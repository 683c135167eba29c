// The explorer's core: one List, the points it refers to, and the commands
// that act on it. Every change is made by calling the list library; the core
// only describes what each call did, as steps that a front end shows.
//
// The core owns every point it creates: a removed point is freed at once, a
// refused append frees its point, init frees the points the list forgets, and
// ExplorerRelease frees the rest.
#ifndef EXPLORER_H
#define EXPLORER_H

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "phrase.h"
#include "point_list.h"
#include "step.h"

// The list as it was before a command, so that back can restore it.
struct UndoEntry {
    ListState before;
    std::string command;  // as typed, short name first: "insert 3 4"
};

struct Explorer {
    List list{};
    std::deque<UndoEntry> undo;  // newest last, at most kUndoDepth
    StepSink sink;
};

constexpr size_t kUndoDepth = 1000;

enum class LineOutcome : uint8_t { Blank, Done, Refused, Help, Quit };

struct LineResult {
    LineOutcome outcome = LineOutcome::Blank;
    Phrase error;  // what is wrong, when the line was refused
};

// Sets up an empty explorer that hands its steps to the sink, the library's
// output of each taken through the sink's port. Can't fail.
void ExplorerInit(Explorer* explorer, const StepSink& sink);

// Checks one line (without its newline) and applies it. A refused line
// changes nothing and says why; out of memory refuses the line too.
LineResult ExplorerRunLine(Explorer* explorer, std::string_view line);

// Frees every point and forgets the history. Can't fail.
void ExplorerRelease(Explorer* explorer);

#endif
