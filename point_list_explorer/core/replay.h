// A replay: each record of a traced program's run made a step, as the
// explorer shows its own commands, through the same narration. Each call is
// made again with the library on a copy of the list as the record found it,
// so that the library itself checks the record and writes what it wrote in
// the traced run: ShowP's point lines and a refused LInSert's full-list line.
#ifndef EXPLORER_REPLAY_H
#define EXPLORER_REPLAY_H

#include <cstdint>
#include <string>
#include <vector>

#include "step.h"
#include "trace_record.h"

// What the records before one on its list leave for its step: small, so
// that a replay can keep one for each record of a long trace.
struct ListHistory {
    int32_t latest_seq = 0;            // the seq of the latest record on the list; 0: none
    int32_t walk_ended_at = 0;         // the seq of the LFirst or LNext that first returned 0 since
                                       // the latest ListInit, LFirst or delivering LNext; 0: none
    int32_t not_set_up_told_at = 0;    // the step that said the list was not set up; 0: none
    int32_t unreadable_told_at = 0;    // the step that said why a point cannot be read; 0: none
    bool walk_ended_by_first = false;  // it was an LFirst
    bool set_up = false;               // a ListInit on the list came before
};

// The latest state and history of each list a replay has met, so that it
// can tell when a program changed one between two calls.
struct Replay {
    std::vector<ListState> latest;     // list N's after in its latest record, at N - 1
    std::vector<ListHistory> history;  // list N's, at N - 1
};

// Sets up a replay that has met no list. Can't fail.
void ReplayInit(Replay* replay);

// Makes the step of the trace's next record (read in order, by a
// TraceReader) and notes the list's state after it. write_output: make the
// library write what it wrote in the traced run. step may be null: the
// record is then checked, and the library writes, as for a step, but no
// text of a step is made, for a replay that shows none. On a record that
// the library's own rules contradict it says what is wrong, e.g.
// "LNext: after does not follow from before", and changes nothing.
bool ReplayNext(Replay* replay, const TraceRecord& record, bool write_output, Step* step,
                Phrase* error);

// The step of a record on its own: previous is the after of the record
// before it on the same list (null when there is none), history what the
// records before it on its list left, and lists the number of lists used by
// then. As ReplayNext otherwise.
bool ReplayStep(const TraceRecord& record, const ListState* previous, const ListHistory& history,
                int32_t lists, bool write_output, Step* step, Phrase* error);

#endif
