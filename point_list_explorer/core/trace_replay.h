// A trace's replay, as both front ends drive it: the trace's bytes go in as
// the front end comes by them, in pieces of any size, and the steps come out
// one record at a time, or the first thing wrong, as "line N: <what is
// wrong>", after the steps of the records before it. A step made before can
// be made again from the bytes of its record's line and of the line of the
// record before it on its list, which the front end reads back from where it
// keeps the trace: the core does no I/O. The last step says how the program
// ended: by its end record, or, in a trace of version 4 that has none and
// no cut record, that the trace ends there; a front end that ran the
// program says how it saw it end, which the last step then says, after the
// cut record too.
#ifndef EXPLORER_TRACE_REPLAY_H
#define EXPLORER_TRACE_REPLAY_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "program_end.h"
#include "replay.h"
#include "step.h"
#include "trace_reader.h"
#include "trace_record.h"

// Where a record replayed before lies in the trace, and what its step needs
// besides its own line: small, so that a replay can keep one for each
// record of a long trace.
struct RecordPlace {
    int64_t offset = 0;        // of its line's first byte in the trace; -1 for the last step that
                               // no record made
    int32_t size = 0;          // of its line, its newline included
    int32_t lists_before = 0;  // lists used by the records before it
    ListHistory list;          // what the records before it on its list left; latest_seq 0: none
    RunFacts facts;            // what the run told of it
};

// How a front end reads back the bytes of the trace that it fed before:
// read puts size bytes from offset into bytes, or returns false when it
// cannot.
struct TraceBytes {
    bool (*read)(void* context, int64_t offset, int32_t size, std::string* bytes);
    void* context;
};

struct TraceReplay {
    TraceReader reader;
    LibraryPort port;                             // what the library writes comes through
    std::string output;                           // what it wrote for the latest record
    Replay lists;                                 // the latest state of each list
    TraceRecord record;                           // the latest record read
    bool keep_places = false;                     // for steps made again
    std::vector<RecordPlace> places;              // record seq's at seq - 1, when kept
    ProgramEnd program_end;                       // as the front end saw it, if it ran it
    LastCall last_call;                           // the latest call record's
    bool end_told = false;                        // the step that says how the program ended
    TraceOutcome failure = TraceOutcome::Record;  // BadRecord or NotATrace once met
    Phrase error;                                 // "line N: what is wrong", after a failure
};

// Sets up the replay of a trace from its first byte, forgetting any before;
// with keep_places it keeps the place of each record it replays; what the
// library writes comes through the port. Can't fail.
void TraceReplayInit(TraceReplay* replay, bool keep_places, const LibraryPort& port);

// Adds the trace's next bytes; after a failure it takes none. Can't fail.
void TraceReplayFeed(TraceReplay* replay, std::string_view bytes);

// Says that no bytes follow. Can't fail.
void TraceReplayEndInput(TraceReplay* replay);

// Sets how the front end saw the program end, before the replay reaches
// the end. Can't fail.
void TraceReplaySetProgramEnd(TraceReplay* replay, const ProgramEnd& end);

// Makes the step of the trace's next record from what was fed, as
// ReplayNext does (write_output: make the library write what it wrote in the
// traced run, which replay->output and the step's output hold when the port
// catches it; step null: make no step), and returns Record; or NeedMore, or
// End. At the end of a trace that holds no end record, the step that says
// how the program ended, or that the trace ends there, comes first, as a
// Record, where the trace is of version 4 and not cut, or the front end set
// how the program ended. A line that is not a
// good record, or a record that the library's rules contradict, is a
// BadRecord, and a file that is not a trace is NotATrace, with replay->error
// saying what is wrong; after a failure it returns the same failure again.
TraceOutcome TraceReplayNext(TraceReplay* replay, bool write_output, Step* step);

// The records whose lines TraceReplayStepAgain reads back to make the step
// of record seq again: seq, then the record before it on its list when there
// is one, each as its seq in records; returns how many, 0 for a seq whose
// place is not kept. A front end that reads the trace back asynchronously
// reads their lines (replay->places) first. Can't fail.
int32_t TraceReplayStepRecords(const TraceReplay* replay, int32_t seq, int32_t records[2]);

// Reads record seq, replayed before with its place kept, again, from the
// bytes of its line read back through bytes. Returns false, with record
// partly read, for a seq whose place is not kept or a line that cannot be
// read back or is no longer the record it was.
bool TraceReplayRecordAgain(const TraceReplay* replay, int32_t seq, const TraceBytes* bytes,
                            TraceRecord* record);

// Makes the step of record seq, replayed before with its place kept, again,
// as it was made then, the library writing what it wrote, which the step's
// output holds when the port catches it: from the line of
// the record and that of the record before it on its list, read back through
// bytes. Returns false, with step partly made, for a seq whose place is not
// kept or a line that cannot be read back or is no longer the record it was.
bool TraceReplayStepAgain(const TraceReplay* replay, int32_t seq, const TraceBytes* bytes,
                          Step* step);

#endif
