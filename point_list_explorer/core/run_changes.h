// What a traced run did to its lists and what it made the library write, as
// a comparison of two runs needs it: its changes, in the order of its calls,
// numbered from 1. A change is a call that changed a list (a ListInit, an
// LInSert that stored, an LRemove that removed) or one that made the library
// write (a ShowP, an LInSert refused on a full list); the other calls change
// nothing and are not kept. A list's changes keep what each made of its
// elements, its cursor left out, and the lists are numbered in the order in
// which the run first changed them, whatever the trace numbered them, so that
// the lists of two runs are matched by their first use. Fed the records of a
// trace as its replay reads them; small for each change, so that a run of
// many can be kept.
#ifndef EXPLORER_RUN_CHANGES_H
#define EXPLORER_RUN_CHANGES_H

#include <cstdint>
#include <string>
#include <vector>

#include "observed_call.h"
#include "step.h"
#include "trace_record.h"
#include "trace_replay.h"

enum class ChangeKind : uint8_t {
    Init,     // ListInit
    Insert,   // an LInSert that stored
    Remove,   // an LRemove that removed
    ShowP,    // a ShowP, which wrote the point's line
    FullLine  // an LInSert on a full list, which wrote the full-list line
};

// What a list change made of the list's elements, from what its change
// before left (none, for its first): the one function of the two, so that
// two runs' lists are alike exactly when their steps are.
enum class ElementsStep : uint8_t {
    Emptied,   // no element left
    Appended,  // the elements before, and value after them
    Removed,   // the elements before, but the one in slot
    Replaced   // any other elements: kept in RunChanges::replaced
};

struct ListElementsStep {
    ElementsStep kind = ElementsStep::Emptied;
    int32_t slot = 0;        // Removed: the first slot that differs from before
    PointReference value{};  // Appended
    int32_t replaced = 0;    // Replaced: the elements' place in RunChanges::replaced
};

// A list's elements, its cursor left out; one that is not valid by its
// count alone.
struct ListElements {
    int32_t count = 0;
    bool invalid = false;
    std::vector<PointReference> slots;
};

struct RunChange {
    int32_t seq = 0;   // the record's
    int32_t site = 0;  // where its call was made, in RunChanges::sites
    ChangeKind kind = ChangeKind::Init;
    int32_t list = 0;        // a list change's list, by its first change, from 1; 0 for a write
    int32_t index = 0;       // its place among its list's changes, or among the writes, from 0
    PointReference point{};  // appended, removed or shown
    int32_t slot = 0;        // Remove: where the cursor stood, the slot taken out
};

// A list, as the run changed it.
struct ChangedList {
    int32_t traced = 0;            // the trace's number of it
    std::string name;              // as the call of its first change named it; "" if not known
    std::vector<int32_t> changes;  // the number of each of its changes
    std::vector<ListElementsStep> steps;  // what each of them made of its elements
    ListElements latest;                  // as its latest change left them
};

struct RunChanges {
    std::vector<RunChange> changes;       // change N at N - 1
    std::vector<ChangedList> lists;       // list N, by first change, at N - 1
    std::vector<int32_t> writes;          // the number of each change that wrote
    std::vector<ListElements> replaced;   // the elements of the Replaced steps
    std::vector<int32_t> list_of_traced;  // the trace's list N's number by first change at N - 1;
                                          // 0 before its first change
    int32_t calls = 0;                    // the call records read
    bool cut = false;                     // the trace ended in a cut record
    int32_t cut_calls = 0;                // the cut record's calls
};

// Sets up the changes of a run of no call yet. Can't fail.
void RunChangesInit(RunChanges* run);

// Notes a record of the run, read in order and checked by the replay.
// Can't fail.
void NoteRecord(RunChanges* run, const TraceRecord& record);

// Reads every record the replay has been fed and not yet read, noting each,
// without making steps or having the library write; returns the outcome that
// stopped it: NeedMore, End, or the replay's failure, which it says why.
TraceOutcome NoteRecordsFed(RunChanges* run, TraceReplay* replay);

// List list's elements after its change index, from 0. Can't fail.
ListElements ElementsAfter(const RunChanges& run, int32_t list, int32_t index);

// Whether the two steps make the same elements of the same elements before.
bool SameElementsStep(const RunChanges& first, const ListElementsStep& first_step,
                      const RunChanges& second, const ListElementsStep& second_step);

// Whether two writes wrote the same. Can't fail.
bool SameWrite(const RunChange& first, const RunChange& second);

// Whether the two lists hold the same elements. Can't fail.
bool SameElements(const ListElements& first, const ListElements& second);

#endif
