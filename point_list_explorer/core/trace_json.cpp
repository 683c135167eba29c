// A line is read in one pass of RapidJSON's SAX reader: the handler takes
// each value as it comes and stops at the first that has no place in a
// record, holding each list's state to its rule as it ends; the reader then
// holds the record as a whole to the rules that span its fields.
// RapidJSON's document would read the whole line first: it would hold a
// deeply nested line in memory, and could not name a wrong value that comes
// before a syntax error, as this handler does.
#include "trace_json.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstring>

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include "text.h"

namespace {

using Field = TraceFormatField;
using StateField = TraceFormatStateField;
using CutField = TraceFormatCutField;

// What the parse expects next.
enum class Place : uint8_t {
    Record,       // the record's object
    RecordKey,    // a member's name, or the record's end
    RecordValue,  // the value of the record's member `field`
    StateKey,     // a member's name in the state `field`, or its end
    StateValue,   // the value of the state's member `state_field`
    PointList,    // the state's next point, or the list's end
    RefList,      // the state's next identity, or the list's end
    Coordinate,   // a point's next coordinate, or its end
    ArgList,      // the next argument's text, or the list's end
    CutKey,       // a member's name in the cut record's "cut", or its end
    CutValue,     // the value of its member `cut_field`
    Done
};

// The enumerator among the first count whose name is name, or -1.
template <typename Enum>
int32_t IndexOf(const char* (*name_of)(Enum), int32_t count, std::string_view name)
{
    for (int32_t i = 0; i < count; i++) {
        if (name_of(static_cast<Enum>(i)) == name) {
            return i;
        }
    }
    return -1;
}

// A point being read: where its coordinates go, where its null mark goes
// when it may be null, and its name, made only for a message: the record's
// field, "point", or a slot of the state field, "before.points[3]".
struct PointTarget {
    P* value;
    bool* null;    // null when the point may not be null
    Field field;   // the record's member
    int32_t slot;  // -1 for a point of the record itself

    std::string Name() const
    {
        return slot < 0 ? FieldName(field)
                        : FieldName(field) + ".points[" + std::to_string(slot) + "]";
    }
};

// Where a number goes, and the range it must lie in.
struct NumberSlot {
    int32_t* small = nullptr;  // a 32-bit one's, or
    int64_t* large = nullptr;  // the cut's bytes'
    int64_t least = 0;
    int64_t most = 0;
};

// RapidJSON's SAX handler: it fills the record as the events come, and
// stops the parse at the first value that has no place in a record, so that
// nesting goes no deeper than a record's.
struct RecordHandler {
    TraceRecord* record = nullptr;
    Phrase error;
    Place place = Place::Record;
    Field field = TRACE_FIELD_SEQ;  // the record's member being read
    FieldSet seen = 0;
    bool result_is_point = false;
    ListState* state = nullptr;  // the state being read, that of field
    StateField state_field = TRACE_STATE_COUNT;
    StateRead state_read;  // what the state held besides its values
    PointTarget point{};
    int32_t coordinates = 0;
    int32_t trace_version = 1;                     // of the trace the record is read from
    rapidjson::InsituStringStream bytes{nullptr};  // the line being read, in place
    std::string_view line;                         // the line as it was before
    bool read_ahead = false;                       // read a state's points at once from bytes
    int32_t args_read = 0;
    CutField cut_field = TRACE_CUT_CALLS;
    FieldSet cut_seen = 0;
    std::string format;          // the header's
    int32_t header_version = 0;  // the header's

    bool Fail(Phrase what)
    {
        error = std::move(what);
        return false;
    }

    bool Wrong();
    bool MustBe(const std::string& name, Phrase kind);
    bool SlotHere(NumberSlot* slot);
    bool RecordSlot(NumberSlot* slot);
    std::string NumberName() const;
    std::string RefName() const
    {
        return StateFieldName(field, TRACE_STATE_REFS) + "[" + std::to_string(state_read.refs) +
               "]";
    }
    bool Store(const NumberSlot& slot, int64_t value);
    bool Integer(int64_t value);
    bool NoLoneSurrogate(const char* text, rapidjson::SizeType length);
    bool Text(std::string_view text);
    bool ArgText(std::string_view text);
    bool Unreadable();
    bool BeginPoint(const PointTarget& target);
    void ReadPointsAhead();
    bool BeginState();
    bool RoomForPoint();
    bool RoomForRef();
    bool EndText(std::string_view text);
    bool StateKey(std::string_view name);
    bool CutKey(std::string_view name);
    bool RecordKey(std::string_view name);
    bool FinishState();
    bool FinishCut();
    Phrase KindOf(Field member) const;
    Phrase KindOf(StateField member) const;

    // The handler's interface, as RapidJSON calls it.
    bool Null();
    bool Bool(bool value);
    bool RawNumber(const char* text, rapidjson::SizeType length, bool /*copy*/);
    bool String(const char* text, rapidjson::SizeType length, bool /*copy*/)
    {
        return NoLoneSurrogate(text, length) && Text({text, length});
    }
    bool StartObject();
    bool Key(const char* text, rapidjson::SizeType length, bool /*copy*/)
    {
        if (!NoLoneSurrogate(text, length)) {
            return false;
        }
        switch (place) {
        case Place::StateKey:
            return StateKey({text, length});
        case Place::CutKey:
            return CutKey({text, length});
        default:
            return RecordKey({text, length});
        }
    }
    bool EndObject(rapidjson::SizeType /*members*/);
    bool StartArray();
    bool EndArray(rapidjson::SizeType /*elements*/);
    // Integers come as RapidJSON reads them; read again, as text, to
    // RawNumber. A number that is no integer stops the first reading.
    bool Int(int value) { return Integer(value); }
    bool Uint(unsigned value) { return Integer(value); }
    bool Int64(int64_t value) { return Integer(value); }
    bool Uint64(uint64_t value)
    {
        return value <= static_cast<uint64_t>(INT64_MAX) && Integer(static_cast<int64_t>(value));
    }
    static bool Double(double /*value*/) { return false; }
};

// The kind of value each record member holds, in the trace's version.
Phrase RecordHandler::KindOf(Field member) const
{
    const bool unreadable = trace_version >= kVersionWithArgs;
    switch (member) {
    case TRACE_FIELD_FILE:
    case TRACE_FIELD_FUNCTION:
    case TRACE_FIELD_CALL:
    case TRACE_FIELD_FORMAT:
    case TRACE_FIELD_END:
        return Words(N_("a string"));
    case TRACE_FIELD_POINT_REF:
    case TRACE_FIELD_RESULT_REF:
        return Words(N_("an integer or null"));
    case TRACE_FIELD_ARGS:
        return Words(N_("an array of strings"));
    case TRACE_FIELD_POINT:
        return PointKinds(trace_version);
    case TRACE_FIELD_FIRST:
    case TRACE_FIELD_SECOND:
        return AsIs("[x, y]");
    case TRACE_FIELD_RESULT:
        return Words(unreadable ? N_("an integer, or [x, y], null or \"unreadable\"")
                                : N_("an integer, or [x, y] or null"));
    case TRACE_FIELD_BEFORE:
    case TRACE_FIELD_AFTER:
    case TRACE_FIELD_CUT:
        return Words(N_("an object"));
    default:
        return Words(N_("an integer"));
    }
}

Phrase RecordHandler::KindOf(StateField member) const
{
    switch (member) {
    case TRACE_STATE_POINTS:
        return Words(N_("an array of %1$s"), std::vector<Phrase>{PointKinds(trace_version)});
    case TRACE_STATE_REFS:
        return Words(N_("an array of integers and nulls"));
    case TRACE_STATE_VALID:
        return AsIs("false");
    default:
        return Words(N_("an integer"));
    }
}

// A member of the cut record's "cut" as messages name it: "cut.calls".
std::string CutFieldName(CutField field)
{
    return FieldName(TRACE_FIELD_CUT) + "." + TraceFormatCutFieldName(field);
}

// "before.count must be an integer".
bool RecordHandler::MustBe(const std::string& name, Phrase kind)
{
    return Fail(Words(N_("%1$s must be %2$s"), std::vector<Phrase>{AsIs(name), std::move(kind)}));
}

// The value that came has no place where the parse is.
bool RecordHandler::Wrong()
{
    switch (place) {
    case Place::RecordValue:
        return MustBe(FieldName(field), KindOf(field));
    case Place::StateValue:
        return MustBe(StateFieldName(field, state_field), KindOf(state_field));
    case Place::PointList:
        return MustBe(PointTarget{nullptr, nullptr, field, state_read.points}.Name(),
                      PointKinds(trace_version));
    case Place::RefList:
        return MustBe(RefName(), Words(N_("an integer or null")));
    case Place::Coordinate:
        return MustBe(point.Name(),
                      point.null != nullptr ? PointKinds(trace_version) : AsIs("[x, y]"));
    case Place::ArgList:
        return MustBe(FieldName(field) + "[" + std::to_string(args_read) + "]",
                      Words(N_("a string")));
    case Place::CutValue:
        return MustBe(CutFieldName(cut_field), Words(N_("an integer")));
    default:
        return Fail(Words(N_("a record must be a JSON object")));
    }
}

// Every integer of a record is 32-bit: a point's x and y, a state's count
// and cursor; seq, line and list count from 1; result and the header's
// version may be any. The cut record's calls count from 0 as seq does, and
// its bytes are 64-bit.
bool RecordHandler::SlotHere(NumberSlot* slot)
{
    switch (place) {
    case Place::Coordinate:
        if (coordinates == 2) {
            return false;
        }
        *slot = {coordinates == 0 ? &point.value->x : &point.value->y, nullptr, INT32_MIN,
                 INT32_MAX};
        return true;
    case Place::RefList:
        if (!RoomForRef()) {
            return false;
        }
        *slot = {&state->refs[state_read.refs], nullptr, 0, INT32_MAX};
        return true;
    case Place::StateValue:
        if (state_field != TRACE_STATE_COUNT && state_field != TRACE_STATE_CURSOR) {
            return false;
        }
        *slot = {state_field == TRACE_STATE_COUNT ? &state->count : &state->cursor, nullptr,
                 INT32_MIN, INT32_MAX};
        return true;
    case Place::CutValue:
        *slot = cut_field == TRACE_CUT_CALLS
                    ? NumberSlot{&record->cut_calls, nullptr, 0, INT32_MAX}
                    : NumberSlot{nullptr, &record->cut_bytes, 0, INT64_MAX};
        return true;
    case Place::RecordValue:
        return RecordSlot(slot);
    default:
        return false;
    }
}

bool RecordHandler::RecordSlot(NumberSlot* slot)
{
    int32_t* target = nullptr;
    switch (field) {
    case TRACE_FIELD_SEQ:
        target = &record->seq;
        break;
    case TRACE_FIELD_LINE:
        target = &record->line;
        break;
    case TRACE_FIELD_LIST:
        target = &record->list;
        break;
    case TRACE_FIELD_THREAD:
        target = &record->thread;
        break;
    case TRACE_FIELD_RESULT:
        target = &record->observed.result;
        break;
    case TRACE_FIELD_VERSION:
        target = &header_version;
        break;
    case TRACE_FIELD_POINT_REF:
        target = &record->observed.point.ref;
        break;
    case TRACE_FIELD_RESULT_REF:
        target = &record->observed.removed.ref;
        break;
    case TRACE_FIELD_FIRST_REF:
        target = &record->observed.first_ref;
        break;
    case TRACE_FIELD_SECOND_REF:
        target = &record->observed.second_ref;
        break;
    case TRACE_FIELD_STDOUT:
        *slot = {nullptr, &record->stdout_bytes, 0, INT64_MAX};
        return true;
    default:
        return false;
    }
    const bool counted = field != TRACE_FIELD_RESULT && field != TRACE_FIELD_VERSION;
    *slot = {target, nullptr, counted ? 1 : INT32_MIN, INT32_MAX};
    return true;
}

// The number where the parse is, as a message names it: "point: x",
// "before.count", "cut.bytes", "seq".
std::string RecordHandler::NumberName() const
{
    switch (place) {
    case Place::Coordinate:
        return point.Name() + (coordinates == 0 ? ": x" : ": y");
    case Place::StateValue:
        return StateFieldName(field, state_field);
    case Place::RefList:
        return RefName();
    case Place::CutValue:
        return CutFieldName(cut_field);
    default:
        return FieldName(field);
    }
}

// Stores the number in its slot, and the parse goes on after it.
bool RecordHandler::Store(const NumberSlot& slot, int64_t value)
{
    if (slot.small != nullptr) {
        *slot.small = static_cast<int32_t>(value);
    } else if (slot.large != nullptr) {
        *slot.large = value;
    }
    switch (place) {
    case Place::Coordinate:
        coordinates++;
        break;
    case Place::RefList:
        state_read.refs++;
        break;
    case Place::StateValue:
        place = Place::StateKey;
        break;
    case Place::CutValue:
        place = Place::CutKey;
        break;
    default:
        place = Place::RecordKey;
        break;
    }
    return true;
}

// A number as its text, when the line is read again to say what is wrong.
bool RecordHandler::RawNumber(const char* text, rapidjson::SizeType length, bool /*copy*/)
{
    NumberSlot slot;
    if (!SlotHere(&slot)) {
        return Wrong();
    }
    int64_t value = 0;
    Phrase why;
    if (!ParseDecimal(NumberName(), {text, length}, slot.least, slot.most, &value, &why)) {
        return Fail(std::move(why));
    }
    return Store(slot, value);
}

// An integer as RapidJSON reads it. One out of range stops the parse, which
// then reads the line again to say why.
bool RecordHandler::Integer(int64_t value)
{
    NumberSlot slot;
    if (!SlotHere(&slot)) {
        return Wrong();
    }
    return value >= slot.least && value <= slot.most && Store(slot, value);
}

bool RecordHandler::Text(std::string_view text)
{
    if (place == Place::ArgList) {
        return ArgText(text);
    }
    const bool may_be_unreadable =
        place == Place::PointList || (place == Place::RecordValue &&
                                      (field == TRACE_FIELD_POINT || field == TRACE_FIELD_RESULT));
    if (may_be_unreadable && trace_version >= kVersionWithArgs && text == TRACE_FORMAT_UNREADABLE) {
        return Unreadable();
    }
    const bool named = field == TRACE_FIELD_FILE || field == TRACE_FIELD_FUNCTION ||
                       field == TRACE_FIELD_CALL || field == TRACE_FIELD_END;
    if (place != Place::RecordValue || !(named || field == TRACE_FIELD_FORMAT)) {
        return Wrong();
    }
    if (text.find('\0') != std::string_view::npos) {
        return Fail(Words(N_("%1$s holds a NUL character"), {FieldName(field)}));
    }
    if (field == TRACE_FIELD_CALL) {
        const int32_t call = IndexOf(TraceFormatCallName, TRACE_CALLS, text);
        if (call < 0) {
            return Fail(Words(N_("unknown call %1$s"), {Quoted(text)}));
        }
        record->observed.call = static_cast<LibraryCall>(call);
    } else if (field == TRACE_FIELD_END) {
        return EndText(text);
    } else if (field == TRACE_FIELD_FORMAT) {
        format = text;
    } else {
        (field == TRACE_FIELD_FILE ? record->file : record->function) = std::string(text);
    }
    place = Place::RecordKey;
    return true;
}

// The end record's "end": how the program ended.
bool RecordHandler::EndText(std::string_view text)
{
    const int32_t end = IndexOf(TraceFormatEndName, TRACE_ENDS, text);
    if (end < 0) {
        return Fail(Words(N_("unknown end %1$s"), {Quoted(text)}));
    }
    record->end = true;
    record->ended_by = static_cast<TraceFormatEnd>(end);
    place = Place::RecordKey;
    return true;
}

// An argument's text, as the program wrote it: never empty, as the
// preprocessor makes it. Those past the most a call has are only counted,
// for the message that says how many there were.
bool RecordHandler::ArgText(std::string_view text)
{
    const auto name = [this] { return FieldName(field) + "[" + std::to_string(args_read) + "]"; };
    if (text.empty()) {
        return Fail(Words(N_("%1$s is empty"), {name()}));
    }
    if (text.find('\0') != std::string_view::npos) {
        return Fail(Words(N_("%1$s holds a NUL character"), {name()}));
    }
    if (args_read < kMostCallArguments) {
        record->observed.args.at(static_cast<size_t>(args_read)) = std::string(text);
    }
    args_read++;
    return true;
}

// "unreadable", where a point that may be null can be: in a state's points,
// in "point" and in "result".
bool RecordHandler::Unreadable()
{
    if (place == Place::PointList) {
        if (!RoomForPoint()) {
            return false;
        }
        state->unreadable_at[state_read.points] = true;
        state_read.points++;
        return true;
    }
    PointReference* const target =
        field == TRACE_FIELD_POINT ? &record->observed.point : &record->observed.removed;
    target->unreadable = true;
    result_is_point = result_is_point || field == TRACE_FIELD_RESULT;
    place = Place::RecordKey;
    return true;
}

// The 32-bit integer that a JSON number at text is, when it is written as
// JSON writes an integer, with no fraction or exponent; returns the byte
// after it, or null.
char* ReadInteger(char* text, int32_t* value)
{
    constexpr int64_t kBase = 10;
    constexpr std::ptrdiff_t kMostDigits = 10;  // 2147483647
    const bool minus = *text == '-';
    char* const digits = text + (minus ? 1 : 0);
    char* next = digits;
    int64_t magnitude = 0;
    while (*next >= '0' && *next <= '9' && next - digits <= kMostDigits) {
        magnitude = magnitude * kBase + (*next - '0');
        next++;
    }
    const std::ptrdiff_t count = next - digits;
    const bool plain = count > 0 && count <= kMostDigits && (digits[0] != '0' || count == 1) &&
                       *next != '.' && *next != 'e' && *next != 'E';
    const int64_t signed_value = minus ? -magnitude : magnitude;
    if (!plain || signed_value < INT32_MIN || signed_value > INT32_MAX) {
        return nullptr;
    }
    *value = static_cast<int32_t>(signed_value);
    return next;
}

// A state's points read at once, when every one is [x, y] of two integers
// with nothing but spaces around them: the bulk of a trace, which RapidJSON
// would read value by value. The first thing of another kind, or more
// points than a list holds, leaves the whole array to RapidJSON, which then
// reads it as it reads any, so that what is read, and what is said to be
// wrong, stays the same. The stream is left at the array's end, which
// RapidJSON takes next.
void RecordHandler::ReadPointsAhead()
{
    char* next = bytes.src_;
    const auto spaces = [&next] {
        while (*next == ' ') {
            next++;
        }
    };
    const auto expect = [&next, &spaces](char byte) {
        spaces();
        if (*next != byte) {
            return false;
        }
        next++;
        spaces();
        return true;
    };
    spaces();
    int32_t read = 0;
    while (*next != ']') {
        P read_point{};
        if (read == LIST_CAPACITY || (read > 0 && !expect(',')) || !expect('[') ||
            (next = ReadInteger(next, &read_point.x)) == nullptr || !expect(',') ||
            (next = ReadInteger(next, &read_point.y)) == nullptr || !expect(']')) {
            return;
        }
        state->points[read] = read_point;
        read++;
    }
    state_read.points = read;
    bytes.src_ = next;
}

bool RecordHandler::BeginPoint(const PointTarget& target)
{
    point = target;
    coordinates = 0;
    place = Place::Coordinate;
    return true;
}

bool RecordHandler::BeginState()
{
    state = field == TRACE_FIELD_BEFORE ? &record->observed.before : &record->observed.after;
    state_read = StateRead{};
    place = Place::StateKey;
    return true;
}

// A state holds at most a full list's points.
bool RecordHandler::RoomForPoint()
{
    return state_read.points < LIST_CAPACITY ||
           Fail(Words(N_("%1$s: more than %2$s points"),
                      {FieldName(field), std::to_string(LIST_CAPACITY)}));
}

// And as many identities.
bool RecordHandler::RoomForRef()
{
    return state_read.refs < LIST_CAPACITY ||
           Fail(Words(N_("%1$s: more than %2$s refs"),
                      {FieldName(field), std::to_string(LIST_CAPACITY)}));
}

bool RecordHandler::Null()
{
    if (place == Place::PointList) {
        if (!RoomForPoint()) {
            return false;
        }
        state->null_at[state_read.points] = true;
        state_read.points++;
        return true;
    }
    if (place == Place::RefList) {
        if (!RoomForRef()) {
            return false;
        }
        state_read.ref_null[state_read.refs] = true;
        state_read.refs++;
        return true;
    }
    // A null identity leaves it 0, which no identity of a record is.
    if (place == Place::RecordValue &&
        (field == TRACE_FIELD_POINT_REF || field == TRACE_FIELD_RESULT_REF)) {
        place = Place::RecordKey;
        return true;
    }
    if (place != Place::RecordValue ||
        (field != TRACE_FIELD_POINT && field != TRACE_FIELD_RESULT)) {
        return Wrong();
    }
    PointReference* const target =
        field == TRACE_FIELD_POINT ? &record->observed.point : &record->observed.removed;
    target->null = true;
    result_is_point = result_is_point || field == TRACE_FIELD_RESULT;
    place = Place::RecordKey;
    return true;
}

bool RecordHandler::Bool(bool value)
{
    if (place != Place::StateValue || state_field != TRACE_STATE_VALID) {
        return Wrong();
    }
    if (value) {
        return Fail(Words(N_("%1$s is true, but only a list that is not valid records it"),
                          {StateFieldName(field, TRACE_STATE_VALID)}));
    }
    state->invalid = true;
    place = Place::StateKey;
    return true;
}

bool RecordHandler::StartObject()
{
    if (place == Place::Record) {
        place = Place::RecordKey;
        return true;
    }
    if (place == Place::RecordValue &&
        (field == TRACE_FIELD_BEFORE || field == TRACE_FIELD_AFTER)) {
        return BeginState();
    }
    if (place == Place::RecordValue && field == TRACE_FIELD_CUT) {
        record->cut = true;
        cut_seen = 0;
        place = Place::CutKey;
        return true;
    }
    return Wrong();
}

bool RecordHandler::StateKey(std::string_view name)
{
    const int32_t index = IndexOf(TraceFormatStateFieldName, TRACE_STATE_FIELDS, name);
    if (index < 0 || !InVersion(static_cast<StateField>(index), trace_version)) {
        return Fail(Words(N_("%1$s: unknown field %2$s"), {FieldName(field), Quoted(name)}));
    }
    state_field = static_cast<StateField>(index);
    if ((state_read.members & Bit(state_field)) != 0) {
        return Fail(Words(N_("%1$s: field %2$s appears twice"), {FieldName(field), Quoted(name)}));
    }
    state_read.members |= Bit(state_field);
    place = Place::StateValue;
    return true;
}

bool RecordHandler::CutKey(std::string_view name)
{
    const int32_t index = IndexOf(TraceFormatCutFieldName, TRACE_CUT_FIELDS, name);
    if (index < 0) {
        return Fail(
            Words(N_("%1$s: unknown field %2$s"), {FieldName(TRACE_FIELD_CUT), Quoted(name)}));
    }
    cut_field = static_cast<CutField>(index);
    if ((cut_seen & Bit(cut_field)) != 0) {
        return Fail(Words(N_("%1$s: field %2$s appears twice"),
                          {FieldName(TRACE_FIELD_CUT), Quoted(name)}));
    }
    cut_seen |= Bit(cut_field);
    place = Place::CutValue;
    return true;
}

bool RecordHandler::RecordKey(std::string_view name)
{
    const int32_t index = IndexOf(TraceFormatFieldName, TRACE_FIELDS, name);
    if (index < 0 || !InVersion(static_cast<Field>(index), trace_version)) {
        return Fail(Words(N_("unknown field %1$s"), {Quoted(name)}));
    }
    field = static_cast<Field>(index);
    if ((seen & Bit(field)) != 0) {
        return Fail(Words(N_("field %1$s appears twice"), {Quoted(name)}));
    }
    seen |= Bit(field);
    place = Place::RecordValue;
    return true;
}

// The state as a whole, once its members are read.
bool RecordHandler::FinishState()
{
    if (!CheckState(FieldName(field), state_read, *state, trace_version, &error)) {
        return false;
    }
    place = Place::RecordKey;
    return true;
}

// The cut record's "cut", once its members are read.
bool RecordHandler::FinishCut()
{
    if (!CheckCutMembers(cut_seen, &error)) {
        return false;
    }
    place = Place::RecordKey;
    return true;
}

bool RecordHandler::EndObject(rapidjson::SizeType /*members*/)
{
    if (place == Place::StateKey) {
        return FinishState();
    }
    if (place == Place::CutKey) {
        return FinishCut();
    }
    place = Place::Done;
    return true;
}

bool RecordHandler::StartArray()
{
    if (place == Place::RecordValue) {
        switch (field) {
        case TRACE_FIELD_ARGS:
            args_read = 0;
            place = Place::ArgList;
            return true;
        case TRACE_FIELD_POINT:
            return BeginPoint(
                {&record->observed.point.value, &record->observed.point.null, field, -1});
        case TRACE_FIELD_FIRST:
            return BeginPoint({&record->observed.first, nullptr, field, -1});
        case TRACE_FIELD_SECOND:
            return BeginPoint({&record->observed.second, nullptr, field, -1});
        case TRACE_FIELD_RESULT:
            result_is_point = true;
            return BeginPoint(
                {&record->observed.removed.value, &record->observed.removed.null, field, -1});
        default:
            return Wrong();
        }
    }
    if (place == Place::StateValue && state_field == TRACE_STATE_POINTS) {
        place = Place::PointList;
        if (read_ahead) {
            ReadPointsAhead();
        }
        return true;
    }
    if (place == Place::StateValue && state_field == TRACE_STATE_REFS) {
        place = Place::RefList;
        return true;
    }
    if (place == Place::PointList) {
        return RoomForPoint() &&
               BeginPoint({&state->points[state_read.points], &state->null_at[state_read.points],
                           field, state_read.points});
    }
    return Wrong();
}

bool RecordHandler::EndArray(rapidjson::SizeType /*elements*/)
{
    if (place == Place::PointList || place == Place::RefList) {
        place = Place::StateKey;
        return true;
    }
    if (place == Place::ArgList) {
        place = Place::RecordKey;
        return true;
    }
    if (coordinates != 2) {
        return Wrong();
    }
    if (point.slot < 0) {
        place = Place::RecordKey;
    } else {
        place = Place::PointList;
        state_read.points++;
    }
    return true;
}

// RapidJSON's message for a syntax error, as the rest of a sentence.
Phrase SyntaxError(rapidjson::ParseErrorCode code, size_t offset)
{
    std::string what = rapidjson::GetParseError_En(code);
    if (!what.empty() && what.back() == '.') {
        what.pop_back();
    }
    if (!what.empty() && what[0] >= 'A' && what[0] <= 'Z') {
        what[0] = static_cast<char>(what[0] - 'A' + 'a');
    }
    return Words(N_("not JSON at column %1$s: %2$s"), {std::to_string(offset + 1), what});
}

// Whether the string just read, decoded in place at text, was written
// without a lone low surrogate, "\udc00": RapidJSON refuses a lone high
// one, but decodes a low one to bytes that are not UTF-8, which is refused
// here as RapidJSON refuses the high one. A surrogate decodes to ED A0 to
// ED BF, which a string seldom holds: only then is it read again as it was
// written, where raw bytes may have given the same.
bool RecordHandler::NoLoneSurrogate(const char* text, rapidjson::SizeType length)
{
    const std::string_view decoded(text, length);
    constexpr char kSurrogateLead = '\xED';
    constexpr unsigned char kFirstSurrogateSecond = 0xA0;
    constexpr unsigned char kLastSurrogateSecond = 0xBF;
    bool surrogate_bytes = false;
    for (size_t at = decoded.find(kSurrogateLead); at != std::string_view::npos && !surrogate_bytes;
         at = decoded.find(kSurrogateLead, at + 1)) {
        surrogate_bytes = at + 1 < decoded.size() &&
                          static_cast<unsigned char>(decoded[at + 1]) >= kFirstSurrogateSecond &&
                          static_cast<unsigned char>(decoded[at + 1]) <= kLastSurrogateSecond;
    }
    if (!surrogate_bytes) {
        return true;
    }
    constexpr size_t kEscapeBytes = 6;  // \uXXXX
    constexpr int kHexBase = 16;
    constexpr unsigned kFirstHigh = 0xD800;
    constexpr unsigned kFirstLow = 0xDC00;
    constexpr unsigned kLastLow = 0xDFFF;
    // As written, the string starts where its bytes now start and ends at
    // its first quote that no backslash escapes; RapidJSON has read four
    // hex digits after each "\u", and a low surrogate after each high one.
    for (auto at = static_cast<size_t>(text - bytes.head_); line[at] != '"'; at++) {
        if (line[at] != '\\') {
            continue;
        }
        if (line[at + 1] != 'u') {
            at++;
            continue;
        }
        unsigned value = 0;
        std::from_chars(line.data() + at + 2, line.data() + at + kEscapeBytes, value, kHexBase);
        if (value >= kFirstLow && value <= kLastLow) {
            return Fail(SyntaxError(rapidjson::kParseErrorStringUnicodeSurrogateInvalid, at));
        }
        const bool high = value >= kFirstHigh && value < kFirstLow;
        at += (high ? 2 * kEscapeBytes : kEscapeBytes) - 1;
    }
    return true;
}

// What is wrong with the line as a line, before its JSON; nothing when
// nothing is.
Phrase LineProblem(std::string_view line)
{
    if (line.empty()) {
        return Words(N_("an empty line, where a record should be"));
    }
    const char* const nul = static_cast<const char*>(std::memchr(line.data(), '\0', line.size()));
    if (nul != nullptr) {
        return Words(N_("a NUL byte at column %1$s"), {std::to_string(nul - line.data() + 1)});
    }
    return AsIs("");
}

// Parses the line with the handler; on failure says why, the handler's
// reason first.
bool ParseLine(std::string_view line, RecordHandler* handler, Phrase* error)
{
    *error = LineProblem(line);
    if (!SaysNothing(*error)) {
        return false;
    }
    // In place, in a copy of the line ended by a NUL: the reader then needs
    // no stack of its own for strings and numbers. RapidJSON reads the
    // integers itself; when the line is not a good record, it is read again
    // with its numbers as text, which the handler reads, to say exactly what
    // is wrong with a number that is not one of a record.
    std::string text(line);
    rapidjson::Reader reader;
    handler->bytes = rapidjson::InsituStringStream(text.data());
    handler->line = line;
    handler->read_ahead = true;
    if (!reader.Parse<rapidjson::kParseInsituFlag>(handler->bytes, *handler).IsError()) {
        return true;
    }
    RecordHandler again;
    again.record = handler->record;
    again.trace_version = handler->trace_version;
    *again.record = TraceRecord{};
    *handler = again;
    text = line;
    handler->bytes = rapidjson::InsituStringStream(text.data());
    handler->line = line;
    constexpr unsigned kFlags = rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag;
    const rapidjson::ParseResult parsed = reader.Parse<kFlags>(handler->bytes, *handler);
    if (parsed.IsError()) {
        *error = parsed.Code() == rapidjson::kParseErrorTermination
                     ? handler->error
                     : SyntaxError(parsed.Code(), parsed.Offset());
        return false;
    }
    return true;
}

}  // namespace

bool ReadRecordJson(std::string_view line, int32_t version, RawRecord* raw, Phrase* error)
{
    *raw = RawRecord{};
    RecordHandler handler;
    handler.record = &raw->record;
    handler.trace_version = version;
    if (!ParseLine(line, &handler, error)) {
        return false;
    }
    raw->fields = handler.seen;
    raw->result_is_point = handler.result_is_point;
    raw->args_read = handler.args_read;
    raw->record.observed.arg_count = std::min(handler.args_read, kMostCallArguments);
    raw->record.observed.has_point = (handler.seen & Bit(TRACE_FIELD_POINT)) != 0;
    return true;
}

bool ReadHeaderJson(std::string_view line, RawHeader* header, Phrase* error)
{
    TraceRecord unused;
    RecordHandler handler;
    handler.record = &unused;
    // A NUL byte is named as in a record; anything else makes it no header.
    if (line.find('\0') != std::string_view::npos) {
        *error = LineProblem(line);
        return false;
    }
    Phrase why;
    const bool parsed = ParseLine(line, &handler, &why);
    if (!parsed || handler.seen != (Bit(TRACE_FIELD_FORMAT) | Bit(TRACE_FIELD_VERSION))) {
        *error = parsed && handler.format == TRACE_FORMAT_NAME &&
                         (handler.seen & Bit(TRACE_FIELD_VERSION)) == 0
                     ? Words(N_("the header has no \"version\""))
                     : Words(N_("not a point_list trace: its first line is not %1$s"),
                             {TRACE_FORMAT_HEADER_LINE});
        return false;
    }
    header->format = handler.format;
    header->version = handler.header_version;
    return true;
}
