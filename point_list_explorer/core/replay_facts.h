// What the records before one tell of it, for its step to say: what the
// records on its own list left (ListHistory), and what only the whole run
// can tell (RunFacts): a list that is a copy of another, a call that repeats
// one before it with no list changed since, a reference that another slot
// holds too, or that LRemove returned before. Both are found as the records
// are read in order, and kept with each record's place, small, so that its
// step is made again alike from its line alone.
#ifndef EXPLORER_REPLAY_FACTS_H
#define EXPLORER_REPLAY_FACTS_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "step.h"
#include "trace_record.h"

// What the records before one on its list leave for its step.
struct ListHistory {
    int32_t latest_seq = 0;   // the seq of the latest record on the list; 0: none
    int32_t latest_line = 0;  // the line of that record
    int32_t set_up_at = 0;    // the seq of the latest ListInit on the list; 0: none
    int32_t copy_of = 0;      // the list it was found a copy of, not set up since; 0: none
    // The seq of the LFirst or LNext that first returned 0 since the latest
    // ListInit, LFirst or delivering LNext (0: none), whether it was an
    // LFirst, and the LNext after it that first said so (0: none yet).
    int32_t walk_ended_at = 0;
    bool walk_ended_by_first = false;
    int32_t walk_ended_told_at = 0;
    // The seq of the latest LRemove that took an element out, with no
    // ListInit, LFirst or LNext on the list since; 0: none.
    int32_t removed_at = 0;
    // When the latest record on the list is an LNext that delivered an
    // element after that LRemove: the LRemove's seq; else 0.
    int32_t delivered_after_removal_at = 0;
    // The walk's own lines: that of the latest LFirst, and that of the
    // latest LNext since that came after no removal; 0: none.
    int32_t walk_first_line = 0;
    int32_t walk_next_line = 0;
    // The first LInSert refused since the list became full, and its line;
    // 0: none.
    int32_t refused_at = 0;
    int32_t refused_line = 0;
};

// What only the run so far tells of a record; 0 where it tells nothing.
struct RunFacts {
    // A list that no ListInit set up, whose state, where its latest record
    // did not leave it, is list copy_of's latest.
    int32_t copy_of = 0;
    // An LFirst or LNext that makes again the call of seq repeat_of (the
    // same call at the same line on the same list), with no list changed
    // since: its repeat's number, 1 for the first, and the seq of the first.
    int32_t repeat_of = 0;
    int32_t repeat = 0;
    int32_t first_repeat_at = 0;
    // The point of an LInSert, or of a SetP, whose reference slot
    // shared_slot of list shared_list holds (the LInSert's own list before
    // it, or another), but for the slot that a walk delivered last.
    int32_t shared_list = 0;
    int32_t shared_slot = 0;
    // The LRemove that returned that reference of a SetP's point, or that
    // of the slot whose point changed first between a list's calls.
    int32_t removed_at = 0;
};

// An LFirst or LNext made since the latest change of any list, which a
// repeat of it makes again, with the same result.
struct QuietCall {
    int32_t list;
    LibraryCall call;
    std::string file;
    int32_t line;
    int32_t result;
    int32_t seq;              // its first
    int32_t repeats;          // made again since
    int32_t first_repeat_at;  // the seq of the first repeat; 0: none yet
};

// What a replay watches across its lists, in the order of the records.
struct RunWatch {
    int32_t changed_at = 0;        // the latest record that found or left a list changed
    std::vector<QuietCall> quiet;  // the LFirst and LNext calls since
    // A reference's identity: the latest LRemove that returned it while a
    // list still referred to it.
    std::map<int32_t, int32_t> removed;
};

// The history of the record's list after it, from the history before it
// and what the run told of it. Can't fail.
ListHistory HistoryAfter(const TraceRecord& record, const ListHistory& before,
                         const RunFacts& facts);

// Whether the list's state before the record differs from the one its
// previous record left (null: none). Can't fail.
bool ChangedBetweenCalls(const TraceRecord& record, const ListState* previous);

// The facts of the next record, read in order, from the latest state and
// history of each list met before it (list N's at N - 1), and what it adds
// to the watch. Can't fail.
RunFacts WatchRecord(RunWatch* watch, const TraceRecord& record,
                     const std::vector<ListState>& latest,
                     const std::vector<ListHistory>& histories);

#endif
