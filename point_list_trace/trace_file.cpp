#include "trace_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if !defined(_WIN32)
#include <unistd.h>
#endif

#include "format/trace_format.h"
#include "list_numbers.h"

namespace {

enum class TraceState : uint8_t { NotOpened, Open, Off };

struct Trace {
    TraceState state;
    FILE* file;
    char* path;  // a copy, as the environment may change
    int64_t records;
    int64_t bytes;
    int64_t record_limit;
    char* line;  // the buffer that records are formatted in
    size_t line_capacity;
};

// One trace for the whole process, used from its one thread; not opened yet.
Trace trace{};  // NOLINT(*-non-const-global-variables)

constexpr char kDefaultPath[] = "point_list.trace";
constexpr int64_t kDefaultRecordLimit = 1000000;
constexpr int64_t kByteLimit = int64_t{1} << 30;
constexpr int kDecimal = 10;

void ReleaseTrace()
{
    if (trace.file != nullptr) {
        std::fclose(trace.file);
        trace.file = nullptr;
    }
    std::free(trace.path);
    trace.path = nullptr;
    std::free(trace.line);
    trace.line = nullptr;
    trace.line_capacity = 0;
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

// POINT_LIST_TRACE_LIMIT, or the default when it is unset, or when it is
// not a positive whole number, which is said on standard error.
int64_t RecordLimit()
{
    const char* text = std::getenv("POINT_LIST_TRACE_LIMIT");
    if (text == nullptr) {
        return kDefaultRecordLimit;
    }
    const int64_t limit = PositiveWholeNumber(text);
    if (limit == 0) {
        std::fprintf(stderr,
                     "point_list trace: POINT_LIST_TRACE_LIMIT: not a positive whole number: %s\n",
                     text);
        return kDefaultRecordLimit;
    }
    return limit;
}

void OpenTrace()
{
    const char* path = std::getenv("POINT_LIST_TRACE");
    if (path == nullptr || *path == '\0') {
        path = kDefaultPath;
    }
    trace.state = TraceState::Open;
    std::atexit(ReleaseTrace);
    trace.record_limit = RecordLimit();
    trace.path = CopyOf(path);
    if (trace.path == nullptr) {
        std::fprintf(stderr, "point_list trace: %s: %s\n", path, std::strerror(ENOMEM));
        ReleaseTrace();
        return;
    }
    // Binary mode: every line ends with LF alone, on every system. No
    // buffer: each line goes to the file in one write.
    trace.file = std::fopen(path, "wb");
    if (trace.file == nullptr) {
        StopTracing(errno);
        return;
    }
    std::setvbuf(trace.file, nullptr, _IONBF, 0);
    constexpr size_t kHeaderBytes = sizeof TRACE_FORMAT_HEADER_LINE;
    char header[kHeaderBytes];
    std::memcpy(header, TRACE_FORMAT_HEADER_LINE, kHeaderBytes - 1);
    header[kHeaderBytes - 1] = '\n';
    WriteTraceLine(header, kHeaderBytes, false);
}

#if defined(_WIN32)

// The whole line in one write: fwrite on a stream without a buffer.
bool WriteWhole(const char* line, size_t size)
{
    return std::fwrite(line, 1, size, trace.file) == size;
}

#else

// The whole line in one write, on the stream's descriptor (the stream has
// no buffer, and its fwrite would only check the stream and pass the line
// on); a write cut short goes on from where it stopped.
bool WriteWhole(const char* line, size_t size)
{
    const int descriptor = fileno(trace.file);
    while (size > 0) {
        const ssize_t written = write(descriptor, line, size);
        if (written <= 0) {
            return false;
        }
        line += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

#endif

}  // namespace

bool TraceOn()
{
    if (trace.state == TraceState::NotOpened) {
        OpenTrace();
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
    if (!WriteWhole(line, size)) {
        StopTracing(errno);
        return;
    }
    trace.bytes += static_cast<int64_t>(size);
    trace.records += is_record ? 1 : 0;
}

void CutTrace()
{
    std::fprintf(stderr,
                 "point_list trace: %s: stopped recording after %lld calls (set "
                 "POINT_LIST_TRACE_LIMIT for more)\n",
                 trace.path, static_cast<long long>(trace.records));
    ReleaseTrace();
}

void StopTracing(int error)
{
    std::fprintf(stderr, "point_list trace: %s: %s\n", trace.path, std::strerror(error));
    ReleaseTrace();
}
