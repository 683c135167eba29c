// Reads a trace, a program's calls of the list library as JSON Lines: a
// header line, then one record per call. Its bytes go in as they come, in
// pieces of any size; the records come out one at a time, each checked in
// full, or the first thing wrong, as "line N: <what is wrong>". The reader
// holds only what was fed and not yet read, and a line is at most 1 MiB.
#ifndef EXPLORER_TRACE_READER_H
#define EXPLORER_TRACE_READER_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "trace_format.h"
#include "trace_record.h"

// The format's limits, which the tracer keeps to: a line's bytes, its
// newline not counted, and the lists a trace may use, as a replay keeps
// the latest state of each.
constexpr size_t kMaxTraceLineBytes = TRACE_FORMAT_MOST_LINE_BYTES;
constexpr int32_t kMaxTracedLists = TRACE_FORMAT_MOST_LISTS;

enum class TraceOutcome : uint8_t {
    Record,     // the next record
    NeedMore,   // feed more bytes, or end the input
    End,        // the trace ended after a whole record
    BadRecord,  // a line that is not a good record, after the records before it
    NotATrace   // the first line is not a trace's header, or there is none
};

struct TraceReader {
    std::string pending;   // bytes fed and not yet read
    size_t next_line = 0;  // where the next line starts in pending
    size_t scanned = 0;    // bytes from next_line on known to hold no newline
    bool input_ended = false;
    int64_t offset = 0;                           // of pending's first byte in the trace
    int64_t line_offset = 0;                      // of the latest line read
    int64_t line_number = 0;                      // of the latest line read; the header is line 1
    int32_t records = 0;                          // records read
    int32_t lists = 0;                            // the highest list number used so far
    int32_t version = 0;                          // the format's, from the header
    bool cut_read = false;                        // the cut record, which ends the trace, was read
    bool end_read = false;                        // the end record, which ends it too, was read
    TraceOutcome failure = TraceOutcome::Record;  // BadRecord or NotATrace once met
    Phrase error;                                 // "line N: what is wrong", after a failure
};

// Sets up a reader for a trace from its first byte. Can't fail.
void TraceReaderInit(TraceReader* reader);

// Sets up a reader to read on from a record read before: the bytes fed next
// start at offset, the line of record seq, which followed seq - 1 records and
// a header of the format's version and came when lists lists had been used.
// Can't fail.
void TraceReaderResume(TraceReader* reader, int64_t offset, int32_t seq, int32_t lists,
                       int32_t version);

// Adds the next bytes of the trace. Can't fail.
void TraceFeed(TraceReader* reader, std::string_view bytes);

// Says that no bytes follow. Can't fail.
void TraceEndInput(TraceReader* reader);

// Reads the next record from what was fed; after a failure it returns the
// same failure again. The record's line starts at reader->line_offset.
TraceOutcome TraceNext(TraceReader* reader, TraceRecord* record);

// "line N: what", N the number of the latest line read, as the reader's own
// errors say it. Can't fail.
Phrase TraceLineError(const TraceReader* reader, Phrase what);

#endif
