#include "replay.h"

#include <algorithm>
#include <cstring>

#include "call_text.h"
#include "message.h"
#include "narrate.h"
#include "prediction.h"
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

// A reference as the record gives it: "(x,y)", "null" or "unreadable".
std::string TracedText(const TracePoint& point)
{
    if (point.unreadable) {
        return "unreadable";
    }
    return point.null ? "null" : PointText(point.value);
}

// The same, as a sentence names it.
std::string TracedWords(const TracePoint& point)
{
    return point.unreadable ? std::string(Tr(kUnreadableWords)) : TracedText(point);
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

void Rebuild(const ListState& state, const TracePoint& appended, ListCopy* copy)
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
    TracePoint reference;  // delivered or removed; null when none, or a null one
};

Made MakeCall(const TraceRecord& record, bool write_output)
{
    ListCopy copy{};
    Rebuild(record.before, record.point, &copy);
    List* const list = &copy.list;
    Made made{{}, 0, {{}, true, false}};
    P* delivered = nullptr;
    switch (record.call) {
    case TraceCall::LInSert:
        // On a full list the library only writes its line.
        if (write_output || list->count < LIST_CAPACITY) {
            LInSert(list, record.point.null ? nullptr : &copy.points[kAppendedPoint]);
        }
        break;
    case TraceCall::LCount:
        made.result = LCount(list);
        break;
    case TraceCall::LFirst:
        made.result = LFirst(list, &delivered);
        break;
    case TraceCall::LNext:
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

bool SameReference(const TracePoint& made, const TracePoint& traced)
{
    if (made.null || traced.null) {
        return made.null == traced.null;
    }
    if (made.unreadable || traced.unreadable) {
        return made.unreadable == traced.unreadable;
    }
    return made.value.x == traced.value.x && made.value.y == traced.value.y;
}

// Checks the record against what the library made of its call; says what
// does not follow.
bool CheckMade(const TraceRecord& record, const Made& made, std::string* error)
{
    const std::string name(CallName(record.call));
    const bool delivers = record.call == TraceCall::LFirst || record.call == TraceCall::LNext;
    const char* wrong = nullptr;  // the message of what does not follow
    const bool returns_count =
        record.call != TraceCall::LInSert && record.call != TraceCall::LRemove;
    if (record.call == TraceCall::LRemove ? !SameReference(made.reference, record.removed)
                                          : returns_count && made.result != record.result) {
        wrong = Tr("%1$s: result does not follow from before");
    } else if (delivers && made.result == 1 && !SameReference(made.reference, record.point)) {
        wrong = Tr("%1$s: point does not follow from before");
    } else if (!SameState(made.after, record.after)) {
        wrong = Tr("%1$s: after does not follow from before");
    }
    if (wrong != nullptr) {
        *error = FormatMessage(wrong, {name});
        return false;
    }
    return true;
}

// The texts of the call's arguments: as the program wrote them, from
// version 2 of the format, or as the explorer names them.
struct Arguments {
    std::string_view list;
    std::string_view second;  // the point, the receiver, PComp's second
};

Arguments ListArguments(const TraceRecord& record)
{
    if (record.arg_count > 0) {
        return {record.args[0], record.arg_count > 1 ? record.args[1] : std::string_view()};
    }
    const bool null_point = record.call == TraceCall::LInSert && record.point.null;
    return {kListArgument, null_point                          ? kNullArgument
                           : record.call == TraceCall::LInSert ? kPointArgument
                                                               : kReceiverArgument};
}

// The call text of a list operation, from the record.
std::string ListCallText(const TraceRecord& record)
{
    const Arguments arguments = ListArguments(record);
    switch (record.call) {
    case TraceCall::ListInit:
        return ListInitCall(arguments.list);
    case TraceCall::LInSert:
        return InsertCall(arguments.list, arguments.second);
    case TraceCall::LCount:
        return CountCall(arguments.list, record.result);
    case TraceCall::LFirst:
        return FirstCall(arguments.list, arguments.second, record.result, TracedText(record.point));
    case TraceCall::LNext:
        return NextCall(arguments.list, arguments.second, record.result, TracedText(record.point));
    default:
        return RemoveCall(arguments.list, TracedText(record.removed));
    }
}

std::string Sentence(const TraceRecord& record)
{
    const ListState& before = record.before;
    const ListState& after = record.after;
    switch (record.call) {
    case TraceCall::ListInit:
        return DescribeInit(0);
    case TraceCall::LInSert:
        return DescribeInsert(before, after, TracedWords(record.point));
    case TraceCall::LCount:
        return DescribeCount(record.result);
    case TraceCall::LFirst:
        return DescribeFirst(after, record.result);
    case TraceCall::LNext:
        return DescribeNext(before, after, record.result);
    default:
        return DescribeRemove(before, after);
    }
}

// Whether the step of the record on a list says that a point cannot be
// read: one of its list's after the call, or one LRemove returned.
bool TellsOfUnreadable(const TraceRecord& record)
{
    if (record.before.invalid) {
        return false;  // nothing is said of a call on a list that is not valid
    }
    const ListState& after = record.after;
    for (int32_t slot = 0; !after.invalid && slot < after.count; slot++) {
        if (after.unreadable_at[slot]) {
            return true;
        }
    }
    return record.call == TraceCall::LRemove && record.removed.unreadable;
}

// What a learner must hear of a call on a valid list, after the call.
void AddNotesOfTheCall(const TraceRecord& record, const ListHistory& history, Step* step)
{
    if (TellsOfUnreadable(record)) {
        const std::string unreadable = DescribeUnreadable(ListLabel(step->list, step->list_name),
                                                          record.after, history.unreadable_told_at);
        step->notes.push_back(
            !unreadable.empty() ? unreadable : DescribeUnreadableResult(CallName(record.call)));
    }
    if (record.call == TraceCall::LNext && record.result == 0 && history.walk_ended_at > 0) {
        step->notes.push_back(
            DescribeWalkEnded(history.walk_ended_at, history.walk_ended_by_first));
    }
    if (record.call == TraceCall::LRemove && record.before.cursor < 0) {
        step->notes.push_back(DescribeNothingToRemove(record.before));
    }
}

// The call that a question before the step asks about, if any.
AskedCall AskedCallOf(TraceCall call)
{
    switch (call) {
    case TraceCall::LFirst:
        return AskedCall::LFirst;
    case TraceCall::LNext:
        return AskedCall::LNext;
    case TraceCall::LRemove:
        return AskedCall::LRemove;
    case TraceCall::LInSert:
        return AskedCall::LInSert;
    default:
        return AskedCall::None;
    }
}

// Checks the record against the library's rules: the call is made again,
// on a copy of the list as the record found it, and writes what the library
// wrote in the traced run (write_output). Says what does not follow.
bool CheckRecord(const TraceRecord& record, bool write_output, std::string* error)
{
    const ListState& before = record.before;
    const ListState& after = record.after;
    if (record.cut) {
        return true;  // no call was made
    }
    switch (record.call) {
    case TraceCall::SetP:
        return true;
    case TraceCall::ShowP:
        if (write_output && !record.point.null) {
            ShowP(&record.point.value);
        }
        return true;
    case TraceCall::PComp:
        if (PComp(&record.first, &record.second) != record.result) {
            *error = Tr("PComp: result does not follow from first and second");
            return false;
        }
        return true;
    case TraceCall::ListInit:
        if (after.invalid || after.count != 0 || after.cursor != -1) {
            *error = Tr("ListInit: after is not the empty list that ListInit leaves");
            return false;
        }
        return true;
    default:
        break;
    }
    if (before.invalid) {
        // What the library does then is undefined, but for the full-list
        // line of an LInSert on a count of 100 or more, which it writes.
        if (record.call == TraceCall::LInSert && before.count >= LIST_CAPACITY && write_output) {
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
    const ListState& before = record.before;
    const ListState& after = record.after;
    step->calls = {ListCallText(record)};
    step->after = after;
    step->marks.cursor_before = after.cursor;
    if (record.call == TraceCall::ListInit) {
        step->sentence = Sentence(record);
        return;
    }
    if (before.invalid) {
        if (record.call == TraceCall::LInSert && before.count >= LIST_CAPACITY) {
            step->notes.push_back(DescribeFullListLine(before, history.set_up));
        }
        step->sentence = DescribeInvalid(CallName(record.call), before);
        return;
    }
    step->marks.cursor_before = before.cursor;
    MarkAppended(step, before.count, after.count);
    if (record.call == TraceCall::LRemove && after.count < before.count &&
        before.cursor < after.count) {
        step->marks.moved_from = before.cursor;
    }
    AddNotesOfTheCall(record, history, step);
    NoteAskedCall(step, AskedCallOf(record.call), before, TracedWords(record.point));
    step->sentence = Sentence(record);
}

// The names of a point operation's points, "first" and "second" as the
// explorer names them, or what the program's arguments refer to.
std::string PointName(const TraceRecord& record, int32_t argument, std::string_view named)
{
    return record.arg_count > argument ? PointedTo(record.args.at(static_cast<size_t>(argument)))
                                       : std::string(named);
}

// The step of a point operation whose record follows the library's rules.
void PointStep(const TraceRecord& record, Step* step)
{
    const std::string name(CallName(record.call));
    const bool own_words = record.arg_count > 0;
    if (record.call == TraceCall::PComp) {
        step->calls = {own_words ? PCompCall(record.args[0], record.args[1], record.result)
                                 : PCompCall("first", "second", record.result)};
        step->points = PointName(record, 0, "first") + " " + PointText(record.first) + ", " +
                       PointName(record, 1, "second") + " " + PointText(record.second);
        step->sentence = DescribePComp(record.first, record.second, record.result);
        return;
    }
    step->points = PointName(record, 0, "point") + " " + TracedText(record.point);
    const std::string_view point_argument =
        own_words ? std::string_view(record.args[0])
                  : (record.point.null ? kNullArgument : kPointArgument);
    if (record.point.null) {
        step->calls = {record.call == TraceCall::SetP
                           ? SetPCall(point_argument, own_words ? record.args[1] : "x",
                                      own_words ? record.args[2] : "y")
                           : ShowPCall(point_argument)};
        step->sentence = DescribeNullPoint(name);
        return;
    }
    const P& point = record.point.value;
    if (record.call == TraceCall::SetP) {
        step->calls = {
            own_words ? SetPCall(point_argument, record.args[1], record.args[2])
                      : SetPCall(point_argument, std::to_string(point.x), std::to_string(point.y))};
        step->sentence = DescribeSetP(point.x, point.y);
        return;
    }
    step->calls = {ShowPCall(point_argument)};
    step->sentence = DescribeShowP(point);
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
    const bool not_set_up = !before.set_up && record.call != TraceCall::ListInit;
    if (not_set_up && before.not_set_up_told_at == 0) {
        after.not_set_up_told_at = record.seq;
    }
    if (TellsOfUnreadable(record) && before.unreadable_told_at == 0) {
        after.unreadable_told_at = record.seq;
    }
    if (record.call == TraceCall::ListInit) {
        after.set_up = true;
        after.walk_ended_at = 0;
    } else if (record.call == TraceCall::LFirst) {
        after.walk_ended_at = record.result == 0 ? record.seq : 0;
        after.walk_ended_by_first = true;
    } else if (record.call == TraceCall::LNext && record.result == 1) {
        after.walk_ended_at = 0;  // it delivered what was appended since
    } else if (record.call == TraceCall::LNext && before.walk_ended_at == 0) {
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
                std::string* error)
{
    const auto lists_met = static_cast<int32_t>(replay->latest.size());
    if (record.cut || !IsListCall(record.call)) {
        return ReplayStep(record, nullptr, {}, lists_met, write_output, step, error);
    }
    if (record.list < 1 || record.list > kMaxTracedLists) {
        *error = FormatMessage(Tr("list %1$s: a replay follows lists 1 to %2$s"),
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
    replay->latest[index] = record.after;
    replay->history[index] = HistoryAfter(record, history);
    return true;
}

bool ReplayStep(const TraceRecord& record, const ListState* previous, const ListHistory& history,
                int32_t lists, bool write_output, Step* step, std::string* error)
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
    step->thread = record.thread;
    if (!IsListCall(record.call)) {
        step->after.cursor = -1;  // no list: the step shows its points
        PointStep(record, step);
        return true;
    }
    step->list = lists > 1 ? record.list : 0;
    if (record.arg_count > 0) {
        step->list_name = PointedTo(record.args[0]);
    }
    if (record.call != TraceCall::ListInit && !history.set_up) {
        step->notes.push_back(DescribeNotSetUp(ListLabel(step->list, step->list_name),
                                               record.before, history.not_set_up_told_at));
    }
    if (previous != nullptr && record.call != TraceCall::ListInit &&
        !SameState(*previous, record.before)) {
        step->notes.push_back(DescribeChange(*previous, record.before, history.latest_seq,
                                             ListLabel(step->list, step->list_name)));
    }
    ListStep(record, history, step);
    return true;
}
