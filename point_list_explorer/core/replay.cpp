#include "replay.h"

#include <algorithm>

#include "call_text.h"
#include "narrate.h"
#include "trace_reader.h"

namespace {

bool SamePoint(const ListState& first, const ListState& second, int32_t slot)
{
    if (first.null_at[slot] || second.null_at[slot]) {
        return first.null_at[slot] == second.null_at[slot];
    }
    return first.points[slot].x == second.points[slot].x &&
           first.points[slot].y == second.points[slot].y;
}

bool SameState(const ListState& first, const ListState& second)
{
    if (first.invalid != second.invalid || first.count != second.count ||
        first.cursor != second.cursor) {
        return false;
    }
    for (int32_t slot = 0; !first.invalid && slot < first.count; slot++) {
        if (!SamePoint(first, second, slot)) {
            return false;
        }
    }
    return true;
}

// A reference as the record gives it, or "null".
std::string TracedText(const TracePoint& point)
{
    return point.null ? "null" : PointText(point.value);
}

// The list as a record found it, rebuilt from its state: the references
// point into points, or are null where the state's are.
struct ListCopy {
    List list;
    P points[LIST_CAPACITY];
};

void Rebuild(const ListState& state, ListCopy* copy)
{
    copy->list.count = state.count;
    copy->list.cursor = state.cursor;
    for (int32_t slot = 0; slot < state.count; slot++) {
        copy->points[slot] = state.points[slot];
        copy->list.items[slot] = state.null_at[slot] ? nullptr : &copy->points[slot];
    }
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
    Rebuild(record.before, &copy);
    List* const list = &copy.list;
    Made made{{}, 0, {{}, true}};
    P appended = record.point.value;
    P* delivered = nullptr;
    switch (record.call) {
    case TraceCall::LInSert:
        // On a full list the library only writes its line.
        if (write_output || list->count < LIST_CAPACITY) {
            LInSert(list, record.point.null ? nullptr : &appended);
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
    made.after = CaptureState(list);
    if (delivered != nullptr) {
        made.reference = {*delivered, false};
    }
    return made;
}

bool SameReference(const TracePoint& made, const TracePoint& traced)
{
    if (made.null || traced.null) {
        return made.null == traced.null;
    }
    return made.value.x == traced.value.x && made.value.y == traced.value.y;
}

// Checks the record against what the library made of its call; says what
// does not follow.
bool CheckMade(const TraceRecord& record, const Made& made, std::string* error)
{
    const std::string name(CallName(record.call));
    const bool delivers = record.call == TraceCall::LFirst || record.call == TraceCall::LNext;
    const char* wrong = nullptr;
    const bool returns_count =
        record.call != TraceCall::LInSert && record.call != TraceCall::LRemove;
    if (record.call == TraceCall::LRemove ? !SameReference(made.reference, record.removed)
                                          : returns_count && made.result != record.result) {
        wrong = "result";
    } else if (delivers && made.result == 1 && !SameReference(made.reference, record.point)) {
        wrong = "point";
    } else if (!SameState(made.after, record.after)) {
        wrong = "after";
    }
    if (wrong != nullptr) {
        *error = name + ": " + wrong + " does not follow from before";
        return false;
    }
    return true;
}

// The call text of a list operation, from the record.
std::string ListCallText(const TraceRecord& record)
{
    switch (record.call) {
    case TraceCall::ListInit:
        return ListInitCall(kListArgument);
    case TraceCall::LInSert:
        return InsertCall(kListArgument, record.point.null ? kNullArgument : kPointArgument);
    case TraceCall::LCount:
        return CountCall(kListArgument, record.result);
    case TraceCall::LFirst:
        return FirstCall(kListArgument, kReceiverArgument, record.result, TracedText(record.point));
    case TraceCall::LNext:
        return NextCall(kListArgument, kReceiverArgument, record.result, TracedText(record.point));
    default:
        return RemoveCall(kListArgument, TracedText(record.removed));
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
        return DescribeInsert(before, after, record.point.null ? nullptr : &record.point.value);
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

bool ListStep(const TraceRecord& record, bool write_output, Step* step, std::string* error)
{
    const ListState& before = record.before;
    const ListState& after = record.after;
    step->calls = {ListCallText(record)};
    step->after = after;
    step->marks.cursor_before = after.cursor;
    if (record.call == TraceCall::ListInit) {
        if (after.invalid || after.count != 0 || after.cursor != -1) {
            *error = "ListInit: after is not the empty list that ListInit leaves";
            return false;
        }
        step->sentence = Sentence(record);
        return true;
    }
    if (before.invalid) {
        // What the library does then is undefined, but for the full-list
        // line of an LInSert on a count of 100 or more, which it writes.
        if (record.call == TraceCall::LInSert && before.count >= LIST_CAPACITY && write_output) {
            List refusing{{}, before.count, before.cursor};
            LInSert(&refusing, nullptr);
        }
        step->sentence = DescribeInvalid(CallName(record.call), before);
        return true;
    }
    const Made made = MakeCall(record, write_output);
    if (!CheckMade(record, made, error)) {
        return false;
    }
    step->marks.cursor_before = before.cursor;
    MarkAppended(step, before.count, after.count);
    if (record.call == TraceCall::LRemove && after.count < before.count &&
        before.cursor < after.count) {
        step->marks.moved_from = before.cursor;
    }
    step->sentence = Sentence(record);
    return true;
}

bool PointStep(const TraceRecord& record, bool write_output, Step* step, std::string* error)
{
    const std::string name(CallName(record.call));
    if (record.call == TraceCall::PComp) {
        const int32_t result = PComp(&record.first, &record.second);
        if (result != record.result) {
            *error = "PComp: result does not follow from first and second";
            return false;
        }
        step->calls = {PCompCall("first", "second", result)};
        step->points = "first " + PointText(record.first) + ", second " + PointText(record.second);
        step->sentence = DescribePComp(record.first, record.second, result);
        return true;
    }
    step->points = "point " + TracedText(record.point);
    if (record.point.null) {
        step->calls = {record.call == TraceCall::SetP ? SetPCall(kNullArgument, "x", "y")
                                                      : ShowPCall(kNullArgument)};
        step->sentence = DescribeNullPoint(name);
        return true;
    }
    const P& point = record.point.value;
    if (record.call == TraceCall::SetP) {
        step->calls = {SetPCall(kPointArgument, std::to_string(point.x), std::to_string(point.y))};
        step->sentence = DescribeSetP(point.x, point.y);
        return true;
    }
    if (write_output) {
        ShowP(&point);
    }
    step->calls = {ShowPCall(kPointArgument)};
    step->sentence = DescribeShowP(point);
    return true;
}

}  // namespace

void ReplayInit(Replay* replay)
{
    replay->latest.clear();
    replay->latest_seq.clear();
}

bool ReplayNext(Replay* replay, const TraceRecord& record, bool write_output, Step* step,
                std::string* error)
{
    if (!IsListCall(record.call)) {
        return ReplayStep(record, nullptr, 0, static_cast<int32_t>(replay->latest.size()),
                          write_output, step, error);
    }
    if (record.list < 1 || record.list > kMaxTracedLists) {
        *error = "list " + std::to_string(record.list) + ": a replay follows lists 1 to " +
                 std::to_string(kMaxTracedLists);
        return false;
    }
    const auto index = static_cast<size_t>(record.list - 1);
    const bool known = index < replay->latest.size();
    const auto lists = static_cast<int32_t>(std::max(replay->latest.size(), index + 1));
    if (!ReplayStep(record, known ? &replay->latest[index] : nullptr,
                    known ? replay->latest_seq[index] : 0, lists, write_output, step, error)) {
        return false;
    }
    if (!known) {
        replay->latest.resize(index + 1);
        replay->latest_seq.resize(index + 1);
    }
    replay->latest[index] = record.after;
    replay->latest_seq[index] = record.seq;
    return true;
}

bool ReplayStep(const TraceRecord& record, const ListState* previous, int32_t previous_seq,
                int32_t lists, bool write_output, Step* step, std::string* error)
{
    *step = Step{};
    step->marks = {-1, -1, -1};
    step->site = {record.file, record.line, record.function, ""};
    step->number = record.seq;
    if (!IsListCall(record.call)) {
        step->after.cursor = -1;  // no list: the step shows its points
        return PointStep(record, write_output, step, error);
    }
    step->list = lists > 1 ? record.list : 0;
    if (previous != nullptr && record.call != TraceCall::ListInit &&
        !SameState(*previous, record.before)) {
        step->notes.push_back(DescribeChange(*previous, record.before, previous_seq, step->list));
    }
    return ListStep(record, write_output, step, error);
}
