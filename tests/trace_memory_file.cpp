// Every function of trace_file.h, on a trace held in a string: the lines go
// there whole, the limit of records is the input's, and the bytes have no
// limit of their own.
#include "trace_memory_file.h"

#include <vector>

#include "format/trace_format.h"
#include "trace_file.h"

namespace {

struct Memory {
    bool on = false;
    bool stopped = false;
    std::string bytes;
    int64_t records = 0;
    int64_t limit = 0;
    std::vector<char> line;
};

Memory memory;  // NOLINT(*-non-const-global-variables): the one trace of the fuzzer

}  // namespace

void StartMemoryTrace(int64_t limit)
{
    memory.on = true;
    memory.stopped = false;
    memory.bytes = std::string(TRACE_FORMAT_HEADER_LINE) + "\n";
    memory.records = 0;
    memory.limit = limit;
}

const std::string& MemoryTrace()
{
    return memory.bytes;
}

bool MemoryTraceStopped()
{
    return memory.stopped;
}

bool MemoryTraceOn()
{
    return memory.on;
}

bool TraceOn()
{
    return memory.on;
}

int64_t TraceRecords()
{
    return memory.records;
}

bool TraceHasRoom(size_t /*size*/)
{
    return memory.records < memory.limit;
}

char* TraceLineBuffer(size_t size)
{
    if (memory.line.size() < size) {
        memory.line.resize(size);
    }
    return memory.line.data();
}

void WriteTraceLine(const char* line, size_t size, bool is_record)
{
    memory.bytes.append(line, size);
    memory.records += is_record ? 1 : 0;
}

int64_t TraceBytes()
{
    return static_cast<int64_t>(memory.bytes.size());
}

void CutTrace(TraceCut /*why*/)
{
    memory.on = false;
}

void StopTracing(int /*error*/)
{
    memory.on = false;
    memory.stopped = true;
}

void SayInterruptingCallsUntraced()
{
    memory.stopped = true;
}
