#include "trace_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "format/trace_format.h"
#include "list_numbers.h"

namespace {

enum class TraceState : uint8_t { NotOpened, Open, Off };

struct Trace {
    TraceState state;
    FILE* file;
    char* path;  // a copy, as the environment may change
    int64_t records;
};

// One trace for the whole process, used from its one thread.
Trace trace = {TraceState::NotOpened, nullptr, nullptr, 0};  // NOLINT(*-non-const-global-variables)

constexpr char kDefaultPath[] = "point_list.trace";

void ReleaseTrace()
{
    if (trace.file != nullptr) {
        std::fclose(trace.file);
        trace.file = nullptr;
    }
    std::free(trace.path);
    trace.path = nullptr;
    ForgetListNumbers();
    trace.state = TraceState::Off;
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

void OpenTrace()
{
    const char* path = std::getenv("POINT_LIST_TRACE");
    if (path == nullptr) {
        path = kDefaultPath;
    }
    trace.state = TraceState::Open;
    std::atexit(ReleaseTrace);
    trace.path = CopyOf(path);
    if (trace.path == nullptr) {
        std::fprintf(stderr, "point_list trace: %s: %s\n", path, std::strerror(ENOMEM));
        ReleaseTrace();
        return;
    }
    // Binary mode: every line ends with LF alone, on every system.
    trace.file = std::fopen(path, "wb");
    if (trace.file == nullptr) {
        StopTracing(errno);
        return;
    }
    std::fputs(TRACE_FORMAT_HEADER_LINE, trace.file);
    std::fputc('\n', trace.file);
}

}  // namespace

FILE* TraceFile()
{
    if (trace.state == TraceState::NotOpened) {
        OpenTrace();
    }
    return trace.state == TraceState::Open ? trace.file : nullptr;
}

int64_t NextSequenceNumber()
{
    return ++trace.records;
}

void FinishTraceRecord()
{
    if (std::fflush(trace.file) != 0 || std::ferror(trace.file) != 0) {
        StopTracing(errno);
    }
}

void StopTracing(int error)
{
    std::fprintf(stderr, "point_list trace: %s: %s\n", trace.path, std::strerror(error));
    ReleaseTrace();
}
