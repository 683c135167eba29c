// Writes one record of the trace, a JSON object on one line, field by field
// in the order the format gives: the call site and the operation first, then
// the call's own fields, then the list before and after.
#ifndef TRACE_RECORD_H
#define TRACE_RECORD_H

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "format/trace_format.h"
#include "point_list_trace.h"

// Where the operation was called from, as the compiler names it.
struct CallSite {
    const char* file;
    int line;
    const char* function;
};

enum { kRecordBufferSize = 1024 };

// A record being written: file is null when tracing is off, and then every
// write does nothing. Its bytes gather in pending and go to the file a
// buffer at a time, the last of them when the record ends.
struct TraceRecord {
    FILE* file;
    int saved_errno;  // the operation's, given back when the record ends
    size_t used;
    char pending[kRecordBufferSize];
};

// A list as it stood before a call: its count and cursor, and its live
// references when the list is readable. null for a null reference.
struct ListSnapshot {
    bool null;
    List copy;
};

// Takes the snapshot, reading only what the list says it holds. Can't fail.
ListSnapshot SnapshotList(const List* list);

// Starts the record of a call, with seq, file, line, function and call,
// opening the trace at the first record. Keeps errno for EndRecord.
TraceRecord BeginRecord(const CallSite& site, TraceFormatCall call);

// BeginRecord, then the list's number. When the list cannot be numbered, it
// stops tracing and the record is dropped.
TraceRecord BeginListRecord(const CallSite& site, TraceFormatCall call, const List* list);

// A member whose value is [x, y], read through the reference, or null.
void WritePoint(TraceRecord* record, TraceFormatField field, const P* point);

// A member whose value is an integer.
void WriteInteger(TraceRecord* record, TraceFormatField field, int32_t value);

// "before" from the snapshot and "after" from the list as it is now.
void WriteBeforeAndAfter(TraceRecord* record, const ListSnapshot* before, const List* after);

// "after" alone, for ListInit, whose list may not have been readable before.
void WriteAfter(TraceRecord* record, const List* after);

// Ends the line and flushes it to the file, so that the record is complete
// before the call returns; then gives errno back. A failed write stops
// tracing.
void EndRecord(TraceRecord* record);

#endif
