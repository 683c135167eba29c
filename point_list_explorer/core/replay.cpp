#include "replay.h"

#include <algorithm>
#include <cstring>

#include "call_step.h"
#include "call_text.h"
#include "narrate.h"
#include "record_rules.h"
#include "trace_reader.h"

namespace {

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

// Makes the library write what it wrote in the traced run: ShowP's point
// line, and the full-list line of an LInSert that found a count of 100 or
// more, whether the list was valid or not.
void WriteWhatTheLibraryWrote(const TraceRecord& record)
{
    const ObservedCall& call = record.observed;
    if (record.cut) {
        return;
    }
    if (call.call == LibraryCall::ShowP && !call.point.null) {
        ShowP(&call.point.value);
    } else if (call.call == LibraryCall::LInSert && call.before.count >= LIST_CAPACITY) {
        List refusing{{}, call.before.count, call.before.cursor};
        LInSert(&refusing, nullptr);
    }
}

// The step of a list operation whose record follows the library's rules.
void ListStep(const TraceRecord& record, const RecordContext& context, Step* step)
{
    const ObservedCall& observed = record.observed;
    ObservedCall named;
    const ObservedCall& call = NamedCall(record, &named);
    step->after = observed.after;
    AddNotesBeforeTheCall(record, context, step);
    AddCallToStep(call, step);
    const int32_t set_up_at = context.history.set_up_at;
    if (observed.before.invalid && observed.call != LibraryCall::ListInit && set_up_at > 0) {
        step->sentence = DescribeInvalid(CallName(observed.call), observed.before, set_up_at);
    }
    if (context.facts.repeat > 0) {
        step->asked_call = AskedCall::None;  // asked once, before the call it repeats
    }
    AddNotesOfTheCall(record, context, step);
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
void PointStep(const TraceRecord& record, const RecordContext& context, Step* step)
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
    AddNotesOfTheCall(record, context, step);
}

// The step of the cut record, which holds no call.
void CutStep(const TraceRecord& record, Step* step)
{
    step->after.cursor = -1;
    step->sentence = DescribeCut(record.cut_calls);
}

// The step of a record that follows the library's rules.
void MakeStep(const TraceRecord& record, const RecordContext& context, Step* step)
{
    *step = Step{};
    step->marks = {-1, -1, -1};
    step->number = record.seq;
    if (record.cut) {
        CutStep(record, step);
        return;
    }
    step->site = {record.file, record.line, record.function, ""};
    step->thread = record.thread;
    if (!IsListCall(record.observed.call)) {
        step->after.cursor = -1;  // no list: the step shows its points
        PointStep(record, context, step);
        return;
    }
    step->list = context.lists > 1 ? record.list : 0;
    if (record.observed.arg_count > 0) {
        step->list_name = PointedTo(record.observed.args[0]);
    }
    ListStep(record, context, step);
}

// Writes what the library wrote in the traced run, if asked, and checks
// the record against the library's rules.
bool FollowsTheLibrary(const TraceRecord& record, bool write_output, Phrase* error)
{
    if (write_output) {
        WriteWhatTheLibraryWrote(record);
    }
    return CheckLibraryRules(record, error);
}

}  // namespace

void ReplayInit(Replay* replay)
{
    *replay = Replay{};
}

bool ReplayNext(Replay* replay, const TraceRecord& record, bool write_output, Step* step,
                Phrase* error)
{
    const auto lists_met = static_cast<int32_t>(replay->latest.size());
    const bool on_a_list = !record.cut && IsListCall(record.observed.call);
    if (on_a_list && (record.list < 1 || record.list > kMaxTracedLists)) {
        *error = Words(N_("list %1$s: a replay follows lists 1 to %2$s"),
                       {std::to_string(record.list), std::to_string(kMaxTracedLists)});
        return false;
    }
    if (!FollowsTheLibrary(record, write_output, error)) {
        return false;
    }
    const auto index = static_cast<size_t>(record.list - 1);
    const bool known = on_a_list && index < replay->latest.size();
    RecordContext context;
    context.previous = known ? &replay->latest[index] : nullptr;
    context.history = known ? replay->history[index] : ListHistory{};
    context.facts = WatchRecord(&replay->watch, record, replay->latest, replay->history);
    context.lists = on_a_list ? std::max(lists_met, record.list) : lists_met;
    context.told = &replay->told;
    replay->facts = context.facts;
    if (on_a_list && !known) {
        replay->latest.resize(index + 1);
        replay->history.resize(index + 1);
        replay->told.resize(index + 1);
        context.previous = nullptr;
    }
    NoteToldInFull(record, context, &replay->told);
    if (step != nullptr) {
        MakeStep(record, context, step);
    }
    if (on_a_list) {
        replay->latest[index] = record.observed.after;
        replay->history[index] = HistoryAfter(record, context.history, context.facts);
    }
    return true;
}

bool ReplayStep(const TraceRecord& record, const RecordContext& context, bool write_output,
                Step* step, Phrase* error)
{
    if (!FollowsTheLibrary(record, write_output, error)) {
        return false;
    }
    if (step != nullptr) {
        MakeStep(record, context, step);
    }
    return true;
}
