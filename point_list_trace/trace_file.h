// The trace file of the process: opened at the first record, closed and
// released at exit, given up for good at the first failure, cut at its
// limit, and, in a child that fork made, a trace of the child's own. Each
// function is called with the lock of trace_threads.h held.
#ifndef TRACE_FILE_H
#define TRACE_FILE_H

#include <cstddef>
#include <cstdint>

// Whether the trace is open, without opening it. Can't fail.
bool TraceIsOpen();

// Whether records are being written: at the first call it opens the file
// named by POINT_LIST_TRACE (point_list.trace when that is unset or empty),
// or, in a child process, the parent's file's name followed by ".N" for
// the parent's Nth fork, writes the header line and reads the limit,
// POINT_LIST_TRACE_LIMIT. False once tracing is off: the file could not be
// opened or written, or the trace was cut, or closed at exit, which the
// first call after it says on standard error.
bool TraceOn();

// The number of call records written so far. Can't fail.
int64_t TraceRecords();

// Room for one more call record of size bytes, within both limits: the
// number of records, and 1 GiB of trace. Can't fail.
bool TraceHasRoom(size_t size);

// A buffer of at least size bytes for the line being formatted, or null
// when it cannot grow, having written "point_list trace: <path>: <reason>"
// on standard error and turned tracing off.
char* TraceLineBuffer(size_t size);

// Appends the line, a call record when is_record, whole, so that it is in
// the file before the call returns; when that fails, stops tracing for the
// reason in errno.
void WriteTraceLine(const char* line, size_t size, bool is_record);

// The bytes of the trace so far, the header line included. Can't fail.
int64_t TraceBytes();

// Why a trace is cut: the limit of records or bytes, or a list past the
// most that a replay follows.
enum class TraceCut : uint8_t { AtLimit, AtList };

// Writes on standard error "point_list trace: <path>: stopped recording
// after N calls" and the limit that stopped it: "(set POINT_LIST_TRACE_LIMIT
// for more)" for the default, ", the most that POINT_LIST_TRACE_LIMIT sets",
// ", as the trace reached 1 GiB"; or, at a list, "...: stopped recording at
// list 1001: a replay follows at most 1000 lists"; closes the trace and
// turns tracing off for good. Can't fail.
void CutTrace(TraceCut why);

// Writes "point_list trace: <path>: <reason>" on standard error, closes the
// trace and turns tracing off for good. Can't fail.
void StopTracing(int error);

// Writes once on standard error "point_list trace: <path>: a call made in a
// signal handler while the tracer wrote a record went untraced". Can't
// fail.
void SayInterruptingCallsUntraced();

#endif
