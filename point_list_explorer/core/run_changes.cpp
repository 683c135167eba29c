/*
 * Turns a run's records into a log of changes that two runs can be compared by. Each call record
 * goes through NoteRecord, which drops it if it changed nothing and otherwise files its number
 * among the writes or under its list, then appends the change itself. A list change is kept as a
 * step from the elements its previous change left, so records must come in order, and
 * ElementsAfter rebuilds a list by applying its steps again from the first. The comparing
 * functions at the end look up each step in its own run.
 */
#include "run_changes.h"

#include <algorithm>

#include "call_text.h"

namespace {

// An invalid state keeps its count but gets no slots, so slots may be indexed up to count only
// after invalid is tested.
ListElements ElementsOf(const ListState& state)
{
    ListElements elements{state.count, state.invalid, {}};
    if (!state.invalid) {
        for (int32_t slot = 0; slot < state.count; slot++) {
            elements.slots.push_back(SlotReference(state, slot));
        }
    }
    return elements;
}

// Whether each slot of first from `from` on refers as the slot `shift`
// places later in second does; second holds that many.
bool SameSlots(const ListElements& first, const ListElements& second, int32_t from, int32_t shift)
{
    for (auto slot = static_cast<size_t>(from); slot < first.slots.size(); slot++) {
        if (!SameReference(first.slots[slot], second.slots[slot + static_cast<size_t>(shift)])) {
            return false;
        }
    }
    return true;
}

// What after makes of before: the first of Emptied, Appended and Removed
// that it is, else Replaced, with after's elements kept.
ListElementsStep StepBetween(const ListElements* before, const ListElements& after, RunChanges* run)
{
    // Tested before Removed, so taking out a list's only element makes the same step as a
    // ListInit.
    if (!after.invalid && after.count == 0) {
        return {ElementsStep::Emptied, 0, {}, 0};
    }
    const bool both_valid = before != nullptr && !before->invalid && !after.invalid;
    // The count is compared first: it ensures that after has a slot for each one SameSlots reads.
    if (both_valid && after.count == before->count + 1 && SameSlots(*before, after, 0, 0)) {
        return {ElementsStep::Appended, 0, after.slots.back(), 0};
    }
    if (both_valid && after.count + 1 == before->count) {
        int32_t slot = 0;
        // Among equal neighbours the slot found is the last of them, whichever was taken out: A A
        // B becoming A B matches at 0, differs at 1, and gives Removed with slot 1. When the last
        // slot went, the loop ends at after.count and SameSlots has nothing left to check.
        while (slot < after.count && SameReference(after.slots[static_cast<size_t>(slot)],
                                                   before->slots[static_cast<size_t>(slot)])) {
            slot++;
        }
        if (SameSlots(after, *before, slot, 1)) {
            return {ElementsStep::Removed, slot, {}, 0};
        }
    }
    run->replaced.push_back(after);
    return {ElementsStep::Replaced, 0, {}, static_cast<int32_t>(run->replaced.size()) - 1};
}

// The change the record made: its kind, or false when it changed nothing.
bool KindOfChange(const TraceRecord& record, ChangeKind* kind)
{
    const ObservedCall& call = record.observed;
    switch (call.call) {
    case LibraryCall::ListInit:
        *kind = ChangeKind::Init;
        return true;
    case LibraryCall::LInSert:
        *kind = call.after.count == call.before.count ? ChangeKind::FullLine : ChangeKind::Insert;
        return true;
    case LibraryCall::LRemove:
        *kind = ChangeKind::Remove;
        // An LRemove that leaves the count as it was took nothing out, so it is no change.
        return call.after.count != call.before.count;
    case LibraryCall::ShowP:
        *kind = ChangeKind::ShowP;
        return !call.point.null;  // the replay has the library write nothing of a null one
    default:
        return false;
    }
}

// The list the record changed, numbered by first change; a list changed
// for the first time is added.
ChangedList* ListChanged(RunChanges* run, const TraceRecord& record, int32_t* number)
{
    const auto traced = static_cast<size_t>(record.list);
    // Zeros fill the gap when lists are first changed out of order: if the trace's list 3 changes
    // first, the table grows to 0 0 0 and its last entry becomes 1. The traced number must be at
    // least 1.
    if (run->list_of_traced.size() < traced) {
        run->list_of_traced.resize(traced, 0);
    }
    int32_t& known = run->list_of_traced[traced - 1];
    if (known == 0) {
        const ObservedCall& call = record.observed;
        run->lists.push_back(
            {record.list, call.arg_count > 0 ? PointedTo(call.args[0]) : "", {}, {}, {}});
        known = static_cast<int32_t>(run->lists.size());
    }
    *number = known;
    // Points into run->lists, so it holds only until another list is added.
    return &run->lists[static_cast<size_t>(known) - 1];
}

void NoteListChange(RunChanges* run, const TraceRecord& record, RunChange* change)
{
    ChangedList* const list = ListChanged(run, record, &change->list);
    const ListElements after = ElementsOf(record.observed.after);
    change->index = static_cast<int32_t>(list->steps.size());
    // The step must be worked out before latest is overwritten below. Comparing with latest, not
    // with the record's own before, means that elements altered between calls show up in this
    // step, usually as Replaced.
    list->steps.push_back(StepBetween(list->steps.empty() ? nullptr : &list->latest, after, run));
    // The number this change will have once NoteRecord appends it; nothing may be added to changes
    // in between.
    list->changes.push_back(static_cast<int32_t>(run->changes.size()) + 1);
    list->latest = after;
    if (change->kind == ChangeKind::Insert) {
        change->point = record.observed.point;
    } else if (change->kind == ChangeKind::Remove) {
        change->point = record.observed.removed;
        change->slot = record.observed.before.cursor;
    }
}

}  // namespace

void RunChangesInit(RunChanges* run)
{
    *run = RunChanges{};
}

void NoteRecord(RunChanges* run, const TraceRecord& record)
{
    // A cut record is not a call, so it leaves calls and the changes untouched.
    if (record.cut) {
        run->cut = true;
        run->cut_calls = record.cut_calls;
        return;
    }
    run->calls++;
    RunChange change;
    if (!KindOfChange(record, &change.kind)) {
        return;
    }
    change.seq = record.seq;
    if (change.kind == ChangeKind::ShowP || change.kind == ChangeKind::FullLine) {
        change.index = static_cast<int32_t>(run->writes.size());
        change.point = change.kind == ChangeKind::ShowP ? record.observed.point : PointReference{};
        run->writes.push_back(static_cast<int32_t>(run->changes.size()) + 1);
    } else {
        NoteListChange(run, record, &change);
    }
    run->changes.push_back(change);
}

TraceOutcome NoteRecordsFed(RunChanges* run, TraceReplay* replay)
{
    for (;;) {
        const TraceOutcome outcome = TraceReplayNext(replay, false, nullptr);
        // On NeedMore the run keeps what it has noted, and a later call goes on from there.
        if (outcome != TraceOutcome::Record) {
            return outcome;
        }
        NoteRecord(run, replay->record);
    }
}

ListElements ElementsAfter(const RunChanges& run, int32_t list, int32_t index)
{
    const ChangedList& changed = run.lists[static_cast<size_t>(list) - 1];
    ListElements elements;
    // Appended and Removed follow only valid elements, since StepBetween makes them from nothing
    // else. Emptied, Appended A, Appended B, Removed slot 0 gives just B at index 3.
    for (int32_t at = 0; at <= index; at++) {
        const ListElementsStep& step = changed.steps[static_cast<size_t>(at)];
        switch (step.kind) {
        case ElementsStep::Emptied:
            elements = ListElements{};
            break;
        case ElementsStep::Appended:
            elements.slots.push_back(step.value);
            elements.count++;
            break;
        case ElementsStep::Removed:
            elements.slots.erase(elements.slots.begin() + step.slot);
            elements.count--;
            break;
        case ElementsStep::Replaced:
            elements = run.replaced[static_cast<size_t>(step.replaced)];
            break;
        }
    }
    return elements;
}

bool SameElements(const ListElements& first, const ListElements& second)
{
    // The sizes are checked before SameSlots, which indexes second by first's length. Two invalid
    // lists have no slots and so match by count.
    return first.count == second.count && first.invalid == second.invalid &&
           first.slots.size() == second.slots.size() && SameSlots(first, second, 0, 0);
}

bool SameElementsStep(const RunChanges& first, const ListElementsStep& first_step,
                      const RunChanges& second, const ListElementsStep& second_step)
{
    if (first_step.kind != second_step.kind) {
        return false;
    }
    switch (first_step.kind) {
    case ElementsStep::Emptied:
        return true;
    case ElementsStep::Appended:
        return SameReference(first_step.value, second_step.value);
    case ElementsStep::Removed:
        return first_step.slot == second_step.slot;
    case ElementsStep::Replaced:
        // The places in replaced depend on each run's own history, so the elements are compared,
        // not the indices.
        return SameElements(first.replaced[static_cast<size_t>(first_step.replaced)],
                            second.replaced[static_cast<size_t>(second_step.replaced)]);
    }
    return false;
}

bool SameWrite(const RunChange& first, const RunChange& second)
{
    // A FullLine carries no point, so two of them are the same write.
    return first.kind == second.kind &&
           (first.kind != ChangeKind::ShowP || SameReference(first.point, second.point));
}
