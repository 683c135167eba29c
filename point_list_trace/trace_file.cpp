// What a process does with its trace around its own life: the trace is
// ended by the end record, closed and released at exit by a handler
// registered when the program starts, before main, so that the calls of
// every atexit handler the program registers, which run before it, are
// traced too, and the signals that a fault or abort raises are caught then
// (fatal_signals.h); a call after it,
// from a thread that outlives main or a destructor that runs after the
// handlers, is said to go untraced. A child that fork makes inherits the parent's open
// file, which it must not write to: it closes its copy, and writes a trace
// of its own, numbered from seq 1 and list 1, at its first call.
#include "trace_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if !defined(_WIN32)
#include <pthread.h>
#endif

#include "fatal_signals.h"
#include "format/trace_format.h"
#include "list_numbers.h"
#include "record_writer.h"
#include "reference_numbers.h"
#include "trace_threads.h"
#include "trace_write.h"

namespace {

enum class TraceState : uint8_t { NotOpened, Open, Off, ClosedAtExit };

struct Trace {
    TraceState state;
    TraceSink sink;
    char* path;  // a copy, as the environment may change
    int64_t records;
    int64_t bytes;
    int64_t record_limit;
    bool limit_set;  // by POINT_LIST_TRACE_LIMIT
    char* line;      // the buffer that records are formatted in
    size_t line_capacity;
    int64_t forks;     // the children made so far, which name their traces by it
    char* child_path;  // the trace of the child being made, from fork's start to its end
    bool fork_locked;  // whether fork's start took the lock, which its ends give back
    bool said_interrupting_calls;
    bool said_closed;
    bool set_up;  // the handlers at exit and at fork are registered
};

// One trace for the whole process, used with the lock held; not opened yet.
Trace trace{};  // NOLINT(*-non-const-global-variables)

constexpr char kDefaultPath[] = "point_list.trace";
constexpr int64_t kDefaultRecordLimit = 1000000;
constexpr int64_t kByteLimit = int64_t{1} << 30;
constexpr int kDecimal = 10;

// Closes the file and releases what the trace holds but its path's copy,
// which names the traces of this process's children even once it is off.
// Tracing is off after it.
void CloseTrace()
{
    if (trace.sink.file != nullptr) {
        std::fclose(trace.sink.file);
        trace.sink.file = nullptr;
    }
    std::free(trace.line);
    trace.line = nullptr;
    trace.line_capacity = 0;
    ForgetListNumbers();
    ForgetReferenceNumbers();
    trace.state = TraceState::Off;
}

// Registered at exit, this runs after every handler registered later; it
// waits for a record that another thread is writing.
void CloseAtExit()
{
    if (LockTrace()) {
        if (trace.state == TraceState::Open) {
            WriteEndRecord(TRACE_END_EXIT);
        }
        CloseTrace();
        std::free(trace.path);
        trace.path = nullptr;
        trace.state = TraceState::ClosedAtExit;
        UnlockTrace();
    }
}

char* CopyOf(const char* text)
{
    const size_t size = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(std::malloc(size));
    if (copy != nullptr) {
        std::memcpy(copy, text, size);
    }
    return copy;
}

// The path of this process's trace, copied the first time it is asked, from
// POINT_LIST_TRACE, else the default; null when it cannot be copied.
const char* TracePath()
{
    if (trace.path == nullptr) {
        const char* path = std::getenv("POINT_LIST_TRACE");
        trace.path = CopyOf(path == nullptr || *path == '\0' ? kDefaultPath : path);
    }
    return trace.path;
}

#if !defined(_WIN32)

// "<path>.<N>": the trace of the parent's Nth child.
char* ChildPath(const char* path, int64_t fork_number)
{
    constexpr size_t kMostDigits = 20;
    const size_t size = std::strlen(path) + 1 + kMostDigits + 1;
    auto* child = static_cast<char*>(std::malloc(size));
    if (child != nullptr) {
        std::snprintf(child, size, "%s.%lld", path, static_cast<long long>(fork_number));
    }
    return child;
}

// fork's handlers. Before it, in the parent: no other thread writes a
// record while the child is made, and the child's trace gets its name.
void BeforeFork()
{
    trace.fork_locked = LockTrace();
    const char* const path = TracePath();
    trace.forks++;
    trace.child_path = path == nullptr ? nullptr : ChildPath(path, trace.forks);
}

void AfterForkInParent()
{
    std::free(trace.child_path);
    trace.child_path = nullptr;
    if (trace.fork_locked) {
        UnlockTrace();
    }
}

// The child starts a trace of its own, unless the parent's was closed at
// exit; it is given up when its name could not be made.
void AfterForkInChild()
{
    const TraceState parents = trace.state;
    char* const parent_path = trace.path;
    const int64_t fork = trace.forks;
    CloseTrace();
    trace.path = trace.child_path;
    trace.child_path = nullptr;
    ForgetThreadNumbers();
    trace.records = 0;
    trace.bytes = 0;
    trace.forks = 0;
    trace.said_interrupting_calls = false;
    trace.said_closed = false;
    trace.state = parents == TraceState::ClosedAtExit ? parents : TraceState::NotOpened;
    if (trace.path == nullptr && trace.state == TraceState::NotOpened) {
        std::fprintf(stderr, "point_list trace: %s.%lld: %s\n",
                     parent_path == nullptr ? kDefaultPath : parent_path,
                     static_cast<long long>(fork), std::strerror(ENOMEM));
        trace.state = TraceState::Off;
    }
    std::free(parent_path);
    if (trace.fork_locked) {
        UnlockTrace();
    }
}

#endif

// Registers the handlers at exit and at fork, at the program's start where
// the compiler can run it there, else at the first record.
#if defined(__GNUC__)
__attribute__((constructor(101)))
#endif
void SetUp()
{
    if (trace.set_up) {
        return;
    }
    trace.set_up = true;
    std::atexit(CloseAtExit);
#if !defined(_WIN32)
    pthread_atfork(BeforeFork, AfterForkInParent, AfterForkInChild);
#endif
    CatchFatalSignals();
}

// The value of text when it is a positive decimal integer, as large as
// int64_t goes; else 0.
int64_t PositiveWholeNumber(const char* text)
{
    int64_t value = 0;
    for (const char* at = text; *at != '\0'; at++) {
        if (*at < '0' || *at > '9') {
            return 0;
        }
        const int64_t digit = *at - '0';
        value = value > (INT64_MAX - digit) / kDecimal ? INT64_MAX : value * kDecimal + digit;
    }
    return value;
}

// Takes the limit of records from POINT_LIST_TRACE_LIMIT, or the default
// when it is unset, or when it is not a positive whole number, which is said
// on standard error.
void SetRecordLimit()
{
    const char* text = std::getenv("POINT_LIST_TRACE_LIMIT");
    trace.record_limit = kDefaultRecordLimit;
    trace.limit_set = false;
    if (text == nullptr) {
        return;
    }
    const int64_t limit = PositiveWholeNumber(text);
    if (limit == 0) {
        constexpr char kNotANumber[] = "point_list trace: POINT_LIST_TRACE_LIMIT: ";
        if (*text == '\0') {
            std::fprintf(stderr, "%sempty, not a positive whole number\n", kNotANumber);
        } else {
            std::fprintf(stderr, "%snot a positive whole number: %s\n", kNotANumber, text);
        }
        return;
    }
    trace.record_limit = limit;
    trace.limit_set = true;
}

void OpenTrace()
{
    SetUp();
    trace.state = TraceState::Open;
    SetRecordLimit();
    const char* const path = TracePath();
    if (path == nullptr) {
        StopTracing(ENOMEM);
        return;
    }
    // Binary mode: every line ends with LF alone, on every system. No
    // buffer: each line goes to the file whole, in as few writes as it
    // takes.
    FILE* const file = std::fopen(path, "wb");
    if (file == nullptr) {
        StopTracing(errno);
        return;
    }
    std::setvbuf(file, nullptr, _IONBF, 0);
    trace.sink = SinkOf(file);
    constexpr size_t kHeaderBytes = sizeof TRACE_FORMAT_HEADER_LINE;
    char header[kHeaderBytes];
    std::memcpy(header, TRACE_FORMAT_HEADER_LINE, kHeaderBytes - 1);
    header[kHeaderBytes - 1] = '\n';
    WriteTraceLine(header, kHeaderBytes, false);
}

// Writes "point_list trace: <path>: <what>" on standard error; the path is
// POINT_LIST_TRACE's when it could not be copied.
void Say(const char* what)
{
    const char* path = trace.path;
    if (path == nullptr) {
        path = std::getenv("POINT_LIST_TRACE");
        path = path == nullptr || *path == '\0' ? kDefaultPath : path;
    }
    std::fprintf(stderr, "point_list trace: %s: %s\n", path, what);
}

}  // namespace

bool TraceIsOpen()
{
    return trace.state == TraceState::Open;
}

bool TraceOn()
{
    if (trace.state == TraceState::NotOpened) {
        OpenTrace();
    }
    if (trace.state == TraceState::ClosedAtExit && !trace.said_closed) {
        trace.said_closed = true;
        std::fputs("point_list trace: a call after the trace was closed at exit went untraced\n",
                   stderr);
    }
    return trace.state == TraceState::Open;
}

int64_t TraceRecords()
{
    return trace.records;
}

int64_t TraceBytes()
{
    return trace.bytes;
}

bool TraceHasRoom(size_t size)
{
    return trace.records < trace.record_limit &&
           size <= static_cast<size_t>(kByteLimit - trace.bytes);
}

char* TraceLineBuffer(size_t size)
{
    if (size > trace.line_capacity) {
        void* grown = std::realloc(trace.line, size);
        if (grown == nullptr) {
            StopTracing(ENOMEM);
            return nullptr;
        }
        trace.line = static_cast<char*>(grown);
        trace.line_capacity = size;
    }
    return trace.line;
}

void WriteTraceLine(const char* line, size_t size, bool is_record)
{
    if (!WriteWhole(&trace.sink, line, size)) {
        StopTracing(errno);
        return;
    }
    trace.bytes += static_cast<int64_t>(size);
    trace.records += is_record ? 1 : 0;
}

void CutTrace(TraceCut why)
{
    if (why == TraceCut::AtLimit) {
        // Which limit came first: the records' that can be raised, or the
        // set one, or the bytes'.
        const char* const limit = trace.records < trace.record_limit
                                      ? ", as the trace reached 1 GiB"
                                  : trace.limit_set ? ", the most that POINT_LIST_TRACE_LIMIT sets"
                                                    : " (set POINT_LIST_TRACE_LIMIT for more)";
        std::fprintf(stderr, "point_list trace: %s: stopped recording after %lld %s%s\n",
                     trace.path, static_cast<long long>(trace.records),
                     trace.records == 1 ? "call" : "calls", limit);
    } else {
        std::fprintf(stderr,
                     "point_list trace: %s: stopped recording at list %d: a replay follows at "
                     "most %d lists\n",
                     trace.path, TRACE_FORMAT_MOST_LISTS + 1, TRACE_FORMAT_MOST_LISTS);
    }
    CloseTrace();
}

void StopTracing(int error)
{
    Say(std::strerror(error));
    CloseTrace();
}

void SayInterruptingCallsUntraced()
{
    if (!trace.said_interrupting_calls) {
        trace.said_interrupting_calls = true;
        Say("a call made in a signal handler while the tracer wrote a record went untraced");
    }
}
