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
#include <vector>

#include "point_list.h"

// A copy of a list: the values of its elements, its count and its cursor.
// The explorer's own lists are always valid and never hold a null
// reference; a replayed program's may be either.
struct ListState {
    P points[LIST_CAPACITY];
    bool null_at[LIST_CAPACITY];  // the slot's reference is null
    int32_t count;
    int32_t cursor;
    bool invalid;  // count or cursor out of range: no point is known
};

// What a step changed, for a picture to mark.
struct StepMarks {
    int32_t appended_from;  // slots from here to count - 1 were appended; -1: none
    int32_t moved_from;     // slots from here to count - 1 moved down one; -1: none
    int32_t cursor_before;  // where the cursor stood before the step
};

// Where a call was made, for the demo's steps and a replay's.
struct CallSite {
    std::string file;      // "" when not known
    int32_t line = 0;      // 1 for the first; 0 when not known
    std::string function;  // "" when not known
    std::string text;      // the line's source text; "" when not at hand
};

// One step: the library calls it made with their results, in C++ syntax, the
// list after it, what changed, and a sentence saying what happened and why.
struct Step {
    std::vector<std::string> calls;
    std::string sentence;
    std::string result;  // the command's result as --quiet writes it; "" if none
    ListState after{};
    StepMarks marks{};
    CallSite site;
    int32_t number = 0;  // a replay's: the record's seq; 0 for the explorer's own steps
    int32_t list = 0;    // a replay's, once it has seen several lists: the list's; else 0
    std::string points;  // a replayed point operation's points, shown instead of a list
    std::vector<std::string> notes;  // what to hear first: a list changed between calls
};

// Called after each step, while the library's output of that step is the
// latest on stdout. The demo command makes one step per call, others one.
using StepHook = void (*)(void* context, const Step* step);

// The list as it was before a command, so that back can restore it.
struct UndoEntry {
    ListState before;
    std::string command;  // as typed, short name first: "insert 3 4"
};

struct Explorer {
    List list{};
    std::deque<UndoEntry> undo;  // newest last, at most kUndoDepth
    StepHook on_step = nullptr;
    void* hook_context = nullptr;
};

constexpr size_t kUndoDepth = 1000;

enum class LineOutcome : uint8_t { Blank, Done, Refused, Help, Quit };

struct LineResult {
    LineOutcome outcome;
    std::string error;  // what is wrong, when the line was refused
};

// Sets up an empty explorer that reports its steps to on_step. Can't fail.
void ExplorerInit(Explorer* explorer, StepHook on_step, void* hook_context);

// Checks one line (without its newline) and applies it. A refused line
// changes nothing and says why; out of memory refuses the line too.
LineResult ExplorerRunLine(Explorer* explorer, std::string_view line);

// Frees every point and forgets the history. Can't fail.
void ExplorerRelease(Explorer* explorer);

// A copy of the list's state. Can't fail.
ListState CaptureState(const List* list);

// "(x,y)".
std::string PointText(const P& point);

#endif
