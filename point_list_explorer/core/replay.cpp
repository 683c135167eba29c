#include "replay.h"

#include <algorithm>
#include <cstring>

#include "call_step.h"
#include "call_text.h"
#include "narrate.h"
#include "trace_reader.h"

namespace {

// Whether two states are the same list. A state read from a trace, or
// captured from a list, holds {0, 0} where its reference is null or its
// point could not be read, so that the slots compare as bytes: the replay
// compares two states at each step.
bool SameState(const ListState& first, const ListState& second)
{
    if (first.invalid != second.invalid || first.count != second.count ||
        first.cursor != second.cursor) {
        return false;
    }
    if (first.invalid) {
        return true;
    }
    const auto slots = static_cast<size_t>(first.count);
    return std::memcmp(first.points, second.points, slots * sizeof(P)) == 0 &&
           std::memcmp(first.null_at, second.null_at, slots) == 0 &&
           std::memcmp(first.unreadable_at, second.unreadable_at, slots) == 0;
}

// The list as a record found it, rebuilt from its state: the references
// point into points, or are null where the state's are; the point LInSert
// appends is the last of points. Whether each point could be read goes with
// it, so that the state the library leaves can say so again.
struct ListCopy {
    List list;
    P points[LIST_CAPACITY + 1];
    bool unreadable[LIST_CAPACITY + 1];
};

constexpr int32_t kAppendedPoint = LIST_CAPACITY;

void Rebuild(const ListState& state, const PointReference& appended, ListCopy* copy)
{
    copy->list.count = state.count;
    copy->list.cursor = state.cursor;
    for (int32_t slot = 0; slot < state.count; slot++) {
        copy->points[slot] = state.points[slot];
        copy->unreadable[slot] = state.unreadable_at[slot];
        copy->list.items[slot] = state.null_at[slot] ? nullptr : &copy->points[slot];
    }
    copy->points[kAppendedPoint] = appended.value;
    copy->unreadable[kAppendedPoint] = appended.unreadable;
}

// Whether the reference, into the copy's points, is to one that could not
// be read.
bool Unreadable(const ListCopy& copy, const P* reference)
{
    return copy.unreadable[reference - copy.points];
}

ListState CaptureCopy(const ListCopy& copy)
{
    ListState state = CaptureState(&copy.list);
    for (int32_t slot = 0; slot < state.count; slot++) {
        const P* const reference = copy.list.items[slot];
        if (reference != nullptr && Unreadable(copy, reference)) {
            state.unreadable_at[slot] = true;
            state.points[slot] = P{};
        }
    }
    return state;
}

// What the library made of the call on the list as the record found it. The
// reference is copied out while the list it points into still exists.
struct Made {
    ListState after;
    int32_t result;
    PointReference reference;  // delivered or removed; null when none, or a null one
};

Made MakeCall(const TraceRecord& record, bool write_output)
{
    ListCopy copy{};
    Rebuild(record.observed.before, record.observed.point, &copy);
    List* const list = &copy.list;
    Made made{{}, 0, {{}, true, false}};
    P* delivered = nullptr;
    switch (record.observed.call) {
    case LibraryCall::LInSert:
        // On a full list the library only writes its line.
        if (write_output || list->count < LIST_CAPACITY) {
            LInSert(list, record.observed.point.null ? nullptr : &copy.points[kAppendedPoint]);
        }
        break;
    case LibraryCall::LCount:
        made.result = LCount(list);
        break;
    case LibraryCall::LFirst:
        made.result = LFirst(list, &delivered);
        break;
    case LibraryCall::LNext:
        made.result = LNext(list, &delivered);
        break;
    default:
        delivered = LRemove(list);
        break;
    }
    made.after = CaptureCopy(copy);
    if (delivered != nullptr) {
        const bool unreadable = Unreadable(copy, delivered);
        made.reference = {unreadable ? P{} : *delivered, false, unreadable};
    }
    return made;
}

// Checks the record against what the library made of its call; says what
// does not follow.
bool CheckMade(const TraceRecord& record, const Made& made, Phrase* error)
{
    const std::string name(CallName(record.observed.call));
    const bool delivers =
        record.observed.call == LibraryCall::LFirst || record.observed.call == LibraryCall::LNext;
    const char* wrong = nullptr;  // the message of what does not follow
    const bool returns_count = record.observed.call != LibraryCall::LInSert &&
                               record.observed.call != LibraryCall::LRemove;
    if (record.observed.call == LibraryCall::LRemove
            ? !SameReference(made.reference, record.observed.removed)
            : returns_count && made.result != record.observed.result) {
        wrong = N_("%1$s: result does not follow from before");
    } else if (delivers && made.result == 1 &&
               !SameReference(made.reference, record.observed.point)) {
        wrong = N_("%1$s: point does not follow from before");
    } else if (!SameState(made.after, record.observed.after)) {
        wrong = N_("%1$s: after does not follow from before");
    }
    if (wrong != nullptr) {
        *error = Words(wrong, {name});
        return false;
    }
    return true;
}

// The call with its arguments' texts: as the program wrote them, from
// version 2 of the format, or, in a record of version 1, as the explorer
// names them, written into named.
const ObservedCall& NamedCall(const TraceRecord& record, ObservedCall* named)
{
    const ObservedCall& call = record.observed;
    if (call.arg_count > 0) {
        return call;
    }
    *named = call;
    std::array<std::string, kMostCallArguments>& args = named->args;
    const bool null_point = call.point.null;
    switch (call.call) {
    case LibraryCall::SetP:
        args = {std::string(null_point ? kNullArgument : kPointArgument),
                null_point ? "x" : std::to_string(call.point.value.x),
                null_point ? "y" : std::to_string(call.point.value.y)};
        break;
    case LibraryCall::ShowP:
        args[0] = null_point ? kNullArgument : kPointArgument;
        break;
    case LibraryCall::PComp:
        args = {"first", "second", ""};
        break;
    case LibraryCall::LInSert:
        args = {std::string(kListArgument),
                std::string(null_point ? kNullArgument : kPointArgument), ""};
        break;
    default:
        args = {std::string(kListArgument), std::string(kReceiverArgument), ""};
        break;
    }
    return *named;
}

// Whether the step of the record on a list says that a point cannot be
// read: one of its list's after the call, or one LRemove returned.
bool TellsOfUnreadable(const TraceRecord& record)
{
    if (record.observed.before.invalid) {
        return false;  // nothing is said of a call on a list that is not valid
    }
    const ListState& after = record.observed.after;
    for (int32_t slot = 0; !after.invalid && slot < after.count; slot++) {
        if (after.unreadable_at[slot]) {
            return true;
        }
    }
    return record.observed.call == LibraryCall::LRemove && record.observed.removed.unreadable;
}

// What a learner must hear of a call on a valid list, after the call.
void AddNotesOfTheCall(const TraceRecord& record, const ListHistory& history, Step* step)
{
    if (TellsOfUnreadable(record)) {
        Phrase unreadable = DescribeUnreadable(ListLabel(step->list, step->list_name),
                                               record.observed.after, history.unreadable_told_at);
        step->notes.push_back(!SaysNothing(unreadable)
                                  ? std::move(unreadable)
                                  : DescribeUnreadableResult(CallName(record.observed.call)));
    }
    if (record.observed.call == LibraryCall::LNext && record.observed.result == 0 &&
        history.walk_ended_at > 0) {
        step->notes.push_back(
            DescribeWalkEnded(history.walk_ended_at, history.walk_ended_by_first));
    }
    if (record.observed.call == LibraryCall::LRemove && record.observed.before.cursor < 0) {
        step->notes.push_back(DescribeNothingToRemove(record.observed.before));
    }
}

// Checks the record against the library's rules: the call is made again,
// on a copy of the list as the record found it, and writes what the library
// wrote in the traced run (write_output). Says what does not follow.
bool CheckRecord(const TraceRecord& record, bool write_output, Phrase* error)
{
    const ListState& before = record.observed.before;
    const ListState& after = record.observed.after;
    if (record.cut) {
        return true;  // no call was made
    }
    switch (record.observed.call) {
    case LibraryCall::SetP:
        return true;
    case LibraryCall::ShowP:
        if (write_output && !record.observed.point.null) {
            ShowP(&record.observed.point.value);
        }
        return true;
    case LibraryCall::PComp:
        if (PComp(&record.observed.first, &record.observed.second) != record.observed.result) {
            *error = Words(N_("PComp: result does not follow from first and second"));
            return false;
        }
        return true;
    case LibraryCall::ListInit:
        if (after.invalid || after.count != 0 || after.cursor != -1) {
            *error = Words(N_("ListInit: after is not the empty list that ListInit leaves"));
            return false;
        }
        return true;
    default:
        break;
    }
    if (before.invalid) {
        // What the library does then is undefined, but for the full-list
        // line of an LInSert on a count of 100 or more, which it writes.
        if (record.observed.call == LibraryCall::LInSert && before.count >= LIST_CAPACITY &&
            write_output) {
            List refusing{{}, before.count, before.cursor};
            LInSert(&refusing, nullptr);
        }
        return true;
    }
    return CheckMade(record, MakeCall(record, write_output), error);
}

// The step of a list operation whose record follows the library's rules.
void ListStep(const TraceRecord& record, const ListHistory& history, Step* step)
{
    const ObservedCall& observed = record.observed;
    ObservedCall named;
    const ObservedCall& call = NamedCall(record, &named);
    step->after = observed.after;
    if (observed.before.invalid && observed.call == LibraryCall::LInSert &&
        observed.before.count >= LIST_CAPACITY) {
        step->notes.push_back(DescribeFullListLine(observed.before, history.set_up));
    }
    AddCallToStep(call, step);
    if (observed.call != LibraryCall::ListInit && !observed.before.invalid) {
        AddNotesOfTheCall(record, history, step);
    }
}

// The name of a point operation's point, "first" and "second" as the
// explorer names them, or what the program's argument refers to.
std::string PointName(const TraceRecord& record, int32_t argument, std::string_view named)
{
    const ObservedCall& call = record.observed;
    return call.arg_count > argument ? PointedTo(call.args.at(static_cast<size_t>(argument)))
                                     : std::string(named);
}

// The step of a point operation whose record follows the library's rules,
// with its points in place of a list.
void PointStep(const TraceRecord& record, Step* step)
{
    const ObservedCall& call = record.observed;
    ObservedCall named;
    AddCallToStep(NamedCall(record, &named), step);
    if (call.call == LibraryCall::PComp) {
        step->points = PointName(record, 0, "first") + " " + PointText(call.first) + ", " +
                       PointName(record, 1, "second") + " " + PointText(call.second);
    } else {
        step->points = PointName(record, 0, "point") + " " + ReferenceText(call.point);
    }
}

// The step of the cut record, which holds no call.
void CutStep(const TraceRecord& record, Step* step)
{
    step->after.cursor = -1;
    step->sentence = DescribeCut(record.cut_calls);
}

// The history of the record's list after it.
ListHistory HistoryAfter(const TraceRecord& record, const ListHistory& before)
{
    ListHistory after = before;
    after.latest_seq = record.seq;
    const bool not_set_up = !before.set_up && record.observed.call != LibraryCall::ListInit;
    if (not_set_up && before.not_set_up_told_at == 0) {
        after.not_set_up_told_at = record.seq;
    }
    if (TellsOfUnreadable(record) && before.unreadable_told_at == 0) {
        after.unreadable_told_at = record.seq;
    }
    if (record.observed.call == LibraryCall::ListInit) {
        after.set_up = true;
        after.walk_ended_at = 0;
    } else if (record.observed.call == LibraryCall::LFirst) {
        after.walk_ended_at = record.observed.result == 0 ? record.seq : 0;
        after.walk_ended_by_first = true;
    } else if (record.observed.call == LibraryCall::LNext && record.observed.result == 1) {
        after.walk_ended_at = 0;  // it delivered what was appended since
    } else if (record.observed.call == LibraryCall::LNext && before.walk_ended_at == 0) {
        after.walk_ended_at = record.seq;
        after.walk_ended_by_first = false;
    }
    return after;
}

}  // namespace

void ReplayInit(Replay* replay)
{
    replay->latest.clear();
    replay->history.clear();
}

bool ReplayNext(Replay* replay, const TraceRecord& record, bool write_output, Step* step,
                Phrase* error)
{
    const auto lists_met = static_cast<int32_t>(replay->latest.size());
    if (record.cut || !IsListCall(record.observed.call)) {
        return ReplayStep(record, nullptr, {}, lists_met, write_output, step, error);
    }
    if (record.list < 1 || record.list > kMaxTracedLists) {
        *error = Words(N_("list %1$s: a replay follows lists 1 to %2$s"),
                       {std::to_string(record.list), std::to_string(kMaxTracedLists)});
        return false;
    }
    const auto index = static_cast<size_t>(record.list - 1);
    const bool known = index < replay->latest.size();
    const ListHistory history = known ? replay->history[index] : ListHistory{};
    if (!ReplayStep(record, known ? &replay->latest[index] : nullptr, history,
                    std::max(lists_met, record.list), write_output, step, error)) {
        return false;
    }
    if (!known) {
        replay->latest.resize(index + 1);
        replay->history.resize(index + 1);
    }
    replay->latest[index] = record.observed.after;
    replay->history[index] = HistoryAfter(record, history);
    return true;
}

bool ReplayStep(const TraceRecord& record, const ListState* previous, const ListHistory& history,
                int32_t lists, bool write_output, Step* step, Phrase* error)
{
    if (!CheckRecord(record, write_output, error)) {
        return false;
    }
    if (step == nullptr) {
        return true;
    }
    *step = Step{};
    step->marks = {-1, -1, -1};
    step->number = record.seq;
    if (record.cut) {
        CutStep(record, step);
        return true;
    }
    step->site = {record.file, record.line, record.function, ""};
    if (!IsListCall(record.observed.call)) {
        step->after.cursor = -1;  // no list: the step shows its points
        PointStep(record, step);
        return true;
    }
    step->list = lists > 1 ? record.list : 0;
    if (record.observed.arg_count > 0) {
        step->list_name = PointedTo(record.observed.args[0]);
    }
    if (record.observed.call != LibraryCall::ListInit && !history.set_up) {
        step->notes.push_back(DescribeNotSetUp(ListLabel(step->list, step->list_name),
                                               record.observed.before, history.not_set_up_told_at));
    }
    if (previous != nullptr && record.observed.call != LibraryCall::ListInit &&
        !SameState(*previous, record.observed.before)) {
        step->notes.push_back(DescribeChange(*previous, record.observed.before, history.latest_seq,
                                             ListLabel(step->list, step->list_name)));
    }
    ListStep(record, history, step);
    return true;
}
