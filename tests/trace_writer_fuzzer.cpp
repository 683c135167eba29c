// libFuzzer harness of the tracer's writer: the input is a program's calls,
// each made through the traced entry points with the file, function and
// argument texts it chooses, some of them longer than a record holds, on
// three lists whose count, cursor and slots it sets, each slot null, one of
// its points or a reference that cannot be read, some calls from threads of
// their own, and the end record at last, if it chooses. The records go to
// the trace in memory of trace_memory_file.h, cut at the limit of records
// the input chooses. Every line of the trace must be one that the replay
// takes, the library's checks of each call among them, and the replay must
// read as many records as were written, and then, where the trace has no
// cut or end record, the step that says it ends there.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "fuzz_target.h"
#include "list_numbers.h"
#include "point_list_trace.h"
#include "record_writer.h"
#include "reference_numbers.h"
#include "trace_memory_file.h"
#include "trace_replay.h"
#include "trace_threads.h"

namespace {

void Check(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "trace_writer_fuzzer: %s\n", what);
        std::abort();
    }
}

// The input's bytes, read in order; zeros once they run out.
struct Input {
    const uint8_t* data;
    size_t size;
    size_t at;
};

uint8_t Byte(Input* input)
{
    return input->at < input->size ? input->data[input->at++] : 0;
}

int32_t Integer(Input* input)
{
    uint32_t value = 0;
    for (int i = 0; i < 4; i++) {
        value = value << 8U | Byte(input);
    }
    return static_cast<int32_t>(value);
}

// A text of up to 16 bytes of the input, none NUL, most often once, else
// repeated 2 to 4096 times, up to 64 KiB: never empty, as the preprocessor
// never makes an argument's text.
std::string Text(Input* input)
{
    constexpr uint8_t kRepeated = 0xF4;
    const uint8_t times = Byte(input);
    const size_t repeats = times < kRepeated ? 1 : size_t{2} << (times - kRepeated);
    const size_t length = Byte(input) % 16 + 1;
    std::string piece;
    for (size_t i = 0; i < length; i++) {
        const auto byte = static_cast<char>(Byte(input));
        piece += byte == '\0' ? 'x' : byte;
    }
    std::string text;
    for (size_t i = 0; i < repeats; i++) {
        text += piece;
    }
    return text;
}

// Set again at the start of each input, which a run of its own repeats.
P points[8];    // NOLINT(*-non-const-global-variables)
List lists[3];  // NOLINT(*-non-const-global-variables)

// A reference of the input's: null, one of the points, or one whose point
// cannot be read, in the first page, alone or across the end of it.
P* Reference(Input* input)
{
    const uint8_t choice = Byte(input) % 11;
    if (choice == 0) {
        return nullptr;
    }
    if (choice <= 8) {
        return &points[choice - 1];
    }
    const uintptr_t nowhere = choice == 9 ? 16 : 4096 - 4;
    return reinterpret_cast<P*>(nowhere);  // NOLINT(*-reinterpret-cast,performance-no-int-to-ptr)
}

// Gives a list a count from -2 to 102, a cursor from -3 to 102, and a
// reference in each slot up to its count.
void SetState(List* list, Input* input)
{
    list->count = Byte(input) % 105 - 2;
    list->cursor = Byte(input) % 106 - 3;
    for (int32_t slot = 0; slot < list->count && slot < LIST_CAPACITY; slot++) {
        list->items[slot] = Reference(input);
    }
}

// One call, as the input chose it.
struct Call {
    uint8_t operation;  // the format's call, in its order
    std::string file;
    std::string function;
    int line;
    std::string args[3];
    List* list;
    P* points[2];
    P* appended;
    int32_t x;
    int32_t y;
};

Call ReadCall(uint8_t operation, Input* input)
{
    Call call{};
    call.operation = operation;
    call.file = Text(input);
    call.function = Text(input);
    call.line = 1 + (Integer(input) & 0x7FFFFFFE);
    for (std::string& arg : call.args) {
        arg = Text(input);
    }
    call.list = &lists[Byte(input) % 3];
    call.points[0] = &points[Byte(input) % 8];
    call.points[1] = &points[Byte(input) % 8];
    call.appended = Reference(input);
    call.x = Integer(input);
    call.y = Integer(input);
    return call;
}

// Makes the call, where the library can make it on the list as it stands:
// on a list that is not valid, the library reads and writes only slots
// from 0 to 100 for these.
void Make(const Call& call)
{
    const char* const file = call.file.c_str();
    const char* const function = call.function.c_str();
    // The arguments' texts as the preprocessor gives them: the first one,
    // or the first two or three, separated by commas.
    const std::string two = call.args[0] + ", " + call.args[1];
    const std::string three = two + ", " + call.args[2];
    const char* const first = call.args[0].c_str();
    const char* const second = two.c_str();
    List* const list = call.list;
    const bool within = list->count <= LIST_CAPACITY;
    P* delivered = nullptr;
    switch (call.operation) {
    case 0:
        TracedSetP(file, call.line, function, three.c_str(), call.points[0], call.x, call.y);
        break;
    case 1:
        TracedShowP(file, call.line, function, first, call.points[0]);
        break;
    case 2:
        TracedPComp(file, call.line, function, second, call.points[0], call.points[1]);
        break;
    case 3:
        TracedListInit(file, call.line, function, first, list);
        break;
    case 4:
        if (within && list->count >= 0) {
            TracedLInSert(file, call.line, function, second, list, call.appended);
        }
        break;
    case 5:
        TracedLCount(file, call.line, function, first, list);
        break;
    case 6:
        TracedLFirst(file, call.line, function, second, list, &delivered);
        break;
    case 7:
        if (list->cursor >= list->count - 1 ||
            (list->cursor >= -1 && list->cursor < LIST_CAPACITY - 1)) {
            TracedLNext(file, call.line, function, second, list, &delivered);
        }
        break;
    default:
        if (within) {
            TracedLRemove(file, call.line, function, first, list);
        }
        break;
    }
}

// Reads the trace whole, as a replay does, and holds each line to it.
void CheckReplays(const std::string& trace)
{
    static TraceReplay replay;  // large: its record holds two lists' states
    TraceReplayInit(&replay, false, {});
    TraceReplayFeed(&replay, trace);
    TraceReplayEndInput(&replay);
    int64_t lines = 0;
    TraceOutcome outcome = TraceOutcome::Record;
    while ((outcome = TraceReplayNext(&replay, false, nullptr)) == TraceOutcome::Record) {
        lines++;
    }
    if (outcome != TraceOutcome::End) {
        std::fprintf(stderr, "trace_writer_fuzzer: %s\n", Say(replay.error, kEnglish).c_str());
    }
    Check(outcome == TraceOutcome::End, "the replay refuses a line the tracer wrote");
    // The header line is not a record; a trace with no cut or end record
    // has a step that says it ends there.
    const auto written = std::count(trace.begin(), trace.end(), '\n') - 1;
    const bool ended = replay.reader.cut_read || replay.reader.end_read;
    Check(lines == written + (ended ? 0 : 1), "the replay read another number of records");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // ShowP and a full list's LInSert write to stdout: to nowhere.
    static const bool redirected = std::freopen("/dev/null", "w", stdout) != nullptr;
    Check(redirected, "cannot redirect stdout");
    Input input{data, size, 0};
    std::memset(static_cast<void*>(lists), 0, sizeof lists);
    std::memset(static_cast<void*>(points), 0, sizeof points);
    StartMemoryTrace(1 + Byte(&input));
    ForgetListNumbers();
    ForgetReferenceNumbers();
    ForgetThreadNumbers();
    // The last byte's top bit: the end record at last, and how.
    const uint8_t ending = size > 1 ? data[size - 1] : 0;
    while (input.at < input.size) {
        const uint8_t chosen = Byte(&input);
        // The top three bits: from a thread of its own.
        constexpr uint8_t kOwnThread = 0xE0;
        const bool own_thread = chosen >= kOwnThread;
        const uint8_t operation = chosen % 11;
        if (operation == 9) {
            SetState(&lists[Byte(&input) % 3], &input);
            continue;
        }
        if (operation == 10) {
            points[Byte(&input) % 8] = {Integer(&input), Integer(&input)};
            continue;
        }
        const Call call = ReadCall(operation, &input);
        if (own_thread) {
            std::thread(Make, std::cref(call)).join();
        } else {
            Make(call);
        }
    }
    constexpr uint8_t kEnds = 0x80;
    if (ending >= kEnds && LockTrace()) {
        if (MemoryTraceOn()) {
            WriteEndRecord(static_cast<TraceFormatEnd>(ending % TRACE_ENDS));
        }
        UnlockTrace();
    }
    Check(!MemoryTraceStopped(), "the tracer stopped tracing");
    CheckReplays(MemoryTrace());
    return 0;
}
