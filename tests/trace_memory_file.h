// The trace file of the tracer's trace_file.h kept in memory, in its place,
// for the fuzzer of the tracer's writer: each input writes a trace of its
// own, from its header line, cut at the limit of records it chooses.
#ifndef TRACE_MEMORY_FILE_H
#define TRACE_MEMORY_FILE_H

#include <cstdint>
#include <string>

// Starts a trace: its header line, no record yet, and room for limit
// records, after which the next record is the cut record. Can't fail.
void StartMemoryTrace(int64_t limit);

// The trace's bytes so far. Can't fail.
const std::string& MemoryTrace();

// Whether the tracer stopped tracing for a failure, which it never should
// here. Can't fail.
bool MemoryTraceStopped();

// Whether records are still being written: the trace is not cut. Can't
// fail.
bool MemoryTraceOn();

#endif
