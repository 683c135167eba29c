/*
 * Decides which notes a record's step carries, as a set with one bit for each kind, then words
 * them and appends them to step->notes. NotesThatHold makes that choice for both sides:
 * NoteToldInFull, which keeps the seq of the first step to say each kind on each list, and the two
 * functions that add the text. A replay records the notes as told before it makes the step, so a
 * seq equal to the record's own counts as not yet told. The end of a walk and a repeated call
 * stand outside the set and come straight from the history and the run's facts.
 */
#include "replay_notes.h"

#include "narrate.h"
#include "observed_call.h"

namespace {

// A new kind goes before SetPIntoAList, with kNoteKinds raised by one: NoteToldInFull loops up to
// kNoteKinds, so a kind past it would not be recorded as told.
static_assert(static_cast<size_t>(NoteKind::SetPIntoAList) + 1 == kNoteKinds,
              "kNoteKinds counts the kinds");

// The kind's value is its bit's position: a kind of value 3 gives 1 << 3 = 8. Sets are joined with
// |.
constexpr NoteSet Of(NoteKind kind)
{
    return NoteSet{1} << static_cast<unsigned>(kind);
}

bool Holds(NoteSet notes, NoteKind kind)
{
    return (notes & Of(kind)) != 0;
}

// The list whose told notes a kind of note is counted on: the record's
// own, but for a SetP's, which is the list it wrote into.
int32_t ListToldOn(const TraceRecord& record, const RecordContext& context, NoteKind kind)
{
    // This is 0 for a SetP whose point no list holds, so callers test for a list below 1 before
    // they index with list - 1.
    return kind == NoteKind::SetPIntoAList ? context.facts.shared_list : record.list;
}

// The step that said the note in full, before the record; 0 when none did,
// or the record itself does.
int32_t ToldAt(const TraceRecord& record, const RecordContext& context, NoteKind kind)
{
    const int32_t list = ListToldOn(record, context, kind);
    if (context.told == nullptr || list < 1 || static_cast<size_t>(list) > context.told->size()) {
        return 0;
    }
    const int32_t told_at =
        (*context.told)[static_cast<size_t>(list) - 1].at[static_cast<size_t>(kind)];
    // With a note first told at seq 7, the step of record 7 gets 0 and the step of record 9 gets
    // 7.
    return told_at == record.seq ? 0 : told_at;
}

// Whether the step of the record on a list says that a point cannot be
// read: one of its list's after the call, or one LRemove returned.
bool TellsOfUnreadable(const ObservedCall& call)
{
    const ListState& after = call.after;
    // An invalid list's count need not be the number of its slots in use, so its slots are not
    // read.
    for (int32_t slot = 0; !after.invalid && slot < after.count; slot++) {
        if (after.unreadable_at[slot]) {
            return true;
        }
    }
    // The point that LRemove returned has left the list's state after the call, so it is looked at
    // separately.
    return call.call == LibraryCall::LRemove && call.removed.unreadable;
}

// The notes before a list operation's call.
NoteSet NotesBeforeTheCall(const TraceRecord& record, const RecordContext& context)
{
    const ObservedCall& call = record.observed;
    const ListHistory& history = context.history;
    NoteSet notes = 0;
    const bool copy = context.facts.copy_of > 0 || history.copy_of > 0;
    // A list that no ListInit set up gets one of these two notes, not both. The copy may have been
    // found by this record or by an earlier one on the list.
    if (call.call != LibraryCall::ListInit && history.set_up_at == 0) {
        notes |= Of(copy ? NoteKind::Copy : NoteKind::NotSetUp);
    }
    // ChangedBetweenCalls is false without a previous state, so the pointer is followed only when
    // there is one. For a list just found to be a copy, the copying itself explains the change.
    if (ChangedBetweenCalls(record, context.previous) && context.facts.copy_of == 0) {
        const bool written = ListItselfChanged(*context.previous, call.before);
        notes |= Of(written ? NoteKind::ListWritten : NoteKind::PointWritten);
    }
    if (call.before.invalid && call.call == LibraryCall::LInSert &&
        call.before.count >= LIST_CAPACITY) {
        notes |= Of(NoteKind::FullListLine);
    }
    return notes;
}

// A walk's own LNext, at the line of its LFirst or of an LNext of its
// before, that moved past the element that an LNext of another line, made
// after an LRemove, delivered just before it.
bool PassesOver(const TraceRecord& record, const RecordContext& context)
{
    const ListHistory& history = context.history;
    const bool walks_own =
        record.line == history.walk_first_line || record.line == history.walk_next_line;
    return record.observed.call == LibraryCall::LNext && history.delivered_after_removal_at > 0 &&
           history.latest_line != record.line && walks_own &&
           record.seq == history.latest_seq + 1 && !ChangedBetweenCalls(record, context.previous);
}

// The notes of what a list operation's call on a valid list did.
NoteSet NotesOfTheListCall(const TraceRecord& record, const RecordContext& context)
{
    const ObservedCall& call = record.observed;
    const ListHistory& history = context.history;
    const bool changed = ChangedBetweenCalls(record, context.previous);
    NoteSet notes = 0;
    if (TellsOfUnreadable(call)) {
        notes |= Of(NoteKind::Unreadable);
    }
    if (call.call == LibraryCall::LRemove && call.before.cursor < 0) {
        notes |= Of(NoteKind::NothingToRemove);
    }
    if (PassesOver(record, context)) {
        notes |= Of(NoteKind::PassedOver);
    }
    // The history drops removed_at at a ListInit, LFirst or LNext, so a value above 0 means that
    // no walk call came between the two removals. If the program changed the list in between, the
    // earlier removal no longer explains what this one took.
    if (call.call == LibraryCall::LRemove && call.after.count < call.before.count &&
        history.removed_at > 0 && !changed) {
        notes |= Of(NoteKind::RemovedBefore);
    }
    // The history is the one before this record, so the first refusal does not count as a repeat.
    // A refusal at another line does not either.
    if (call.call == LibraryCall::LInSert && call.before.count >= LIST_CAPACITY &&
        history.refused_at > 0 && history.refused_line == record.line) {
        notes |= Of(NoteKind::RefusedAgain);
    }
    if (call.call == LibraryCall::LInSert && context.facts.shared_list > 0) {
        notes |= Of(NoteKind::StoredTwice);
    }
    return notes;
}

// Gives the list's number only once the run has met more than one list, as MakeStep does for
// step->list. The name is left empty because a step holds the name of its own list alone.
Phrase Label(const RecordContext& context, int32_t list)
{
    return ListLabel(context.lists > 1 ? list : 0, "");
}

// The list's label as the step names it.
Phrase StepLabel(const Step& step)
{
    // MakeStep must have set the step's list and list_name before notes are added.
    return ListLabel(step.list, step.list_name);
}

// The note of a call that the walk says again: its end, told in full by the
// first LNext after it.
void AddWalkEnded(const TraceRecord& record, const RecordContext& context, Step* step)
{
    const ListHistory& history = context.history;
    // This is kept in the history, not in NotesTold, because each new end of a walk clears it,
    // while a NotesTold entry stays once set. With an end at seq 8, an LNext at 9 passes 0 and a
    // later one passes 9.
    const int32_t told_at =
        history.walk_ended_told_at == record.seq ? 0 : history.walk_ended_told_at;
    step->notes.push_back(
        DescribeWalkEnded(history.walk_ended_at, history.walk_ended_by_first, told_at));
}

// The notes of a call on a valid list, but the walk's end.
void AddNotesOfTheListCall(const TraceRecord& record, const RecordContext& context, NoteSet notes,
                           Step* step)
{
    const ObservedCall& call = record.observed;
    const ListHistory& history = context.history;
    const auto told = [&](NoteKind kind) { return ToldAt(record, context, kind); };
    if (Holds(notes, NoteKind::Unreadable)) {
        Phrase unreadable =
            DescribeUnreadable(StepLabel(*step), call.after, told(NoteKind::Unreadable));
        // When the list's own points give no text, the unreadable point is the one LRemove
        // returned.
        step->notes.push_back(
            !SaysNothing(unreadable)
                ? std::move(unreadable)
                : DescribeUnreadableResult(CallName(call.call), told(NoteKind::Unreadable)));
    }
    // The LNext that itself reaches the end still finds walk_ended_at 0 in the history before it,
    // so it gets no such note.
    if (call.call == LibraryCall::LNext && call.result == 0 && history.walk_ended_at > 0) {
        AddWalkEnded(record, context, step);
    }
    if (Holds(notes, NoteKind::NothingToRemove)) {
        step->notes.push_back(
            DescribeNothingToRemove(call.before, told(NoteKind::NothingToRemove)));
    }
    if (Holds(notes, NoteKind::PassedOver)) {
        step->notes.push_back(
            DescribePassedOver(call.before, call.after, history.latest_line, history.latest_seq,
                               history.delivered_after_removal_at, told(NoteKind::PassedOver)));
    }
    if (Holds(notes, NoteKind::RemovedBefore)) {
        step->notes.push_back(DescribeRemovedBefore(
            ReferenceWords(call.removed), history.removed_at, told(NoteKind::RemovedBefore)));
    }
    if (Holds(notes, NoteKind::RefusedAgain)) {
        step->notes.push_back(
            DescribeRefusedAgain(history.refused_at, told(NoteKind::RefusedAgain)));
    }
    if (Holds(notes, NoteKind::StoredTwice)) {
        const bool same_list = context.facts.shared_list == record.list;
        step->notes.push_back(DescribeStoredTwice(
            context.facts.shared_slot,
            same_list ? StepLabel(*step) : Label(context, context.facts.shared_list), same_list,
            told(NoteKind::StoredTwice)));
    }
}

}  // namespace

// The result must depend on the record and context alone, so that a step made again by ReplayStep
// gets the same notes.
NoteSet NotesThatHold(const TraceRecord& record, const RecordContext& context)
{
    const ObservedCall& call = record.observed;
    // The first repeat, numbered 1, still gets its notes; from the second on there are none.
    if (record.cut || context.facts.repeat > 1) {
        return 0;  // a repeat's step points to the first, which said it all
    }
    if (!IsListCall(call.call)) {
        return call.call == LibraryCall::SetP && context.facts.shared_list > 0
                   ? Of(NoteKind::SetPIntoAList)
                   : 0;
    }
    NoteSet notes = NotesBeforeTheCall(record, context);
    // ListInit and calls on an invalid list keep just the notes from before the call, since the
    // others rely on the count and cursor found.
    if (call.call != LibraryCall::ListInit && !call.before.invalid) {
        notes |= NotesOfTheListCall(record, context);
    }
    return notes;
}

// The entry for the record's list must exist by now: a list beyond the end of told is skipped
// without a word, which is why ReplayNext resizes first.
void NoteToldInFull(const TraceRecord& record, const RecordContext& context,
                    std::vector<NotesTold>* told)
{
    const NoteSet notes = NotesThatHold(record, context);
    for (size_t kind = 0; kind < kNoteKinds; kind++) {
        const auto note = static_cast<NoteKind>(kind);
        const int32_t list = ListToldOn(record, context, note);
        if (!Holds(notes, note) || list < 1 || static_cast<size_t>(list) > told->size()) {
            continue;
        }
        int32_t& told_at = (*told)[static_cast<size_t>(list) - 1].at[kind];
        // Only the first seq is kept, so later steps refer back to the step with the full text.
        if (told_at == 0) {
            told_at = record.seq;
        }
    }
}

void AddNotesBeforeTheCall(const TraceRecord& record, const RecordContext& context, Step* step)
{
    const NoteSet notes = NotesThatHold(record, context);
    const ObservedCall& call = record.observed;
    const auto told = [&](NoteKind kind) { return ToldAt(record, context, kind); };
    const Phrase label = StepLabel(*step);
    if (Holds(notes, NoteKind::NotSetUp)) {
        step->notes.push_back(DescribeNotSetUp(label, call.before, told(NoteKind::NotSetUp)));
    }
    if (Holds(notes, NoteKind::Copy)) {
        // A copy found by this very record takes precedence over an earlier one, as it does in
        // HistoryAfter.
        const int32_t original =
            context.facts.copy_of > 0 ? context.facts.copy_of : context.history.copy_of;
        step->notes.push_back(DescribeCopy(label, original, told(NoteKind::Copy)));
    }
    const bool written = Holds(notes, NoteKind::ListWritten);
    // At most one of the two kinds holds, and either means that context.previous is not null.
    if (written || Holds(notes, NoteKind::PointWritten)) {
        step->notes.push_back(
            DescribeChange(*context.previous, call.before, context.history.latest_seq, label,
                           told(written ? NoteKind::ListWritten : NoteKind::PointWritten),
                           context.facts.removed_at));
    }
    if (Holds(notes, NoteKind::FullListLine)) {
        step->notes.push_back(DescribeFullListLine(call.before, context.history.set_up_at > 0,
                                                   told(NoteKind::FullListLine)));
    }
}

void AddNotesOfTheCall(const TraceRecord& record, const RecordContext& context, Step* step)
{
    const ObservedCall& call = record.observed;
    const RunFacts& facts = context.facts;
    const NoteSet notes = NotesThatHold(record, context);
    if (Holds(notes, NoteKind::SetPIntoAList)) {
        step->notes.push_back(DescribeSetPIntoAList(
            facts.shared_slot, Label(context, facts.shared_list), call.point.value,
            facts.removed_at, ToldAt(record, context, NoteKind::SetPIntoAList)));
    }
    // The set is already empty of these notes in the excluded cases, but the walk's end is not
    // part of the set: without this test, second and later repeats of an LNext would tell it
    // again.
    if (IsListCall(call.call) && call.call != LibraryCall::ListInit && !call.before.invalid &&
        facts.repeat <= 1) {
        AddNotesOfTheListCall(record, context, notes, step);
    }
    if (facts.repeat > 0) {
        step->notes.push_back(DescribeRepeat(CallName(call.call), record.line, facts.repeat_of,
                                             facts.repeat, facts.first_repeat_at));
    }
}
