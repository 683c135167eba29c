#include "trace_check.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>

#include "list_model.h"
#include "point_list.h"

namespace {

using Json = rapidjson::Value;
using Point = std::optional<P>;  // nullopt for a null reference

constexpr char kHeader[] = R"({"format": "point_list trace", "version": 1})";

// A list as a record gives it.
struct ListValue {
    bool null = false;
    bool valid = true;  // false: count and cursor only
    int64_t count = 0;
    int64_t cursor = -1;
    std::vector<Point> points;
};

bool SamePoint(const Point& first, const Point& second)
{
    return first.has_value() == second.has_value() &&
           (!first || (first->x == second->x && first->y == second->y));
}

bool SameList(const ListValue& first, const ListValue& second)
{
    return first.null == second.null && first.valid == second.valid &&
           first.count == second.count && first.cursor == second.cursor &&
           std::equal(first.points.begin(), first.points.end(), second.points.begin(),
                      second.points.end(), SamePoint);
}

// A member that is known to be there: every read follows a check of the
// names, as operator[] would make up a null value for a missing one.
const Json& Field(const Json& object, const char* name)
{
    return object.FindMember(name)->value;
}

std::string Describe(const Point& point)
{
    return point ? "[" + std::to_string(point->x) + ", " + std::to_string(point->y) + "]" : "null";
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

// The fields each call has, in order; LFirst and LNext have "point" only
// when they delivered one.
std::vector<std::string> FieldsOf(const std::string& call, bool delivered)
{
    std::vector<std::string> fields = {"seq", "file", "line", "function", "call"};
    const std::map<std::string, std::vector<std::string>> own = {
        {"SetP", {"point"}},
        {"ShowP", {"point"}},
        {"PComp", {"first", "second", "result"}},
        {"ListInit", {"list", "after"}},
        {"LInSert", {"list", "point", "before", "after"}},
        {"LCount", {"list", "result", "before", "after"}},
        {"LFirst", {"list", "point", "result", "before", "after"}},
        {"LNext", {"list", "point", "result", "before", "after"}},
        {"LRemove", {"list", "result", "before", "after"}},
    };
    const auto found = own.find(call);
    if (found == own.end()) {
        return {};
    }
    const bool may_leave_out_point = call == "LFirst" || call == "LNext";
    std::copy_if(found->second.begin(), found->second.end(), std::back_inserter(fields),
                 [&](const std::string& field) {
                     return field != "point" || delivered || !may_leave_out_point;
                 });
    return fields;
}

std::vector<std::string> NamesOf(const Json& record)
{
    std::vector<std::string> names;
    for (auto member = record.MemberBegin(); member != record.MemberEnd(); ++member) {
        names.emplace_back(member->name.GetString(), member->name.GetStringLength());
    }
    return names;
}

bool ReadPoint(const Json& value, Point* point)
{
    if (value.IsNull()) {
        *point = std::nullopt;
        return true;
    }
    if (!value.IsArray() || value.Size() != 2 || !value[0].IsInt() || !value[1].IsInt()) {
        return false;
    }
    *point = P{value[0].GetInt(), value[1].GetInt()};
    return true;
}

bool Readable(int64_t count, int64_t cursor)
{
    return count >= 0 && count <= LIST_CAPACITY && cursor >= -1 && cursor <= count - 1;
}

// A list state: null, or {count, cursor, points} when it is readable, else
// {count, cursor, "valid": false}.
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
    if (names != std::vector<std::string>{"count", "cursor", "points"} &&
        names != std::vector<std::string>{"count", "cursor", "valid"}) {
        return false;
    }
    if (!Field(value, "count").IsInt() || !Field(value, "cursor").IsInt()) {
        return false;
    }
    list->count = Field(value, "count").GetInt();
    list->cursor = Field(value, "cursor").GetInt();
    list->valid = Readable(list->count, list->cursor);
    if (!list->valid) {
        return names.back() == "valid" && Field(value, "valid").IsFalse();
    }
    if (names.back() != "points" || !Field(value, "points").IsArray() ||
        Field(value, "points").Size() != list->count) {
        return false;
    }
    for (const Json& element : Field(value, "points").GetArray()) {
        Point point;
        if (!ReadPoint(element, &point)) {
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
    TraceCheck result;
};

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
    std::vector<std::string>& lines = checker->sources[file];
    std::ifstream source(file.front() == '/' ? file : checker->source_dir + "/" + file);
    for (std::string line; std::getline(source, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The call site: the line named must hold the call, its name and "(".
void CheckSite(Checker* checker, const Json& record, const std::string& call)
{
    if (!Field(record, "file").IsString() || !Field(record, "line").IsInt() ||
        !Field(record, "function").IsString()) {
        Problem(checker, "file, line or function of the wrong type");
        return;
    }
    const std::string file = Field(record, "file").GetString();
    const int line = Field(record, "line").GetInt();
    const std::vector<std::string>& lines = SourceLines(checker, file);
    if (line < 1 || static_cast<size_t>(line) > lines.size() ||
        lines[static_cast<size_t>(line) - 1].find(call + "(") == std::string::npos) {
        Problem(checker, file + ":" + std::to_string(line) + " holds no call of " + call);
    }
}

void CheckPointCall(Checker* checker, const Json& record, const std::string& call)
{
    if (call != "PComp") {
        Point point;
        if (!ReadPoint(Field(record, "point"), &point)) {
            Problem(checker, "point is not [x, y] or null");
        }
        return;
    }
    Point first;
    Point second;
    if (!ReadPoint(Field(record, "first"), &first) ||
        !ReadPoint(Field(record, "second"), &second) || !first || !second ||
        !Field(record, "result").IsInt()) {
        Problem(checker, "first, second or result of the wrong type");
        return;
    }
    if (Field(record, "result").GetInt() != PComp(&*first, &*second)) {
        Problem(checker, "PComp of " + Describe(first) + " and " + Describe(second) +
                             " cannot give " + std::to_string(Field(record, "result").GetInt()));
    }
}

ListOp OperationOf(const std::string& call)
{
    const std::map<std::string, ListOp> operations = {{"LInSert", ListOp::Append},
                                                      {"LCount", ListOp::Count},
                                                      {"LFirst", ListOp::First},
                                                      {"LNext", ListOp::Next},
                                                      {"LRemove", ListOp::Remove}};
    return operations.at(call);
}

// What the model gives for the call on a readable list: the list after it,
// and what it returned or delivered.
struct Prediction {
    ListValue after;
    int32_t result = 0;
    Point delivered;
};

Prediction Predict(const ListValue& before, ListOp operation, const Point& appended)
{
    // The model holds references: these stand for the list's points.
    std::vector<P> storage(before.points.size() + 1);
    ListModel model;
    model.cursor = static_cast<int>(before.cursor);
    for (size_t i = 0; i < before.points.size(); i++) {
        model.items.push_back(before.points[i] ? &(storage[i] = *before.points[i]) : nullptr);
    }
    ListStep step{operation, nullptr};
    if (appended) {
        step.point = &(storage.back() = *appended);
    }
    P unchanged{};
    const ModelResult want = StepModel(&model, step, &unchanged);

    Prediction prediction;
    prediction.result = want.result;
    if (want.delivered != nullptr && want.delivered != &unchanged) {
        prediction.delivered = *want.delivered;
    }
    prediction.after.count = static_cast<int64_t>(model.items.size());
    prediction.after.cursor = model.cursor;
    for (const P* item : model.items) {
        prediction.after.points.push_back(item != nullptr ? Point(*item) : std::nullopt);
    }
    return prediction;
}

void CheckPrediction(Checker* checker, const Json& record, const std::string& call,
                     const ListValue& before, const ListValue& after)
{
    Point point;
    if (record.HasMember("point") && !ReadPoint(Field(record, "point"), &point)) {
        Problem(checker, "point is not [x, y] or null");
        return;
    }
    if (before.null || !before.valid) {
        // An unreadable list: only LCount's result and "after" can be told.
        if (call == "LCount" &&
            (Field(record, "result").GetInt() != before.count || !SameList(before, after))) {
            Problem(checker, "LCount of an unreadable list changed it or gave another count");
        }
        return;
    }
    const Prediction want =
        Predict(before, OperationOf(call), call == "LInSert" ? point : std::nullopt);
    if (!SameList(after, want.after)) {
        Problem(checker, call + ": after is " + Describe(after) + ", the model gives " +
                             Describe(want.after));
    }
    if (call == "LRemove") {
        Point removed;
        if (!ReadPoint(Field(record, "result"), &removed) || !SamePoint(removed, want.delivered)) {
            Problem(checker, "LRemove's result is not " + Describe(want.delivered));
        }
    } else if (call != "LInSert" && Field(record, "result").GetInt() != want.result) {
        Problem(checker, call + " gave " + std::to_string(Field(record, "result").GetInt()) +
                             ", the model " + std::to_string(want.result));
    }
    if ((call == "LFirst" || call == "LNext") && want.result == 1 &&
        !SamePoint(point, want.delivered)) {
        Problem(checker,
                call + " delivered " + Describe(point) + ", the model " + Describe(want.delivered));
    }
}

void CheckListCall(Checker* checker, const Json& record, const std::string& call)
{
    if (!Field(record, "list").IsInt64() || Field(record, "list").GetInt64() < 1 ||
        Field(record, "list").GetInt64() > checker->lists + 1) {
        Problem(checker, "list is not a number already given or the next one");
        return;
    }
    const int64_t number = Field(record, "list").GetInt64();
    checker->lists = std::max(checker->lists, number);
    ListValue after;
    if (!ReadList(Field(record, "after"), &after)) {
        Problem(checker, "after is not a list state");
        return;
    }
    if (call == "ListInit") {
        if (!SameList(after, ListValue{})) {
            Problem(checker, "ListInit left " + Describe(after));
        }
        checker->last_after[number] = after;
        return;
    }
    ListValue before;
    if (!ReadList(Field(record, "before"), &before)) {
        Problem(checker, "before is not a list state");
        return;
    }
    const auto last = checker->last_after.find(number);
    if (last != checker->last_after.end() && !SameList(before, last->second)) {
        checker->result.changed_between_calls.push_back(checker->result.records);
    }
    checker->last_after[number] = after;
    if (call != "LInSert" && call != "LRemove" && !Field(record, "result").IsInt()) {
        Problem(checker, "result is not an integer");
        return;
    }
    CheckPrediction(checker, record, call, before, after);
}

void CheckRecord(Checker* checker, const std::string& line)
{
    const int64_t seq = ++checker->result.records;
    rapidjson::Document record;
    record.Parse(line.c_str(), line.size());
    if (record.HasParseError() || !record.IsObject() || !record.HasMember("call") ||
        !Field(record, "call").IsString()) {
        Problem(checker, "not a JSON object with a call: " + line);
        return;
    }
    const std::string call = Field(record, "call").GetString();
    const bool delivered = record.HasMember("result") && Field(record, "result").IsInt() &&
                           Field(record, "result").GetInt() == 1;
    const std::vector<std::string> fields = FieldsOf(call, delivered);
    if (fields.empty() || NamesOf(record) != fields) {
        Problem(checker, "not the fields of " + call + ", in order: " + line);
        return;
    }
    if (!Field(record, "seq").IsInt64() || Field(record, "seq").GetInt64() != seq) {
        Problem(checker, "seq out of order");
    }
    CheckSite(checker, record, call);
    if (record.HasMember("list")) {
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
    if (!std::getline(lines, line) || line != kHeader) {
        checker.result.problems.emplace_back("the first line is not the header: " + line);
    }
    while (std::getline(lines, line)) {
        CheckRecord(&checker, line);
    }
    return checker.result;
}
