// Writes one record of the trace, a JSON object on one line, field by field
// in the order the format gives: the call site, the operation and its
// arguments' texts first, then the call's own fields, then the list before
// and after. The fields are gathered first; the record's points are then
// read in one go, the line formatted whole and written in one write.
#ifndef RECORD_WRITER_H
#define RECORD_WRITER_H

#include <cstddef>
#include <cstdint>

#include "format/trace_format.h"
#include "point_list_trace.h"

// Where the operation was called from, as the compiler names it, and the
// text of its arguments there, as the preprocessor's # makes it of them all:
// "&list, &point".
struct TracedSite {
    const char* file;
    int line;
    const char* function;
    const char* args;
};

// A list as it stood before a call: its count and cursor, and its live
// references when the list is valid. null for a null reference.
struct ListSnapshot {
    bool null;
    List copy;
};

// Takes the snapshot, reading only what the list says it holds. Can't fail.
ListSnapshot SnapshotList(const List* list);

enum { kMostPointFields = 2 };

// A record being gathered, from BeginRecord to EndRecord: its fields in
// the order of every call's, its points first, then its integer result,
// then the list before and after.
struct GatheredRecord {
    TracedSite site;
    TraceFormatCall call;
    int saved_errno;   // the operation's, given back when the record ends
    const List* list;  // numbered in "list"; null for a call on points
    int32_t point_count;
    TraceFormatField point_fields[kMostPointFields];
    const P* points[kMostPointFields];
    bool has_result;
    int32_t result;
    bool has_states;  // "before" and "after", or "after" alone
    bool has_before;
    const List* before;  // null for a null reference
    const List* after;
    int64_t stdout_place;  // "stdout", taken as the record ends; -1: none
};

// Starts the record of a call on points. Keeps errno for EndRecord.
GatheredRecord BeginRecord(const TracedSite& site, TraceFormatCall call);

// Starts the record of a list operation, whose "list" numbers the list.
GatheredRecord BeginListRecord(const TracedSite& site, TraceFormatCall call, const List* list);

// A member whose value is [x, y], read through the reference, "unreadable"
// when that would fault, or null; at most two, before any other.
void WritePoint(GatheredRecord* record, TraceFormatField field, const P* point);

// "result", an integer, after the points.
void WriteResult(GatheredRecord* record, int32_t value);

// "before" from the snapshot and "after" from the list as it is now, last.
void WriteBeforeAndAfter(GatheredRecord* record, const ListSnapshot* before, const List* after);

// "after" alone, for ListInit, whose list may not have been valid before.
void WriteAfter(GatheredRecord* record, const List* after);

// Writes the end record, {"seq": S, "end": "exit"}, saying how the program
// ends, with the lock of trace_threads.h held and the trace open. Can't
// fail, but for the write, as WriteTraceLine.
void WriteEndRecord(TraceFormatEnd how);

// Writes the record, opening the trace at the first one, so that it is in
// the file before the call returns; then gives errno back. The call after
// the last one within the trace's limits writes the cut record in its
// place and turns tracing off. When the list cannot be numbered, the line
// cannot be formatted or the write fails, it stops tracing and the record
// is dropped or cut short.
void EndRecord(GatheredRecord* record);

#endif
