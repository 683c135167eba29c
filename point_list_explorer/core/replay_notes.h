// The notes of a replayed program's mistakes, said above a step's call: which
// hold for a record, from the record, its list's history and what the run
// told of it (replay_facts.h), and their words. A note that holds on one
// step after another is said in full on the first of them on its list, and
// after that points to that step.
#ifndef EXPLORER_REPLAY_NOTES_H
#define EXPLORER_REPLAY_NOTES_H

#include <array>
#include <cstdint>
#include <vector>

#include "replay_facts.h"
#include "step.h"
#include "trace_record.h"

// The notes said in full once on a list, then pointed to.
enum class NoteKind : uint8_t {
    NotSetUp,         // a list used before any ListInit
    Copy,             // a list that is a copy of another
    ListWritten,      // a list changed between calls by the program itself
    PointWritten,     // a point a list refers to changed between its calls
    FullListLine,     // LInSert's full-list line on a list not valid
    Unreadable,       // points that cannot be read
    NothingToRemove,  // LRemove with the cursor on no element
    PassedOver,       // an LNext after LRemove that a walk's LNext then moves past
    RemovedBefore,    // LRemove again with no LNext between
    RefusedAgain,     // LInSert refused again at the same line of a full list
    StoredTwice,      // a reference stored that a list holds already
    SetPIntoAList,    // a SetP into a point that a list refers to
};
constexpr size_t kNoteKinds = 12;

// The kinds that hold, a bit each.
using NoteSet = uint32_t;

// On each list, the record that said a note of each kind in full; 0: none.
struct NotesTold {
    std::array<int32_t, kNoteKinds> at{};
};

// What a record's step needs besides the record.
struct RecordContext {
    const ListState* previous = nullptr;           // the after of the record before it on its list
    ListHistory history;                           // what the records before it on its list left
    RunFacts facts;                                // what the run told of it
    int32_t lists = 0;                             // the lists used by then
    const std::vector<NotesTold>* told = nullptr;  // list N's at N - 1; null: none told
};

// The kinds of note that hold for the record, of a list or a point
// operation. Can't fail.
NoteSet NotesThatHold(const TraceRecord& record, const RecordContext& context);

// Notes in told, on the list each is said of, the kinds said in full by the
// record: those of notes that no record said before. Can't fail.
void NoteToldInFull(const TraceRecord& record, const RecordContext& context,
                    std::vector<NotesTold>* told);

// Adds to the step the notes to be heard before its call, of a list
// operation: that its list is not set up, or a copy, and how it changed
// since its previous record. Can't fail.
void AddNotesBeforeTheCall(const TraceRecord& record, const RecordContext& context, Step* step);

// Adds the notes of what the call did, after its own: of the points that
// cannot be read, the walk, removals, refusals and references stored
// twice, a repeat, and a SetP into a list's point. Can't fail.
void AddNotesOfTheCall(const TraceRecord& record, const RecordContext& context, Step* step);

#endif
