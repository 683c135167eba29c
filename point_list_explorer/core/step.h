// A step: what one command, or one call of a replayed or toured program,
// did to a list, as the core reports it to a front end. The core builds each
// step from the list as it stands, and hands it on through a sink. A step
// holds facts and phrases, said in a language when it is shown; its texts
// are UTF-8, but for what the library wrote, which is code page 949.
#ifndef EXPLORER_STEP_H
#define EXPLORER_STEP_H

#include <cstdint>
#include <string>
#include <vector>

#include "phrase.h"
#include "point_list.h"

// A copy of a list: the values of its elements, its count and its cursor.
// The explorer's own lists are always valid and never hold a null
// reference; a replayed program's may be either.
struct ListState {
    P points[LIST_CAPACITY];
    bool null_at[LIST_CAPACITY];        // the slot's reference is null
    bool unreadable_at[LIST_CAPACITY];  // a replayed program's slot whose point could not be read
    int32_t refs[LIST_CAPACITY];  // a replayed program's: each slot's reference by its identity, 0
                                  // if not known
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

// The list calls that a learner can be asked to predict before a step shows
// what they did.
enum class AskedCall : uint8_t { None, LFirst, LNext, LRemove, LInSert };

// One step: the library calls it made with their results, in C++ syntax, the
// list after it, what changed, a sentence saying what happened and why, and
// what the library wrote during it.
// Each field has its default, so that a field added later is empty in the
// steps that do not fill it.
struct Step {
    std::vector<std::string> calls;
    // The calls a long step leaves out of calls: how many, and the index in
    // calls before which they were made, where a front end says how many
    // (LeftOutCallsText). 0 and 0 when it leaves out none.
    int32_t calls_left_out = 0;
    int32_t calls_left_out_at = 0;
    Phrase sentence;
    std::string result;  // the command's result as --quiet writes it; "" if none
    // What the library (and the demo's printf) wrote to stdout during the
    // step: code page 949 bytes, as written. The bytes that a front end let
    // go straight out are not here.
    std::string output;
    ListState after{};
    StepMarks marks{};
    CallSite site;
    int32_t number = 0;  // a replay's: the record's seq; 0 for the explorer's own steps
    int32_t list = 0;    // a replay's, once it has seen several lists: the list's; else 0
    int32_t thread = 0;  // a replay's, where the record names its thread: the thread's; else 0
    std::string
        list_name;  // a replay's: the list as the call named it ("to", "*list"); "" if not known
    std::string points;         // a replayed point operation's points, shown instead of a list
    std::vector<Phrase> notes;  // what to hear first: a list changed between calls
    // What a question before the step needs: its one list call (None: the
    // step asks nothing), the list as the call found it, and the point
    // LInSert was given as a sentence names it.
    AskedCall asked_call = AskedCall::None;
    ListState before{};
    Phrase inserted;
};

// Called after each step. The demo command makes one step per call, others
// one.
using StepHook = void (*)(void* context, const Step* step);

// What the core needs of its front end around the library calls it makes:
// take_output hands over the bytes the library wrote to stdout since it was
// last called, which the front end catches (null: nothing is caught, and the
// bytes went straight out); cp949_to_utf8 reads code page 949, as the demo's
// texts are written, as UTF-8 (null: each byte from 0x80 up becomes a \xNN
// escape).
struct LibraryPort {
    std::string (*take_output)(void* context) = nullptr;
    std::string (*cp949_to_utf8)(void* context, const std::string& text) = nullptr;
    void* context = nullptr;
};

// Where steps go, the hook called with its context, and the port the
// library's output comes through.
struct StepSink {
    StepHook hook = nullptr;
    void* context = nullptr;
    LibraryPort port;
};

// What the library wrote since the port was last asked; "" when nothing is
// caught. Can't fail.
std::string TakeLibraryOutput(const LibraryPort& port);

// A copy of the list's state. Can't fail.
ListState CaptureState(const List* list);

// Whether two states are the same list: count and cursor, and the points
// of a valid one's slots, whether null or unreadable. Can't fail.
bool SameState(const ListState& first, const ListState& second);

// "(x,y)".
std::string PointText(const P& point);

// A step with no calls yet, the cursor as it stands noted for the marks.
Step BeginStep(const List* list);

// Records the list's state after the step and what the library wrote
// during it, shortens a long list of calls, keeping the first and the last
// few, and hands the step to the sink.
void FinishStep(const StepSink* sink, const List* list, Step* step);

// The line that stands for the calls a step left out: "... 289 more calls
// ...". Can't fail.
Phrase LeftOutCallsText(int32_t left_out);

// Notes that slots from before_count up were appended, if any were.
void MarkAppended(Step* step, int32_t before_count, int32_t after_count);

// Frees the points the list refers to and empties it with ListInit, noting
// the calls in step. Returns how many points were freed. Can't fail.
int32_t ReleaseAndInit(List* list, Step* step);

#endif
