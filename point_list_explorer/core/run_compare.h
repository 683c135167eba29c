// Two runs of the same input compared, the exercise's and the learner's, by
// what they did to their lists and what they had the library write, not call
// by call, since a learner may walk differently and still be right: each
// list's elements after each of its changes, the lists matched by the order
// of their first change, and the writes in order (run_changes.h).
//
// A list, or the writes, differ at the first change where the two runs'
// differ, or where one of them has no more. The departure is the learner's
// earliest: at its change that differs; where the learner's run lacks a
// change of the exercise's, right after the learner's change that agrees
// with the exercise's change before it, where the learner's run did
// something else instead; past the learner's last change when its run
// stopped there. Every change of the learner's run before the departure
// agrees with one of the exercise's.
#ifndef EXPLORER_RUN_COMPARE_H
#define EXPLORER_RUN_COMPARE_H

#include <cstdint>

#include "phrase.h"
#include "run_changes.h"

struct Departure {
    bool departs = false;  // false: the runs agree, change for change
    int32_t agreed = 0;    // the learner's changes before the departure, which all agree
    int32_t list = 0;      // the list that departs, by first change; 0 for the writes
    int32_t expected =
        0;              // the exercise's change shown at the departure; 0: its run has none there
    int32_t yours = 0;  // the learner's change at the departure; 0: its run has no more
    Phrase difference;  // one sentence naming what differs
};

// Where the learner's run (yours) departs from the exercise's (expected).
// Can't fail.
Departure CompareRuns(const RunChanges& expected, const RunChanges& yours);

// How the comparison opens: how many changes agreed, and where the runs
// depart. Can't fail.
Phrase ComparisonSummary(const Departure& departure, const RunChanges& expected,
                         const RunChanges& yours);

// Both runs stepped on or back together, a change of each at a time: the
// pairs of changes shown side by side, numbered from 1, the departure's at
// departure (0 when the runs agree, whose pairs are their changes one by
// one); a pair's change is 0 where its run has none.
struct ChangePairs {
    int32_t count = 0;
    int32_t departure = 0;
    int32_t expected_behind = 0;  // pair N shows the exercise's change N - expected_behind
    int32_t yours_behind = 0;     // and the learner's change N - yours_behind
    int32_t expected_changes = 0;
    int32_t yours_changes = 0;
};

struct ChangePair {
    int32_t expected = 0;
    int32_t yours = 0;
};

// The pairs of the comparison. Can't fail.
ChangePairs PairsOf(const Departure& departure, const RunChanges& expected,
                    const RunChanges& yours);

// The changes of pair number pair, from 1. Can't fail.
ChangePair PairAt(const ChangePairs& pairs, int32_t pair);

#endif
