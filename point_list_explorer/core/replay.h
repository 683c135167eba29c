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

// The latest state of each list a replay has met, so that it can tell when
// a program changed one between two calls.
struct Replay {
    std::vector<ListState> latest;    // list N's after in its latest record, at N - 1
    std::vector<int32_t> latest_seq;  // the seq of that record
};

// Sets up a replay that has met no list. Can't fail.
void ReplayInit(Replay* replay);

// Makes the step of the trace's next record (read in order, by a
// TraceReader) and notes the list's state after it. write_output: make the
// library write what it wrote in the traced run. On a record that the
// library's own rules contradict it says what is wrong, e.g.
// "LNext: after does not follow from before", and changes nothing.
bool ReplayNext(Replay* replay, const TraceRecord& record, bool write_output, Step* step,
                std::string* error);

// The step of a record on its own: previous is the after of the record
// before it on the same list, previous_seq that record's seq (null and 0 when
// there is none), and lists the number of lists used by then. As ReplayNext
// otherwise.
bool ReplayStep(const TraceRecord& record, const ListState* previous, int32_t previous_seq,
                int32_t lists, bool write_output, Step* step, std::string* error);

#endif
