#include "replay_facts.h"

#include <algorithm>

#include "narrate.h"

namespace {

bool IsWalkCall(LibraryCall call)
{
    return call == LibraryCall::LFirst || call == LibraryCall::LNext;
}

// Whether the record's call took an element out of a valid list.
bool RemovedAnElement(const ObservedCall& call)
{
    return call.call == LibraryCall::LRemove && !call.before.invalid &&
           call.after.count < call.before.count;
}

// Whether the record's LInSert found the list valid and full.
bool RefusedOnAFullList(const ObservedCall& call)
{
    return call.call == LibraryCall::LInSert && !call.before.invalid &&
           call.before.count >= LIST_CAPACITY;
}

// The walk's history after the record: where it ended, and the LNext that
// first said so.
void FollowTheWalk(const TraceRecord& record, const ListHistory& before, ListHistory* after)
{
    const ObservedCall& call = record.observed;
    const bool delivered = call.call == LibraryCall::LNext && call.result == 1;
    if (call.call == LibraryCall::ListInit || delivered) {
        after->walk_ended_at = 0;  // a list emptied, or what was appended since delivered
    } else if (call.call == LibraryCall::LFirst) {
        after->walk_ended_at = call.result == 0 ? record.seq : 0;
        after->walk_ended_by_first = true;
    } else if (call.call == LibraryCall::LNext && before.walk_ended_at == 0) {
        after->walk_ended_at = record.seq;
        after->walk_ended_by_first = false;
    } else if (call.call == LibraryCall::LNext && !call.before.invalid &&
               before.walk_ended_told_at == 0) {
        after->walk_ended_told_at = record.seq;  // the first to say that it ended
    }
    if (after->walk_ended_at != before.walk_ended_at) {
        after->walk_ended_told_at = 0;
    }
}

// The list's removals and refusals after the record.
void FollowRemovalsAndRefusals(const TraceRecord& record, const ListHistory& before,
                               ListHistory* after)
{
    const ObservedCall& call = record.observed;
    after->delivered_after_removal_at =
        call.call == LibraryCall::LNext && call.result == 1 ? before.removed_at : 0;
    if (call.call == LibraryCall::LFirst) {
        after->walk_first_line = record.line;
        after->walk_next_line = 0;
    } else if (call.call == LibraryCall::LNext && before.removed_at == 0) {
        after->walk_next_line = record.line;
    }
    if (RemovedAnElement(call)) {
        after->removed_at = record.seq;
    } else if (call.call == LibraryCall::ListInit || IsWalkCall(call.call)) {
        after->removed_at = 0;
    }
    if (RefusedOnAFullList(call) && before.refused_at == 0) {
        after->refused_at = record.seq;
        after->refused_line = record.line;
    } else if (call.after.invalid || call.after.count < LIST_CAPACITY) {
        after->refused_at = 0;
        after->refused_line = 0;
    }
}

// The list, other than except, whose latest state is the state, used most
// recently; 0 when none is.
int32_t ListInTheSameState(const ListState& state, int32_t except,
                           const std::vector<ListState>& latest,
                           const std::vector<ListHistory>& histories)
{
    int32_t found = 0;
    int32_t found_seq = 0;
    for (size_t index = 0; index < latest.size(); index++) {
        const auto list = static_cast<int32_t>(index) + 1;
        if (list != except && !latest[index].invalid && SameState(latest[index], state) &&
            histories[index].latest_seq > found_seq) {
            found = list;
            found_seq = histories[index].latest_seq;
        }
    }
    return found;
}

// The slot of the state that holds the reference, but for `skipped`, or -1.
int32_t SlotOfReference(const ListState& state, int32_t ref, int32_t skipped)
{
    for (int32_t slot = 0; !state.invalid && slot < state.count; slot++) {
        if (slot != skipped && state.refs[slot] == ref) {
            return slot;
        }
    }
    return -1;
}

// Notes in facts the first list, and its slot, that holds the reference:
// the LInSert's own list as the call found it, then the others as they
// stand; for a SetP, but for the slot each list's walk delivered last.
void FindSharedReference(const TraceRecord& record, int32_t ref,
                         const std::vector<ListState>& latest, RunFacts* facts)
{
    const bool inserted = record.observed.call == LibraryCall::LInSert;
    if (inserted) {
        const int32_t slot = SlotOfReference(record.observed.before, ref, -1);
        if (slot >= 0) {
            facts->shared_list = record.list;
            facts->shared_slot = slot;
            return;
        }
    }
    for (size_t index = 0; index < latest.size(); index++) {
        const ListState& state = latest[index];
        const int32_t slot = SlotOfReference(state, ref, inserted ? -1 : state.cursor);
        if (slot >= 0 && static_cast<int32_t>(index) + 1 != (inserted ? record.list : 0)) {
            facts->shared_list = static_cast<int32_t>(index) + 1;
            facts->shared_slot = slot;
            return;
        }
    }
}

// Whether a list still refers to the reference that the record's LRemove
// returned: its own list after the call, or another as it stands.
bool StillReferredTo(const TraceRecord& record, int32_t ref, const std::vector<ListState>& latest)
{
    if (SlotOfReference(record.observed.after, ref, -1) >= 0) {
        return true;
    }
    for (size_t index = 0; index < latest.size(); index++) {
        if (static_cast<int32_t>(index) + 1 != record.list &&
            SlotOfReference(latest[index], ref, -1) >= 0) {
            return true;
        }
    }
    return false;
}

// The LRemove that returned the reference while a list still referred to
// it; 0 when none did.
int32_t RemovedAt(const RunWatch& watch, int32_t ref)
{
    const auto found = watch.removed.find(ref);
    return ref == 0 || found == watch.removed.end() ? 0 : found->second;
}

// The facts of a SetP: a list that still refers to its point, and the
// LRemove that returned its reference.
RunFacts SetPFacts(const RunWatch& watch, const TraceRecord& record,
                   const std::vector<ListState>& latest)
{
    RunFacts facts;
    const PointReference& point = record.observed.point;
    if (point.ref == 0 || point.null) {
        return facts;
    }
    FindSharedReference(record, point.ref, latest, &facts);
    if (facts.shared_list > 0) {
        facts.removed_at = RemovedAt(watch, point.ref);
    }
    return facts;
}

// Whether the list changed with the record: found changed since its
// previous record, or changed by its call.
bool ListChanged(const TraceRecord& record, const ListState* previous)
{
    const ObservedCall& call = record.observed;
    if (call.call == LibraryCall::ListInit) {
        return previous == nullptr || !SameState(*previous, call.after);
    }
    return ChangedBetweenCalls(record, previous) || !SameState(call.before, call.after);
}

// An LFirst or LNext on a valid list: a repeat of one made since the latest
// change, or the first of its kind since.
void WatchWalkCall(RunWatch* watch, const TraceRecord& record, RunFacts* facts)
{
    const auto same_call = [&record](const QuietCall& quiet) {
        return quiet.list == record.list && quiet.call == record.observed.call &&
               quiet.line == record.line && quiet.file == record.file &&
               quiet.result == record.observed.result;
    };
    const auto made = std::find_if(watch->quiet.begin(), watch->quiet.end(), same_call);
    if (made == watch->quiet.end()) {
        watch->quiet.push_back({record.list, record.observed.call, record.file, record.line,
                                record.observed.result, record.seq, 0, 0});
        return;
    }
    made->repeats++;
    if (made->first_repeat_at == 0) {
        made->first_repeat_at = record.seq;
    }
    facts->repeat_of = made->seq;
    facts->repeat = made->repeats;
    facts->first_repeat_at = made->first_repeat_at;
}

}  // namespace

bool ChangedBetweenCalls(const TraceRecord& record, const ListState* previous)
{
    const ListState& before = record.observed.before;
    return previous != nullptr && record.observed.call != LibraryCall::ListInit &&
           !SameState(*previous, before);
}

ListHistory HistoryAfter(const TraceRecord& record, const ListHistory& before,
                         const RunFacts& facts)
{
    ListHistory after = before;
    after.latest_seq = record.seq;
    after.latest_line = record.line;
    if (record.observed.call == LibraryCall::ListInit) {
        after.set_up_at = record.seq;
        after.copy_of = 0;
    } else if (facts.copy_of > 0) {
        after.copy_of = facts.copy_of;
    }
    FollowTheWalk(record, before, &after);
    FollowRemovalsAndRefusals(record, before, &after);
    return after;
}

RunFacts WatchRecord(RunWatch* watch, const TraceRecord& record,
                     const std::vector<ListState>& latest,
                     const std::vector<ListHistory>& histories)
{
    const ObservedCall& call = record.observed;
    if (record.cut || call.call == LibraryCall::ShowP || call.call == LibraryCall::PComp) {
        return {};
    }
    if (call.call == LibraryCall::SetP) {
        return SetPFacts(*watch, record, latest);
    }
    RunFacts facts;
    const auto index = static_cast<size_t>(record.list - 1);
    const bool known = index < latest.size();
    const ListState* const previous = known ? &latest[index] : nullptr;
    const ListHistory history = known ? histories[index] : ListHistory{};
    const bool changed = ListChanged(record, previous);
    if (changed) {
        watch->changed_at = record.seq;
        watch->quiet.clear();
    }
    const bool anew = previous == nullptr || ChangedBetweenCalls(record, previous);
    if (call.call != LibraryCall::ListInit && history.set_up_at == 0 && !call.before.invalid &&
        anew) {
        facts.copy_of = ListInTheSameState(call.before, record.list, latest, histories);
    }
    if (IsWalkCall(call.call) && !call.before.invalid) {
        WatchWalkCall(watch, record, &facts);
    }
    if (call.call == LibraryCall::LInSert && call.point.ref != 0 && !call.before.invalid &&
        call.after.count > call.before.count) {
        FindSharedReference(record, call.point.ref, latest, &facts);
    }
    if (previous != nullptr && ChangedBetweenCalls(record, previous) &&
        !ListItselfChanged(*previous, call.before)) {
        const int32_t slot = FirstChangedPoint(*previous, call.before);
        facts.removed_at = slot < 0 ? 0 : RemovedAt(*watch, call.before.refs[slot]);
    }
    if (RemovedAnElement(call) && call.removed.ref != 0 &&
        StillReferredTo(record, call.removed.ref, latest)) {
        watch->removed[call.removed.ref] = record.seq;
    }
    return facts;
}
