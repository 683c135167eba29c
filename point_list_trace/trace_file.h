// The trace file of the process: opened at the first record, closed and
// released at exit, and given up for good at the first failure.
#ifndef TRACE_FILE_H
#define TRACE_FILE_H

#include <cstdint>
#include <cstdio>

// The open trace, to append a record to, with the header line already
// written. At the first call it opens the file; returns null when tracing is
// off, because the file could not be opened or written.
FILE* TraceFile();

// The number of the record being started: 1, 2, 3, ... Can't fail.
int64_t NextSequenceNumber();

// Flushes the record just written to the trace; when that fails, stops
// tracing for the reason in errno.
void FinishTraceRecord();

// Writes "point_list trace: <path>: <reason>" on standard error, closes the
// trace and turns tracing off for good. Can't fail.
void StopTracing(int error);

#endif
