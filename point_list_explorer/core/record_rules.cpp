/*
 * Judges one trace record at a time and keeps nothing between calls: a check returns true, or
 * writes one message to *error and returns false at the first broken rule it meets. The checks of
 * form compare the bit sets of fields that a record or state had with those the format gives its
 * call and version. The check of meaning, CheckLibraryRules, rebuilds the list from the record's
 * before state, runs the library's own function on that copy and compares what comes out. It
 * indexes arrays by the recorded count, so a state must have passed CheckState first, which makes
 * its invalid flag agree with its count and cursor.
 */
#include "record_rules.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "text.h"

namespace {

using Field = TraceFormatField;
using StateField = TraceFormatStateField;
using CutField = TraceFormatCutField;

// The fields of every call record, and those of each call's besides.
constexpr FieldSet kEveryCall = Bit(TRACE_FIELD_SEQ) | Bit(TRACE_FIELD_FILE) |
                                Bit(TRACE_FIELD_LINE) | Bit(TRACE_FIELD_FUNCTION) |
                                Bit(TRACE_FIELD_CALL);

// The cast holds only while LibraryCall and TraceFormatCall number the calls alike; a call added
// to one needs the same place in the other.
FieldSet CallFields(LibraryCall call)
{
    return kEveryCall | TraceFormatCallFields(static_cast<TraceFormatCall>(call));
}

// A cut record holds its seq and "cut", and nothing else.
bool CheckCutFields(const RawRecord& raw, Phrase* error)
{
    if ((raw.fields & Bit(TRACE_FIELD_SEQ)) == 0) {
        *error = Words(N_("missing %1$s"), {Quoted(FieldName(TRACE_FIELD_SEQ))});
        return false;
    }
    // The cut field itself is let through without a test, since CheckRecordFields comes here only
    // for a record whose cut flag is set.
    for (int32_t index = 0; index < TRACE_FIELDS; index++) {
        const auto field = static_cast<TraceFormatField>(index);
        if (field != TRACE_FIELD_SEQ && field != TRACE_FIELD_CUT &&
            (raw.fields & Bit(field)) != 0) {
            *error = Words(N_("a cut record has only \"seq\" and \"cut\", not %1$s"),
                           {Quoted(FieldName(field))});
            return false;
        }
    }
    return true;
}

// The fields that every record has.
bool CheckCommonFields(const RawRecord& raw, Phrase* error)
{
    // The same five fields as kEveryCall, in the order in which a missing one is reported. This
    // check runs before those that read the call or name it in their messages, because without the
    // call field there would be no recorded call to judge by.
    constexpr std::array<TraceFormatField, 5> kCommon{TRACE_FIELD_SEQ, TRACE_FIELD_FILE,
                                                      TRACE_FIELD_LINE, TRACE_FIELD_FUNCTION,
                                                      TRACE_FIELD_CALL};
    const auto* const missing =
        std::find_if(kCommon.begin(), kCommon.end(),
                     [&](TraceFormatField field) { return (raw.fields & Bit(field)) == 0; });
    if (missing != kCommon.end()) {
        *error = Words(N_("missing %1$s"), {Quoted(FieldName(*missing))});
        return false;
    }
    return true;
}

// The fields the record has against those its call has.
bool CheckCallFields(const RawRecord& raw, int32_t version, Phrase* error)
{
    const TraceRecord& record = raw.record;
    const LibraryCall call = record.observed.call;
    FieldSet expected = CallFields(call);
    if (version >= kVersionWithArgs) {
        expected |= Bit(TRACE_FIELD_ARGS);
    }
    // LFirst and LNext have a point when they delivered one.
    const bool delivers = call == LibraryCall::LFirst || call == LibraryCall::LNext;
    // A result of 0, or none at all, takes the point out of the expected set, so that a point is
    // then an unexpected field. With result 1 the bit stays, and a record without the point is
    // refused as missing it.
    if (delivers && ((raw.fields & Bit(TRACE_FIELD_RESULT)) == 0 || record.observed.result != 1)) {
        expected &= ~Bit(TRACE_FIELD_POINT);
    }
    // Any call record may name its thread.
    expected |= raw.fields & Bit(TRACE_FIELD_THREAD);
    // Reports the first field, in the order of the enum, that is expected and absent or present
    // and not expected; a field in both sets or in neither passes.
    for (int32_t index = 0; index < TRACE_FIELDS; index++) {
        const auto field = static_cast<TraceFormatField>(index);
        if ((expected & Bit(field)) != 0 && (raw.fields & Bit(field)) == 0) {
            *error = Words(N_("%1$s: missing %2$s"), {CallName(call), Quoted(FieldName(field))});
            return false;
        }
        if ((expected & Bit(field)) == 0 && (raw.fields & Bit(field)) != 0) {
            *error = Words(N_("%1$s: unexpected field %2$s"),
                           {CallName(call), Quoted(FieldName(field))});
            return false;
        }
    }
    return true;
}

// The result's kind and value against what the call returns.
bool CheckResult(const RawRecord& raw, int32_t version, Phrase* error)
{
    const TraceRecord& record = raw.record;
    // A missing result is no error here: CheckCallFields, which runs next, knows whether the call
    // has one and reports it.
    if ((raw.fields & Bit(TRACE_FIELD_RESULT)) == 0) {
        return true;
    }
    const std::string name(CallName(record.observed.call));
    // Only LRemove returns a point, so the two flags must agree. LCount with a point gives false
    // against true and is told to have an integer; LRemove with an integer gives true against
    // false and is told the kinds of point its version allows.
    if ((record.observed.call == LibraryCall::LRemove) != raw.result_is_point) {
        *error = Words(N_("%1$s: result must be %2$s"),
                       std::vector<Phrase>{AsIs(name), raw.result_is_point ? Words(N_("an integer"))
                                                                           : PointKinds(version)});
        return false;
    }
    const int32_t result = record.observed.result;
    if ((record.observed.call == LibraryCall::LFirst ||
         record.observed.call == LibraryCall::LNext) &&
        result != 0 && result != 1) {
        *error = Words(N_("%1$s: result %2$s is neither 0 nor 1"), {name, std::to_string(result)});
        return false;
    }
    if (record.observed.call == LibraryCall::PComp && (result < -1 || result > 2)) {
        *error = Words(N_("%1$s: result %2$s is none of -1, 0, 1 and 2"),
                       {name, std::to_string(result)});
        return false;
    }
    return true;
}

// "LInSert: args holds 1 text, but LInSert takes 2 arguments", by how many
// of each.
const char* ArgsMessage(int32_t texts, int32_t arguments)
{
    // Each pair of singular and plural is a whole sentence, since both nouns change with their own
    // count: 1 text for 2 arguments takes the second message, and 0 texts counts as plural.
    if (texts == 1) {
        return arguments == 1 ? N_("%1$s: args holds %2$s text, but %1$s takes %3$s argument")
                              : N_("%1$s: args holds %2$s text, but %1$s takes %3$s arguments");
    }
    return arguments == 1 ? N_("%1$s: args holds %2$s texts, but %1$s takes %3$s argument")
                          : N_("%1$s: args holds %2$s texts, but %1$s takes %3$s arguments");
}

// As many arguments' texts as the call has arguments, and "unreadable" only
// for a point the library does not go through itself: SetP and ShowP do,
// so their point was readable when they returned.
bool CheckArgsAndPoint(const RawRecord& raw, int32_t version, Phrase* error)
{
    const TraceRecord& record = raw.record;
    const std::string name(CallName(record.observed.call));
    // An earlier version has no args field, so its count of texts is not compared with anything.
    if (version >= kVersionWithArgs) {
        const int32_t arguments =
            TraceFormatArgCount(static_cast<TraceFormatCall>(record.observed.call));
        if (raw.args_read != arguments) {
            *error = Words(ArgsMessage(raw.args_read, arguments),
                           {name, std::to_string(raw.args_read), std::to_string(arguments)});
            return false;
        }
    }
    if (record.observed.point.unreadable &&
        (record.observed.call == LibraryCall::SetP || record.observed.call == LibraryCall::ShowP)) {
        *error = Words(
            N_("%1$s: point cannot be \"unreadable\": %1$s itself goes through it to the point"),
            {name});
        return false;
    }
    return true;
}

// "version 9 of the trace format, but this reads versions 1 and 2", or
// "1 to 3" for more than two.
const char* VersionsMessage(int32_t first, int32_t last)
{
    return last == first + 1
               ? N_("version %1$s of the trace format, but this reads versions %2$s and %3$s")
               : N_("version %1$s of the trace format, but this reads versions %2$s to %3$s");
}

// The cut record's counts against the calls and the bytes before it.
bool CheckCut(int32_t records, int64_t bytes, const TraceRecord& record, Phrase* error)
{
    // The cut record is not counted among the calls: after 5 call records it must say 5, though
    // its own seq is 6.
    if (record.cut_calls != records) {
        *error = Words(records == 1 ? N_("cut: calls %1$s, but %2$s call record comes before it")
                                    : N_("cut: calls %1$s, but %2$s call records come before it"),
                       {std::to_string(record.cut_calls), std::to_string(records)});
        return false;
    }
    if (record.cut_bytes != bytes) {
        *error = Words(N_("cut: bytes %1$s, but the trace has %2$s bytes before its line"),
                       {std::to_string(record.cut_bytes), std::to_string(bytes)});
        return false;
    }
    return true;
}

// The list as a record found it, rebuilt from its state: the references
// point into points, or are null where the state's are; the point LInSert
// appends is the last of points. Whether each point could be read goes with
// it, so that the state the library leaves can say so again.
struct ListCopy {
    // Its items point into the points of this same object, so a ListCopy must not be copied or
    // moved once Rebuild has filled it: the copy's items would still refer to the old object.
    List list;
    P points[LIST_CAPACITY + 1];
    // Indexed as points is, so the place of a point also finds its flag.
    bool unreadable[LIST_CAPACITY + 1];
};

// One past the last slot a list can have, so the point to append never shares a place with one
// that came from the state.
constexpr int32_t kAppendedPoint = LIST_CAPACITY;

// Needs a valid state: the count is the loop's bound and is not tested against the arrays here.
// Items past the count are left as they were, which is null for the zeroed copy that MakeCall
// passes.
void Rebuild(const ListState& state, const PointReference& appended, ListCopy* copy)
{
    copy->list.count = state.count;
    copy->list.cursor = state.cursor;
    for (int32_t slot = 0; slot < state.count; slot++) {
        copy->points[slot] = state.points[slot];
        copy->unreadable[slot] = state.unreadable_at[slot];
        // A null slot still has a place in points, but nothing refers to it, so the library meets
        // a null reference just where the record had one.
        copy->list.items[slot] = state.null_at[slot] ? nullptr : &copy->points[slot];
    }
    // Filled for every call, though only LInSert is handed a reference to it; for LFirst and LNext
    // the record's point is what was delivered, and that is compared later.
    copy->points[kAppendedPoint] = appended.value;
    copy->unreadable[kAppendedPoint] = appended.unreadable;
}

// Whether the reference, into the copy's points, is to one that could not
// be read.
bool Unreadable(const ListCopy& copy, const P* reference)
{
    // The distance from the start of points is the index: 0 for the first slot's point,
    // kAppendedPoint for the appended one. The reference must not be null and must point into this
    // very copy.
    return copy.unreadable[reference - copy.points];
}

ListState CaptureCopy(const ListCopy& copy)
{
    // Every point of the copy lies in memory that can be read, so CaptureState cannot find out
    // which could not be read in the traced program; the loop below restores that from the flags.
    ListState state = CaptureState(&copy.list);
    for (int32_t slot = 0; slot < state.count; slot++) {
        // The flag is looked up by where the reference points, not by the slot it is in now,
        // because LRemove may have moved references to other slots.
        const P* const reference = copy.list.items[slot];
        if (reference != nullptr && Unreadable(copy, reference)) {
            state.unreadable_at[slot] = true;
            // The value is cleared along with setting the flag, so that nothing held in the copy
            // passes for the point's coordinates.
            state.points[slot] = P{};
        }
    }
    return state;
}

// What the library made of the call on the list as the record found it. The
// reference is copied out while the list it points into still exists.
struct Made {
    ListState after;
    // Stays 0 for LInSert and LRemove, whose results CheckMade does not compare as integers.
    int32_t result;
    PointReference reference;  // delivered or removed; null when none, or a null one
};

// Expects a valid before state and one of the calls that CheckLibraryRules does not settle by
// itself. It works on a local copy, so the record is left unchanged.
Made MakeCall(const TraceRecord& record)
{
    // The braces zero the whole copy, so the slots past the count hold null rather than stray
    // pointers.
    ListCopy copy{};
    Rebuild(record.observed.before, record.observed.point, &copy);
    List* const list = &copy.list;
    // The reference starts as null and is replaced only when the call hands back one that is not
    // null.
    Made made{{}, 0, {{}, true, false, 0}};
    P* delivered = nullptr;
    switch (record.observed.call) {
    case LibraryCall::LInSert:
        // On a full list the library only writes its line, which a check
        // does not.
        if (list->count < LIST_CAPACITY) {
            // A null point goes in as a null reference, as the traced call passed it. When the
            // list is full nothing is called, so the record's after state has to equal its before
            // state.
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
    // Stands for LRemove: CheckLibraryRules has already returned for SetP, ShowP, PComp and
    // ListInit. A new kind of call would also land here, so it needs a case of its own.
    default:
        delivered = LRemove(list);
        break;
    }
    made.after = CaptureCopy(copy);
    if (delivered != nullptr) {
        const bool unreadable = Unreadable(copy, delivered);
        // Copied by value, because the pointer leads into the local copy, which ends with this
        // function. An unreadable point carries its flag and no coordinates.
        made.reference = {unreadable ? P{} : *delivered, false, unreadable, 0};
    }
    return made;
}

// Values count only when both references can be read. Two null ones are the same, and so are two
// unreadable ones, whatever their value fields hold; an unreadable one against [3, 4] differs.
bool SameReference(const PointReference& made, const PointReference& traced)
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
bool CheckMade(const TraceRecord& record, const Made& made, Phrase* error)
{
    const std::string name(CallName(record.observed.call));
    const bool delivers =
        record.observed.call == LibraryCall::LFirst || record.observed.call == LibraryCall::LNext;
    const char* wrong = nullptr;  // the message of what does not follow
    // True for LCount, LFirst and LNext among the calls made again. LInSert has no result to
    // compare, and LRemove's is a point, held in removed.
    const bool returns_count = record.observed.call != LibraryCall::LInSert &&
                               record.observed.call != LibraryCall::LRemove;
    if (record.observed.call == LibraryCall::LRemove
            ? !SameReference(made.reference, record.observed.removed)
            : returns_count && made.result != record.observed.result) {
        // For example, LCount on a before state of count 2 makes 2, so a record with result 3
        // stops here, before its after state is looked at.
        wrong = N_("%1$s: result does not follow from before");
    } else if (delivers && made.result == 1 &&
               !SameReference(made.reference, record.observed.point)) {
        // The results have been found equal by now, so a made result of 1 means that the record
        // says 1 too, and CheckRecordFields has required a point of it.
        wrong = N_("%1$s: point does not follow from before");
    } else if (!SameState(made.after, record.observed.after)) {
        // Compared last and for every call made again, so a call that should leave the list alone
        // is held to that as well.
        wrong = N_("%1$s: after does not follow from before");
    }
    if (wrong != nullptr) {
        *error = Words(wrong, {name});
        return false;
    }
    return true;
}

}  // namespace

// A field without a case here counts as part of every version, so one that a later version brings
// in needs its own case. In version 2, for example, args and cut are in and thread is not.
bool InVersion(TraceFormatField field, int32_t version)
{
    switch (field) {
    case TRACE_FIELD_ARGS:
    case TRACE_FIELD_CUT:
        return version >= kVersionWithArgs;
    case TRACE_FIELD_THREAD:
        return version >= kVersionWithThreads;
    default:
        return true;
    }
}

std::string FieldName(TraceFormatField field)
{
    return TraceFormatFieldName(field);
}

std::string StateFieldName(TraceFormatField state, TraceFormatStateField field)
{
    return FieldName(state) + "." + TraceFormatStateFieldName(field);
}

Phrase PointKinds(int32_t version)
{
    return Words(version >= kVersionWithArgs ? N_("[x, y], null or \"unreadable\"")
                                             : N_("[x, y] or null"));
}

bool CheckState(const std::string& name, FieldSet members, int32_t points, const ListState& state,
                Phrase* error)
{
    // Count and cursor are looked for first, because the rules below reason from their values,
    // which mean nothing if the line did not give them.
    const auto has = [&](StateField member) { return (members & Bit(member)) != 0; };
    for (const StateField member : {TRACE_STATE_COUNT, TRACE_STATE_CURSOR}) {
        if (!has(member)) {
            *error =
                Words(N_("%1$s: missing %2$s"), {name, Quoted(TraceFormatStateFieldName(member))});
            return false;
        }
    }
    // Exactly one of the two must be there. Equal answers mean both or neither, and the message
    // then tells which.
    if (has(TRACE_STATE_POINTS) == has(TRACE_STATE_VALID)) {
        *error = Words(has(TRACE_STATE_POINTS) ? N_("%1$s: has both \"points\" and \"valid\"")
                                               : N_("%1$s: missing \"points\""),
                       {name});
        return false;
    }
    // Validity is worked out anew from the numbers and must match what the record claims, in both
    // directions. A state of count 0 and cursor -1, as ListInit leaves it, cannot be recorded as
    // not valid.
    const bool valid = TraceFormatListValid(state.count, state.cursor);
    const std::string count = std::to_string(state.count);
    const std::string cursor = std::to_string(state.cursor);
    if (state.invalid && valid) {
        *error = Words(
            N_("%1$s: recorded as not valid, yet its count %2$s and cursor %3$s are in range"),
            {name, count, cursor});
        return false;
    }
    if (!state.invalid && !valid) {
        *error = Words(N_("%1$s: count %2$s and cursor %3$s are out of range, yet it is not "
                          "recorded as not valid"),
                       {name, count, cursor});
        return false;
    }
    // Only a valid list has points to count. Once this holds, the count is in range and each slot
    // below it had a point in the record, which Rebuild relies on.
    if (!state.invalid && points != state.count) {
        *error = Words(points == 1 ? N_("%1$s: %2$s point for count %3$s")
                                   : N_("%1$s: %2$s points for count %3$s"),
                       {name, std::to_string(points), count});
        return false;
    }
    return true;
}

bool CheckCutMembers(FieldSet members, Phrase* error)
{
    constexpr std::array<CutField, 2> kMembers = {TRACE_CUT_CALLS, TRACE_CUT_BYTES};
    // Finds the first of the two that is absent, so when both are missing the message names calls.
    const auto* const missing =
        std::find_if(kMembers.begin(), kMembers.end(),
                     [members](CutField member) { return (members & Bit(member)) == 0; });
    if (missing != kMembers.end()) {
        *error = Words(N_("%1$s: missing %2$s"),
                       {FieldName(TRACE_FIELD_CUT), Quoted(TraceFormatCutFieldName(*missing))});
        return false;
    }
    return true;
}

bool CheckRecordFields(const RawRecord& raw, int32_t version, Phrase* error)
{
    if (raw.record.cut) {
        return CheckCutFields(raw, error);
    }
    // The order decides which message a reader gets. The common fields come first, as the rest
    // depend on the call. The result comes before the call's fields: for LNext with result 2 and a
    // point, CheckCallFields would complain of the point, since the result is not 1, while
    // CheckResult names the real trouble, the 2.
    return CheckCommonFields(raw, error) && CheckResult(raw, version, error) &&
           CheckCallFields(raw, version, error) && CheckArgsAndPoint(raw, version, error);
}

bool CheckHeader(const std::string& format, int32_t version, Phrase* error)
{
    // The name is settled before the version, whose number has meaning only within this format.
    if (format != TRACE_FORMAT_NAME) {
        *error = Words(N_("format %1$s is not %2$s"), {Quoted(format), Quoted(TRACE_FORMAT_NAME)});
        return false;
    }
    // Both ends of the range are accepted.
    if (version < TRACE_FORMAT_FIRST_VERSION || version > TRACE_FORMAT_VERSION) {
        *error = Words(VersionsMessage(TRACE_FORMAT_FIRST_VERSION, TRACE_FORMAT_VERSION),
                       {std::to_string(version), std::to_string(TRACE_FORMAT_FIRST_VERSION),
                        std::to_string(TRACE_FORMAT_VERSION)});
        return false;
    }
    return true;
}

bool CheckSequence(int32_t records, int32_t lists, int64_t bytes, const TraceRecord& record,
                   Phrase* error)
{
    // Numbering starts at 1 and leaves no gap: after 4 call records the next seq is 5, for a cut
    // record as for a call.
    const int32_t expected = records + 1;
    if (record.seq != expected) {
        *error = Words(N_("seq %1$s where %2$s comes next"),
                       {std::to_string(record.seq), std::to_string(expected)});
        return false;
    }
    if (record.cut) {
        return CheckCut(records, bytes, record, error);
    }
    // With 2 lists used so far, 1 and 2 are lists met before and 3 is the next new one, while 4 is
    // refused. Other calls have no list, so their number is not looked at. The caller must raise
    // lists when a new one appears.
    if (IsListCall(record.observed.call) && record.list > lists + 1) {
        *error = Words(N_("list %1$s is used before list %2$s, but lists are numbered in the "
                          "order of their first use"),
                       {std::to_string(record.list), std::to_string(lists + 1)});
        return false;
    }
    // Reached only by a number that is in order, so a list beyond the limit that also skips a
    // number is reported for the skip.
    if (IsListCall(record.observed.call) && record.list > TRACE_FORMAT_MOST_LISTS) {
        *error = Words(N_("list %1$s: a replay follows at most %2$s lists"),
                       {std::to_string(record.list), std::to_string(TRACE_FORMAT_MOST_LISTS)});
        return false;
    }
    return true;
}

bool CheckLibraryRules(const TraceRecord& record, Phrase* error)
{
    const ObservedCall& call = record.observed;
    if (record.cut) {
        return true;  // no call was made
    }
    switch (call.call) {
    case LibraryCall::SetP:
    case LibraryCall::ShowP:
        // Nothing is made again for these two; their fields and arguments were the business of
        // CheckRecordFields.
        return true;
    case LibraryCall::PComp:
        // Needs no list, only the two points, so it is simply called again on the record's own
        // values.
        if (PComp(&call.first, &call.second) != call.result) {
            *error = Words(N_("PComp: result does not follow from first and second"));
            return false;
        }
        return true;
    case LibraryCall::ListInit:
        // The before state plays no part, as ListInit leaves the same empty list whatever was
        // there.
        if (call.after.invalid || call.after.count != 0 || call.after.cursor != -1) {
            *error = Words(N_("ListInit: after is not the empty list that ListInit leaves"));
            return false;
        }
        return true;
    // The calls left work on an existing list and go on to be made again. In the return below, the
    // test for an invalid list must stay first: it keeps MakeCall from running, and so Rebuild
    // from indexing its arrays by a count that is out of range.
    default:
        break;
    }
    // What the library does with a list that is not valid is undefined.
    return call.before.invalid || CheckMade(record, MakeCall(record), error);
}
