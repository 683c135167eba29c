#include "trace_check.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "list_model.h"
#include "point_list.h"
#include "trace_format.h"

namespace {

using Json = rapidjson::Value;

// A point as a record gives it: a null reference, one that could not be
// read, or [x, y]; and its reference's identity, -1 for a null one, 0 for a
// slot that could not be read.
struct Point {
    enum class Kind : uint8_t { Null, Unreadable, Read };
    Kind kind = Kind::Null;
    P value{};
    int64_t ref = -1;
};

// A list as a record gives it.
struct ListValue {
    bool null = false;
    bool valid = true;  // false: count and cursor only
    int32_t count = 0;
    int32_t cursor = -1;
    std::vector<Point> points;
};

bool SamePoint(const Point& first, const Point& second)
{
    return first.kind == second.kind && first.ref == second.ref &&
           (first.kind != Point::Kind::Read ||
            (first.value.x == second.value.x && first.value.y == second.value.y));
}

// The four-iterator form of std::equal also compares the lengths, so lists of one and two points
// differ without reading past the shorter one. Lists that are not valid carry no points here and
// are compared by count and cursor.
bool SameList(const ListValue& first, const ListValue& second)
{
    return first.null == second.null && first.valid == second.valid &&
           first.count == second.count && first.cursor == second.cursor &&
           std::equal(first.points.begin(), first.points.end(), second.points.begin(),
                      second.points.end(), SamePoint);
}

// A member that is known to be there: every read follows a check of the
// names, as operator[] would make up a null value for a missing one.
const Json& Field(const Json& record, TraceFormatField field)
{
    return record.FindMember(TraceFormatFieldName(field))->value;
}

const Json& Field(const Json& state, TraceFormatStateField field)
{
    return state.FindMember(TraceFormatStateFieldName(field))->value;
}

bool Has(const Json& record, TraceFormatField field)
{
    return record.HasMember(TraceFormatFieldName(field));
}

std::string CallName(TraceFormatCall call)
{
    return TraceFormatCallName(call);
}

// The call that the record's "call" names; false for none.
bool CallNamed(const std::string& name, TraceFormatCall* call)
{
    // Relies on the calls being numbered from 0 up to TRACE_CALLS - 1 without gaps. When no name
    // matches, *call keeps what the caller put there.
    for (int index = 0; index < TRACE_CALLS; index++) {
        if (name == TraceFormatCallName(static_cast<TraceFormatCall>(index))) {
            *call = static_cast<TraceFormatCall>(index);
            return true;
        }
    }
    return false;
}

std::string Describe(const Point& point)
{
    switch (point.kind) {
    case Point::Kind::Null:
        return "null";
    case Point::Kind::Unreadable:
        return std::string(TRACE_FORMAT_UNREADABLE) + " #" + std::to_string(point.ref);
    case Point::Kind::Read:
        break;
    }
    return "[" + std::to_string(point.value.x) + ", " + std::to_string(point.value.y) + "] #" +
           std::to_string(point.ref);
}

std::string Describe(const ListValue& list)
{
    if (list.null) {
        return "null";
    }
    std::string text =
        "count " + std::to_string(list.count) + ", cursor " + std::to_string(list.cursor);
    if (!list.valid) {
        return text + ", not valid";
    }
    text += ", points";
    for (const Point& point : list.points) {
        text += " " + Describe(point);
    }
    return text;
}

// The names of the fields each call has, in order; LFirst and LNext have
// "point" and "point_ref" only when they delivered one, a record has
// "thread" once the trace names the threads, and "stdout", last, when the
// trace records standard output's place.
std::vector<std::string> FieldsOf(TraceFormatCall call, bool delivered, bool threaded,
                                  bool with_stdout)
{
    std::vector<TraceFormatField> fields = {TRACE_FIELD_SEQ};
    if (threaded) {
        fields.push_back(TRACE_FIELD_THREAD);
    }
    fields.insert(fields.end(), {TRACE_FIELD_FILE, TRACE_FIELD_LINE, TRACE_FIELD_FUNCTION,
                                 TRACE_FIELD_CALL, TRACE_FIELD_ARGS});
    // The call's own, in the order the format gives them.
    const bool may_leave_out_point = call == TRACE_CALL_LFIRST || call == TRACE_CALL_LNEXT;
    for (int field = TRACE_FIELD_LIST; field < TRACE_FIELD_CUT; field++) {
        const bool own = (TraceFormatCallFields(call, TRACE_FORMAT_VERSION) &
                          (1U << static_cast<unsigned>(field))) != 0;
        const bool delivery = field == TRACE_FIELD_POINT || field == TRACE_FIELD_POINT_REF;
        if (own && (!delivery || delivered || !may_leave_out_point)) {
            fields.push_back(static_cast<TraceFormatField>(field));
        }
    }
    if (with_stdout) {
        fields.push_back(TRACE_FIELD_STDOUT);
    }
    std::vector<std::string> names;
    std::transform(fields.begin(), fields.end(), std::back_inserter(names),
                   [](TraceFormatField field) { return TraceFormatFieldName(field); });
    return names;
}

// Keeps the order of the JSON text and any repeated name, since rapidjson stores members as they
// were parsed. One comparison with an expected list therefore catches missing, extra, doubled and
// reordered fields.
std::vector<std::string> NamesOf(const Json& record)
{
    std::vector<std::string> names;
    for (auto member = record.MemberBegin(); member != record.MemberEnd(); ++member) {
        names.emplace_back(member->name.GetString(), member->name.GetStringLength());
    }
    return names;
}

// Whether a point of the record may be "unreadable": one read through a
// reference that the library never read through itself.
enum class Readability : uint8_t { Always, MayFail };

// The identity of a reference, an integer from 1, or null exactly where its
// point is; 0 too (may_be_zero) for a slot that could not be read.
bool ReadRef(const Json& value, Point* point, bool may_be_zero)
{
    if (point->kind == Point::Kind::Null) {
        return value.IsNull();
    }
    if (!value.IsInt64()) {
        return false;
    }
    point->ref = value.GetInt64();
    return point->ref >= 1 ||
           (may_be_zero && point->ref == 0 && point->kind == Point::Kind::Unreadable);
}

// Returns whether the value has an allowed form; null is one of them, so callers that need
// coordinates must also look at kind. The point is reset first, so nothing from an earlier read
// survives a failure.
bool ReadPoint(const Json& value, Point* point, Readability readability)
{
    *point = Point{};
    if (value.IsNull()) {
        return true;
    }
    if (value.IsString()) {
        point->kind = Point::Kind::Unreadable;
        return readability == Readability::MayFail &&
               std::string(value.GetString()) == TRACE_FORMAT_UNREADABLE;
    }
    // IsInt holds for integers that fit in 32 bits, so [1, 2147483648] and [1.0, 2] are both
    // refused, as is an array of one or three elements. The size is tested before the elements are
    // indexed.
    if (!value.IsArray() || value.Size() != 2 || !value[0].IsInt() || !value[1].IsInt()) {
        return false;
    }
    point->kind = Point::Kind::Read;
    point->value = P{value[0].GetInt(), value[1].GetInt()};
    return true;
}

// A list state: null, or {count, cursor, points, refs} when it is readable,
// else {count, cursor, "valid": false}.
bool ReadList(const Json& value, ListValue* list)
{
    *list = ListValue{};
    if (value.IsNull()) {
        list->null = true;
        return true;
    }
    if (!value.IsObject()) {
        return false;
    }
    const std::vector<std::string> names = NamesOf(value);
    const auto name_of = TraceFormatStateFieldName;
    const std::vector<std::string> points_and_refs = {
        name_of(TRACE_STATE_COUNT), name_of(TRACE_STATE_CURSOR), name_of(TRACE_STATE_POINTS),
        name_of(TRACE_STATE_REFS)};
    const std::vector<std::string> not_valid = {
        name_of(TRACE_STATE_COUNT), name_of(TRACE_STATE_CURSOR), name_of(TRACE_STATE_VALID)};
    const bool has_points = names == points_and_refs;
    if (!has_points && names != not_valid) {
        return false;
    }
    const Json& count = Field(value, TRACE_STATE_COUNT);
    const Json& cursor = Field(value, TRACE_STATE_CURSOR);
    if (!count.IsInt() || !cursor.IsInt()) {
        return false;
    }
    list->count = count.GetInt();
    list->cursor = cursor.GetInt();
    list->valid = TraceFormatListValid(list->count, list->cursor);
    if (!list->valid) {
        return !has_points && Field(value, TRACE_STATE_VALID).IsFalse();
    }
    const auto size = static_cast<rapidjson::SizeType>(list->count);
    if (!has_points || !Field(value, TRACE_STATE_POINTS).IsArray() ||
        Field(value, TRACE_STATE_POINTS).Size() != size ||
        !Field(value, TRACE_STATE_REFS).IsArray() ||
        Field(value, TRACE_STATE_REFS).Size() != size) {
        return false;
    }
    for (rapidjson::SizeType slot = 0; slot < size; slot++) {
        Point point;
        if (!ReadPoint(Field(value, TRACE_STATE_POINTS)[slot], &point, Readability::MayFail) ||
            !ReadRef(Field(value, TRACE_STATE_REFS)[slot], &point, true)) {
            return false;
        }
        list->points.push_back(point);
    }
    return true;
}

struct Checker {
    std::string source_dir;
    std::map<std::string, std::vector<std::string>> sources;  // by file, its lines
    std::map<int64_t, ListValue> last_after;                  // by list number
    int64_t lists = 0;
    int32_t threads = 1;       // numbered so far: a record that names none is thread 1's
    bool threaded = false;     // a record named its thread: every one after it must
    bool with_stdout = false;  // the first record said where standard output stood: all must
    int64_t stdout_at = 0;     // where the latest record said it stood
    int64_t refs = 0;          // the identities given so far
    std::map<int64_t, Point> record_refs;  // each identity of the record being read, with its point
    TraceCheck result;
};

// Labels the message with the current record count, so CheckRecord must count a record before
// checking it. The cut record is not counted: after four calls, a problem with it is labelled "seq
// 4".
void Problem(Checker* checker, const std::string& what)
{
    checker->result.problems.push_back("seq " + std::to_string(checker->result.records) + ": " +
                                       what);
}

const std::vector<std::string>& SourceLines(Checker* checker, const std::string& file)
{
    const auto found = checker->sources.find(file);
    if (found != checker->sources.end()) {
        return found->second;
    }
    // The entry is made before the file is read, so a file that cannot be opened is remembered as
    // having no lines, and calls said to be in it are reported by CheckSite. The returned
    // reference stays good when later files are added, as std::map does not move its elements.
    std::vector<std::string>& lines = checker->sources[file];
    std::ifstream source(file.front() == '/' ? file : checker->source_dir + "/" + file);
    for (std::string line; std::getline(source, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string WithoutSpace(const std::string& text)
{
    std::string kept;
    // The cast is needed because std::isspace is undefined for negative values, which a plain char
    // can have for bytes above 127.
    std::copy_if(text.begin(), text.end(), std::back_inserter(kept),
                 [](char byte) { return std::isspace(static_cast<unsigned char>(byte)) == 0; });
    return kept;
}

// An argument's text that the tracer cut: the most bytes it writes of one,
// or up to three fewer, where a UTF-8 character would have been split, and
// the mark of a cut.
bool IsCut(const std::string& text)
{
    const std::string mark = TRACE_FORMAT_CUT_MARK;
    const size_t kept = text.size() - std::min(text.size(), mark.size());
    return text.size() > mark.size() && text.compare(kept, mark.size(), mark) == 0 &&
           kept <= TRACE_FORMAT_MOST_TEXT_BYTES && kept + 3 >= TRACE_FORMAT_MOST_TEXT_BYTES;
}

// The call as "args" gives it, "LInSert(&list,&point)", or as far as the
// first argument that the tracer cut, "LInSert(&list,&poi"; "" when "args"
// is not an array of as many strings as the call has parameters.
std::string CallText(const Json& record, TraceFormatCall call)
{
    const Json& args = Field(record, TRACE_FIELD_ARGS);
    if (!args.IsArray() ||
        args.Size() != static_cast<rapidjson::SizeType>(TraceFormatArgCount(call))) {
        return "";
    }
    std::string text = CallName(call) + "(";
    for (const Json& arg : args.GetArray()) {
        if (!arg.IsString()) {
            return "";
        }
        const std::string arg_text(arg.GetString(), arg.GetStringLength());
        text += text.back() == '(' ? "" : ",";
        if (IsCut(arg_text)) {
            return text + arg_text.substr(0, arg_text.size() - sizeof TRACE_FORMAT_CUT_MARK + 1);
        }
        text += arg_text;
    }
    return text + ")";
}

// The call site: the line named must hold the call as "args" gives it, its
// arguments as the program wrote them, space aside.
void CheckSite(Checker* checker, const Json& record, TraceFormatCall call)
{
    if (!Field(record, TRACE_FIELD_FILE).IsString() || !Field(record, TRACE_FIELD_LINE).IsInt() ||
        !Field(record, TRACE_FIELD_FUNCTION).IsString()) {
        Problem(checker, "file, line or function of the wrong type");
        return;
    }
    const std::string call_text = CallText(record, call);
    if (call_text.empty()) {
        Problem(checker, "args is not " + std::to_string(TraceFormatArgCount(call)) + " strings");
        return;
    }
    const std::string file = Field(record, TRACE_FIELD_FILE).GetString();
    const int line = Field(record, TRACE_FIELD_LINE).GetInt();
    const std::vector<std::string>& lines = SourceLines(checker, file);
    // Lines count from 1, and the range is tested before the index is formed. Both texts lose
    // their white space, so "    LInSert(&list, &point);" becomes "LInSert(&list,&point);" and
    // holds "LInSert(&list,&point)". The search takes one line at a time, so a call spread over
    // several lines is not found.
    if (line < 1 || static_cast<size_t>(line) > lines.size() ||
        WithoutSpace(lines[static_cast<size_t>(line) - 1]).find(WithoutSpace(call_text)) ==
            std::string::npos) {
        Problem(checker, file + ":" + std::to_string(line) + " holds no call " + call_text);
    }
}

// An identity of the record being read, in the order of its line: a new
// one is one more than the highest before it, and within a record one
// identity is one reference, read alike wherever the record holds it.
void NoteRef(Checker* checker, const Point& point)
{
    if (point.ref < 1) {
        return;
    }
    if (point.ref > checker->refs) {
        if (point.ref != checker->refs + 1) {
            Problem(checker, "identity " + std::to_string(point.ref) + " comes before identity " +
                                 std::to_string(checker->refs + 1));
        }
        checker->refs = point.ref;
    }
    const auto [kept, first] = checker->record_refs.emplace(point.ref, point);
    const Point& other = kept->second;
    if (!first && (other.kind != point.kind ||
                   (point.kind == Point::Kind::Read &&
                    (other.value.x != point.value.x || other.value.y != point.value.y)))) {
        Problem(checker, "identity " + std::to_string(point.ref) + " is " + Describe(other) +
                             " and " + Describe(point) + " in one record");
    }
}

void NoteListRefs(Checker* checker, const ListValue& list)
{
    for (const Point& point : list.points) {
        NoteRef(checker, point);
    }
}

// The record's point field and the identity after it; false when either is
// of the wrong kind.
bool ReadRecordPoint(Checker* checker, const Json& record, TraceFormatField field, Point* point,
                     Readability readability)
{
    if (!ReadPoint(Field(record, field), point, readability) ||
        !ReadRef(Field(record, TraceFormatRefField(field)), point, false)) {
        return false;
    }
    NoteRef(checker, *point);
    return true;
}

void CheckPointCall(Checker* checker, const Json& record, TraceFormatCall call)
{
    // The library read or wrote through these points itself.
    if (call != TRACE_CALL_PCOMP) {
        Point point;
        if (!ReadRecordPoint(checker, record, TRACE_FIELD_POINT, &point, Readability::Always)) {
            Problem(checker, "point is not [x, y] or null, with its identity");
        }
        return;
    }
    Point first;
    Point second;
    if (!ReadRecordPoint(checker, record, TRACE_FIELD_FIRST, &first, Readability::Always) ||
        !ReadRecordPoint(checker, record, TRACE_FIELD_SECOND, &second, Readability::Always) ||
        first.kind != Point::Kind::Read || second.kind != Point::Kind::Read ||
        !Field(record, TRACE_FIELD_RESULT).IsInt()) {
        Problem(checker, "first, second or result of the wrong type");
        return;
    }
    if (Field(record, TRACE_FIELD_RESULT).GetInt() != PComp(&first.value, &second.value)) {
        Problem(checker, "PComp of " + Describe(first) + " and " + Describe(second) +
                             " cannot give " +
                             std::to_string(Field(record, TRACE_FIELD_RESULT).GetInt()));
    }
}

// ListInit has no entry and would make at throw; CheckListCall deals with it and returns before a
// prediction is made.
ListOp OperationOf(TraceFormatCall call)
{
    const std::map<TraceFormatCall, ListOp> operations = {{TRACE_CALL_LINSERT, ListOp::Append},
                                                          {TRACE_CALL_LCOUNT, ListOp::Count},
                                                          {TRACE_CALL_LFIRST, ListOp::First},
                                                          {TRACE_CALL_LNEXT, ListOp::Next},
                                                          {TRACE_CALL_LREMOVE, ListOp::Remove}};
    return operations.at(call);
}

// What the model gives for the call on a readable list: the list after it,
// and what it returned or delivered.
struct Prediction {
    ListValue after;
    int32_t result = 0;
    Point delivered;
};

// Rebuilds the list from the record, makes one model step on it, and translates the references
// that come out back into recorded points. The list must be valid, as its points are the model's
// starting items.
Prediction Predict(const ListValue& before, ListOp operation, const Point& appended)
{
    // The model holds references: each element of storage stands for one
    // of the record's points, the appended one last, and a point keeps its
    // identity, and stays unreadable, wherever its reference goes.
    std::vector<Point> points = before.points;
    points.push_back(appended);
    // Sized once and not changed afterwards, because the model keeps addresses of its elements.
    // The coordinates are not copied in: an element serves by its position, so two points with
    // equal coordinates remain distinct.
    std::vector<P> storage(points.size());
    const auto reference = [&](size_t index) {
        return points[index].kind == Point::Kind::Null ? nullptr : &storage[index];
    };
    ListModel model;
    model.cursor = static_cast<int>(before.cursor);
    for (size_t i = 0; i < before.points.size(); i++) {
        model.items.push_back(reference(i));
    }
    ListStep step{operation, reference(points.size() - 1)};
    // Its address marks "nothing delivered", which must be told apart from a delivered null
    // reference. It lies outside storage, so it must not reach point_of, where the subtraction
    // works only for addresses within storage.
    P unchanged{};
    const ModelResult want = StepModel(&model, step, &unchanged);
    // Turns an address back into an index. With [null, [1, 2]] before and [3, 4] appended, storage
    // has three elements; the address of the last one gives index 2, and points[2] is [3, 4].
    const auto point_of = [&](const P* item) {
        return item == nullptr ? Point{} : points[static_cast<size_t>(item - storage.data())];
    };

    Prediction prediction;
    prediction.result = want.result;
    if (want.delivered != &unchanged) {
        prediction.delivered = point_of(want.delivered);
    }
    // The flags null and valid keep their defaults, so a recorded "after" that is null or not
    // valid cannot match a prediction.
    prediction.after.count = static_cast<int32_t>(model.items.size());
    prediction.after.cursor = model.cursor;
    for (const P* item : model.items) {
        prediction.after.points.push_back(point_of(item));
    }
    return prediction;
}

// The call's own point: the one appended or delivered, or the one removed.
struct CallPoints {
    Point point;
    Point removed;
};

bool ReadCallPoints(Checker* checker, const Json& record, TraceFormatCall call, CallPoints* points)
{
    if (Has(record, TRACE_FIELD_POINT) && !ReadRecordPoint(checker, record, TRACE_FIELD_POINT,
                                                           &points->point, Readability::MayFail)) {
        Problem(checker, "point is not [x, y], \"unreadable\" or null, with its identity");
        return false;
    }
    if (call == TRACE_CALL_LREMOVE && !ReadRecordPoint(checker, record, TRACE_FIELD_RESULT,
                                                       &points->removed, Readability::MayFail)) {
        Problem(checker,
                "LRemove's result is not [x, y], \"unreadable\" or null, with its identity");
        return false;
    }
    return true;
}

void CheckPrediction(Checker* checker, const Json& record, TraceFormatCall call,
                     const CallPoints& points, const ListValue& before, const ListValue& after)
{
    const Point& point = points.point;
    if (before.null || !before.valid) {
        // A list not valid: only LCount's result and "after" can be told.
        if (call == TRACE_CALL_LCOUNT &&
            (Field(record, TRACE_FIELD_RESULT).GetInt() != before.count ||
             !SameList(before, after))) {
            Problem(checker, "LCount of an unreadable list changed it or gave another count");
        }
        return;
    }
    const Prediction want =
        Predict(before, OperationOf(call), call == TRACE_CALL_LINSERT ? point : Point{});
    if (!SameList(after, want.after)) {
        Problem(checker, CallName(call) + ": after is " + Describe(after) + ", the model gives " +
                             Describe(want.after));
    }
    if (call == TRACE_CALL_LREMOVE) {
        if (!SamePoint(points.removed, want.delivered)) {
            Problem(checker, "LRemove's result is not " + Describe(want.delivered));
        }
    } else if (call != TRACE_CALL_LINSERT &&
               Field(record, TRACE_FIELD_RESULT).GetInt() != want.result) {
        Problem(checker, CallName(call) + " gave " +
                             std::to_string(Field(record, TRACE_FIELD_RESULT).GetInt()) +
                             ", the model " + std::to_string(want.result));
    }
    if ((call == TRACE_CALL_LFIRST || call == TRACE_CALL_LNEXT) && want.result == 1 &&
        !SamePoint(point, want.delivered)) {
        Problem(checker, CallName(call) + " delivered " + Describe(point) + ", the model " +
                             Describe(want.delivered));
    }
}

void CheckListCall(Checker* checker, const Json& record, TraceFormatCall call)
{
    if (!Field(record, TRACE_FIELD_LIST).IsInt64() ||
        Field(record, TRACE_FIELD_LIST).GetInt64() < 1 ||
        Field(record, TRACE_FIELD_LIST).GetInt64() > checker->lists + 1) {
        Problem(checker, "list is not a number already given or the next one");
        return;
    }
    const int64_t number = Field(record, TRACE_FIELD_LIST).GetInt64();
    checker->lists = std::max(checker->lists, number);
    CallPoints points;
    if (!ReadCallPoints(checker, record, call, &points)) {
        return;
    }
    ListValue before;
    if (call != TRACE_CALL_LISTINIT && !ReadList(Field(record, TRACE_FIELD_BEFORE), &before)) {
        Problem(checker, "before is not a list state");
        return;
    }
    NoteListRefs(checker, before);
    ListValue after;
    if (!ReadList(Field(record, TRACE_FIELD_AFTER), &after)) {
        Problem(checker, "after is not a list state");
        return;
    }
    NoteListRefs(checker, after);
    if (call == TRACE_CALL_LISTINIT) {
        if (!SameList(after, ListValue{})) {
            Problem(checker, "ListInit left " + Describe(after));
        }
        checker->last_after[number] = after;
        return;
    }
    const auto last = checker->last_after.find(number);
    if (last != checker->last_after.end() && !SameList(before, last->second)) {
        checker->result.changed_between_calls.push_back(checker->result.records);
    }
    checker->last_after[number] = after;
    if (call != TRACE_CALL_LINSERT && call != TRACE_CALL_LREMOVE &&
        !Field(record, TRACE_FIELD_RESULT).IsInt()) {
        Problem(checker, "result is not an integer");
        return;
    }
    CheckPrediction(checker, record, call, points, before, after);
}

// The cut record: its seq the next one, and "cut" the number of call
// records before it and the bytes of the trace before its line.
void CheckCut(Checker* checker, const Json& record, size_t offset)
{
    // Set before the checks, so that even a malformed cut record makes CheckTrace report the lines
    // that follow it.
    checker->result.cut = true;
    const auto equals = [](const Json& value, int64_t want) {
        return value.IsInt64() && value.GetInt64() == want;
    };
    const Json& cut = Field(record, TRACE_FIELD_CUT);
    const std::vector<std::string> cut_fields = {TraceFormatCutFieldName(TRACE_CUT_CALLS),
                                                 TraceFormatCutFieldName(TRACE_CUT_BYTES)};
    // Both name lists must match before "seq" and the members of "cut" are looked up, and IsObject
    // must hold before the members of "cut" are listed.
    if (NamesOf(record) != std::vector<std::string>{TraceFormatFieldName(TRACE_FIELD_SEQ),
                                                    TraceFormatFieldName(TRACE_FIELD_CUT)} ||
        !cut.IsObject() || NamesOf(cut) != cut_fields) {
        Problem(checker, "the cut record has other fields than seq and cut's calls and bytes");
        return;
    }
    const int64_t calls = checker->result.records;
    // After four calls the cut record must have seq 5 and calls 4, and its bytes must equal the
    // offset at which its own line starts.
    if (!equals(Field(record, TRACE_FIELD_SEQ), calls + 1) ||
        !equals(cut.FindMember(cut_fields[0].c_str())->value, calls) ||
        !equals(cut.FindMember(cut_fields[1].c_str())->value, static_cast<int64_t>(offset))) {
        Problem(checker, "the cut record is not seq " + std::to_string(calls + 1) + " after " +
                             std::to_string(calls) + " calls and " + std::to_string(offset) +
                             " bytes");
    }
}

// The end record: its seq the next one, and "end" one of the format's ends.
void CheckEnd(Checker* checker, const Json& record)
{
    const Json& end = Field(record, TRACE_FIELD_END);
    checker->result.end = end.IsString() ? end.GetString() : "?";
    bool known = false;
    for (int index = 0; index < TRACE_ENDS; index++) {
        known =
            known || checker->result.end == TraceFormatEndName(static_cast<TraceFormatEnd>(index));
    }
    const int64_t seq = checker->result.records + 1;
    if (NamesOf(record) != std::vector<std::string>{TraceFormatFieldName(TRACE_FIELD_SEQ),
                                                    TraceFormatFieldName(TRACE_FIELD_END)} ||
        !known || !Field(record, TRACE_FIELD_SEQ).IsInt64() ||
        Field(record, TRACE_FIELD_SEQ).GetInt64() != seq) {
        Problem(checker, "the end record is not seq " + std::to_string(seq) + " and an end");
    }
}

// The thread: 1 until a record names one, the first that does naming
// thread 2, and each thread numbered in the order of its first record.
void CheckThread(Checker* checker, const Json& record, bool first_named)
{
    int32_t thread = 1;
    if (Has(record, TRACE_FIELD_THREAD)) {
        const Json& value = Field(record, TRACE_FIELD_THREAD);
        thread = value.IsInt() ? value.GetInt() : 0;
        const bool in_order =
            first_named ? thread == 2 : thread >= 1 && thread <= checker->threads + 1;
        if (!in_order) {
            Problem(checker, "thread " + std::to_string(thread) + " after " +
                                 std::to_string(checker->threads) + " threads");
        }
        checker->threads = std::max(checker->threads, thread);
    }
    checker->result.threads.push_back(thread);
}

// Where standard output stood, when the trace records it: never less than
// the record before said, but where threads may record it out of order.
void CheckStdout(Checker* checker, const Json& record)
{
    if (!checker->with_stdout) {
        return;
    }
    const Json& value = Field(record, TRACE_FIELD_STDOUT);
    const int64_t place = value.IsInt64() ? value.GetInt64() : -1;
    if (place < 0 || (!checker->threaded && place < checker->stdout_at)) {
        Problem(checker,
                "stdout " + std::to_string(place) + " after " + std::to_string(checker->stdout_at));
    }
    checker->stdout_at = place;
    checker->result.stdout_places.push_back(place);
}

// A line after the header: a call record, or the cut record at offset, or
// the end record.
void CheckRecord(Checker* checker, const std::string& line, size_t offset)
{
    rapidjson::Document record;
    record.Parse(line.c_str(), line.size());
    if (!record.HasParseError() && record.IsObject() && Has(record, TRACE_FIELD_CUT)) {
        CheckCut(checker, record, offset);
        return;
    }
    if (!record.HasParseError() && record.IsObject() && Has(record, TRACE_FIELD_END)) {
        CheckEnd(checker, record);
        return;
    }
    const int64_t seq = ++checker->result.records;
    if (record.HasParseError() || !record.IsObject() || !Has(record, TRACE_FIELD_CALL) ||
        !Field(record, TRACE_FIELD_CALL).IsString()) {
        Problem(checker, "not a JSON object with a call: " + line);
        return;
    }
    const std::string name = Field(record, TRACE_FIELD_CALL).GetString();
    TraceFormatCall call = TRACE_CALL_SETP;
    const bool delivered = Has(record, TRACE_FIELD_RESULT) &&
                           Field(record, TRACE_FIELD_RESULT).IsInt() &&
                           Field(record, TRACE_FIELD_RESULT).GetInt() == 1;
    const bool first_named = !checker->threaded && Has(record, TRACE_FIELD_THREAD);
    checker->threaded = checker->threaded || first_named;
    if (seq == 1) {
        checker->with_stdout = Has(record, TRACE_FIELD_STDOUT);
    }
    if (!CallNamed(name, &call) ||
        NamesOf(record) != FieldsOf(call, delivered, checker->threaded, checker->with_stdout)) {
        Problem(checker, "not the fields of " + name + ", in order: " + line);
        return;
    }
    if (!Field(record, TRACE_FIELD_SEQ).IsInt64() ||
        Field(record, TRACE_FIELD_SEQ).GetInt64() != seq) {
        Problem(checker, "seq out of order");
    }
    CheckThread(checker, record, first_named);
    CheckStdout(checker, record);
    checker->result.calls.push_back(Field(record, TRACE_FIELD_FUNCTION).GetString() +
                                    std::string(" ") + name);
    CheckSite(checker, record, call);
    checker->record_refs.clear();
    if (Has(record, TRACE_FIELD_LIST)) {
        CheckListCall(checker, record, call);
    } else {
        CheckPointCall(checker, record, call);
    }
}

}  // namespace

TraceCheck CheckTrace(const std::string& trace_path, const std::string& source_dir)
{
    Checker checker;
    checker.source_dir = source_dir;
    std::ifstream trace(trace_path, std::ios::binary);
    std::stringstream text;
    text << trace.rdbuf();
    const std::string bytes = text.str();
    if (bytes.empty() || bytes.back() != '\n') {
        checker.result.problems.emplace_back("the trace is empty or its last line is not ended");
    }
    std::istringstream lines(bytes);
    std::string line;
    if (!std::getline(lines, line) || line != TRACE_FORMAT_HEADER_LINE) {
        checker.result.problems.emplace_back("the first line is not the header: " + line);
    }
    size_t offset = line.size() + 1;
    while (std::getline(lines, line)) {
        if (checker.result.cut || !checker.result.end.empty()) {
            Problem(&checker, "a line after the cut or end record");
        }
        CheckRecord(&checker, line, offset);
        offset += line.size() + 1;
    }
    return checker.result;
}
