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

#include "replay_facts.h"
#include "replay_notes.h"
#include "step.h"
#include "trace_record.h"

// The latest state and history of each list a replay has met, so that it
// can tell when a program changed one between two calls; what it watches
// across them; and which notes each list has said in full.
struct Replay {
    std::vector<ListState> latest;     // list N's after in its latest record, at N - 1
    std::vector<ListHistory> history;  // list N's, at N - 1
    std::vector<NotesTold> told;       // list N's, at N - 1
    RunWatch watch;
    RunFacts facts;  // what the run told of the latest record replayed
};

// Sets up a replay that has met no list. Can't fail.
void ReplayInit(Replay* replay);

// Makes the step of the trace's next record (read in order, by a
// TraceReader), and notes the list's state after it and what the run told of
// the record, in replay->facts. write_output: make the
// library write what it wrote in the traced run. step may be null: the
// record is then checked, and the library writes, as for a step, but no
// text of a step is made, for a replay that shows none. On a record that
// the library's own rules contradict it says what is wrong, e.g.
// "LNext: after does not follow from before", and changes nothing.
bool ReplayNext(Replay* replay, const TraceRecord& record, bool write_output, Step* step,
                Phrase* error);

// The step of a record on its own, from what its step needs besides it
// (context: the record before it on its list, what the records before it
// left, the lists used by then and the notes said in full), as ReplayNext
// otherwise makes it.
bool ReplayStep(const TraceRecord& record, const RecordContext& context, bool write_output,
                Step* step, Phrase* error);

#endif
