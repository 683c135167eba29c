#include "trace_record.h"

#include <cerrno>
#include <cstring>

#include "list_numbers.h"
#include "point_reads.h"
#include "trace_file.h"

namespace {

constexpr int kDecimal = 10;
constexpr unsigned kHexadecimal = 16;
constexpr unsigned char kFirstPrintable = 0x20;
// The longest integer written: "-9223372036854775808".
constexpr size_t kLongestInteger = 20;
// The most a point takes, [-2147483648, -2147483648], with the ", " after it.
constexpr size_t kMostPointBytes = 28;
// The most a list's state takes: its names and punctuation, two integers
// and its points.
constexpr size_t kMostStateBytes = 64 + 2 * kLongestInteger + LIST_CAPACITY * kMostPointBytes;
// The most a record takes but for its strings: the names and punctuation,
// seq, line, list and result, two points and two states.
constexpr size_t kMostFixedBytes =
    256 + 4 * kLongestInteger + 2 * kMostPointBytes + 2 * kMostStateBytes;
// The most an escaped string of n bytes takes is 6 n, as \u00XX, and its
// quotes and the ", " after it.
constexpr size_t kEscapedByteBytes = 6;
constexpr size_t kStringBytes = 4;
// The most arguments of a call, SetP's.
constexpr int kMostArgs = 3;

char* Put(char* out, const char* bytes, size_t size)
{
    std::memcpy(out, bytes, size);
    return out + size;
}

char* PutText(char* out, const char* text)
{
    return Put(out, text, std::strlen(text));
}

char* PutInteger(char* out, int64_t value)
{
    char digits[kLongestInteger];
    char* const end = digits + sizeof digits;
    char* first = end;
    uint64_t magnitude =
        value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    do {
        *--first = static_cast<char>('0' + magnitude % kDecimal);
        magnitude /= kDecimal;
    } while (magnitude != 0);
    if (value < 0) {
        *--first = '-';
    }
    return Put(out, first, static_cast<size_t>(end - first));
}

// A JSON string of size bytes: '"' and '\' escaped, bytes below 0x20 as
// \u00XX, every other byte as it is.
char* PutString(char* out, const char* text, size_t size)
{
    constexpr char kHex[] = "0123456789ABCDEF";
    *out++ = '"';
    for (size_t i = 0; i < size; i++) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '"' || byte == '\\') {
            *out++ = '\\';
            *out++ = text[i];
        } else if (byte < kFirstPrintable) {
            out = PutText(out, "\\u00");
            *out++ = kHex[byte / kHexadecimal];
            *out++ = kHex[byte % kHexadecimal];
        } else {
            *out++ = text[i];
        }
    }
    *out++ = '"';
    return out;
}

// The member's name in quotes and ": ", before its value.
char* PutKey(char* out, const char* name)
{
    *out++ = '"';
    out = PutText(out, name);
    return PutText(out, "\": ");
}

// ", " and the key, before every member of a record but the first.
char* PutField(char* out, TraceFormatField field)
{
    return PutKey(PutText(out, ", "), TraceFormatFieldName(field));
}

// The same in a list's state.
char* PutStateField(char* out, TraceFormatStateField field)
{
    return PutKey(PutText(out, ", "), TraceFormatStateFieldName(field));
}

// The same in the cut record's "cut".
char* PutCutField(char* out, TraceFormatCutField field)
{
    return PutKey(PutText(out, ", "), TraceFormatCutFieldName(field));
}

char* PutPoint(char* out, PointRead read, const P& point)
{
    switch (read) {
    case PointRead::Null:
        return PutText(out, "null");
    case PointRead::Unreadable:
        *out++ = '"';
        out = PutText(out, TRACE_FORMAT_UNREADABLE);
        *out++ = '"';
        return out;
    case PointRead::Read:
        break;
    }
    *out++ = '[';
    out = PutInteger(out, point.x);
    out = PutText(out, ", ");
    out = PutInteger(out, point.y);
    *out++ = ']';
    return out;
}

// Only a valid list is read further: its count says how many references
// are live.
bool Valid(const List* list)
{
    return TraceFormatListValid(list->count, list->cursor);
}

// The points a record reads: each of its point fields and the live slots
// of each valid state, in the order of the record.
struct RecordPoints {
    int32_t count;
    const P* references[kMostPointReads];
    P points[kMostPointReads];
    PointRead reads[kMostPointReads];
};

void GatherReferences(const TraceRecord& record, RecordPoints* points)
{
    points->count = 0;
    for (int32_t i = 0; i < record.field_count; i++) {
        const RecordField& field = record.fields[i];
        if (field.kind == FieldKind::Point) {
            points->references[points->count++] = field.point;
        } else if (field.kind == FieldKind::State && field.state != nullptr && Valid(field.state)) {
            for (int32_t slot = 0; slot < field.state->count; slot++) {
                points->references[points->count++] = field.state->items[slot];
            }
        }
    }
}

// A state, its points taken from next on, which it moves past them.
char* PutState(char* out, const List* list, const RecordPoints& points, int32_t* next)
{
    if (list == nullptr) {
        return PutText(out, "null");
    }
    *out++ = '{';
    out = PutKey(out, TraceFormatStateFieldName(TRACE_STATE_COUNT));
    out = PutInteger(out, list->count);
    out = PutStateField(out, TRACE_STATE_CURSOR);
    out = PutInteger(out, list->cursor);
    if (!Valid(list)) {
        out = PutStateField(out, TRACE_STATE_VALID);
        return PutText(out, "false}");
    }
    out = PutStateField(out, TRACE_STATE_POINTS);
    *out++ = '[';
    for (int32_t slot = 0; slot < list->count; slot++) {
        if (slot > 0) {
            out = PutText(out, ", ");
        }
        out = PutPoint(out, points.reads[*next], points.points[*next]);
        ++*next;
    }
    return PutText(out, "]}");
}

// The lengths of the record's strings: its file, its function and its
// arguments' texts.
struct SiteLengths {
    size_t file;
    size_t function;
    size_t args[kMostArgs];
};

SiteLengths LengthsOf(const TraceRecord& record, size_t* escaped_most)
{
    SiteLengths lengths{};
    lengths.file = std::strlen(record.site.file);
    lengths.function = std::strlen(record.site.function);
    size_t total = lengths.file + lengths.function;
    for (int i = 0; i < TraceFormatArgCount(record.call); i++) {
        lengths.args[i] = std::strlen(record.site.args[i]);
        total += lengths.args[i];
    }
    *escaped_most = kEscapedByteBytes * total + kStringBytes * (2 + kMostArgs);
    return lengths;
}

// The whole line of the record, its newline included, from out; returns
// its end.
char* PutRecord(char* out, const TraceRecord& record, const SiteLengths& lengths, int64_t list,
                const RecordPoints& points)
{
    *out++ = '{';
    out = PutKey(out, TraceFormatFieldName(TRACE_FIELD_SEQ));
    out = PutInteger(out, TraceRecords() + 1);
    out = PutField(out, TRACE_FIELD_FILE);
    out = PutString(out, record.site.file, lengths.file);
    out = PutField(out, TRACE_FIELD_LINE);
    out = PutInteger(out, record.site.line);
    out = PutField(out, TRACE_FIELD_FUNCTION);
    out = PutString(out, record.site.function, lengths.function);
    out = PutField(out, TRACE_FIELD_CALL);
    const char* const call = TraceFormatCallName(record.call);
    out = PutString(out, call, std::strlen(call));
    out = PutField(out, TRACE_FIELD_ARGS);
    *out++ = '[';
    for (int i = 0; i < TraceFormatArgCount(record.call); i++) {
        if (i > 0) {
            out = PutText(out, ", ");
        }
        out = PutString(out, record.site.args[i], lengths.args[i]);
    }
    *out++ = ']';
    if (list != 0) {
        out = PutField(out, TRACE_FIELD_LIST);
        out = PutInteger(out, list);
    }
    int32_t next = 0;
    for (int32_t i = 0; i < record.field_count; i++) {
        const RecordField& field = record.fields[i];
        out = PutField(out, field.field);
        switch (field.kind) {
        case FieldKind::Integer:
            out = PutInteger(out, field.integer);
            break;
        case FieldKind::Point:
            out = PutPoint(out, points.reads[next], points.points[next]);
            next++;
            break;
        case FieldKind::State:
            out = PutState(out, field.state, points, &next);
            break;
        }
    }
    return PutText(out, "}\n");
}

// {"seq": S, "cut": {"calls": N, "bytes": B}}, the trace's last line: N
// call records and B bytes before it.
void WriteCutRecord()
{
    char line[kMostFixedBytes];
    char* out = line;
    *out++ = '{';
    out = PutKey(out, TraceFormatFieldName(TRACE_FIELD_SEQ));
    out = PutInteger(out, TraceRecords() + 1);
    out = PutField(out, TRACE_FIELD_CUT);
    *out++ = '{';
    out = PutKey(out, TraceFormatCutFieldName(TRACE_CUT_CALLS));
    out = PutInteger(out, TraceRecords());
    out = PutCutField(out, TRACE_CUT_BYTES);
    out = PutInteger(out, TraceBytes());
    out = PutText(out, "}}\n");
    WriteTraceLine(line, static_cast<size_t>(out - line), false);
}

void WriteRecord(const TraceRecord& record)
{
    int64_t list = 0;
    if (record.list != nullptr) {
        list = ListNumber(record.list);
        if (list == 0) {
            StopTracing(ENOMEM);
            return;
        }
    }
    RecordPoints points;  // NOLINT(*-member-init): filled as far as it is read, below
    GatherReferences(record, &points);
    ReadPoints(points.references, points.count, points.points, points.reads);
    size_t escaped_most = 0;
    const SiteLengths lengths = LengthsOf(record, &escaped_most);
    char* const line = TraceLineBuffer(kMostFixedBytes + escaped_most);
    if (line == nullptr) {
        return;
    }
    const auto size = static_cast<size_t>(PutRecord(line, record, lengths, list, points) - line);
    if (TraceHasRoom(size)) {
        WriteTraceLine(line, size, true);
        return;
    }
    WriteCutRecord();
    if (TraceOn()) {
        CutTrace();
    }
}

void AddField(TraceRecord* record, const RecordField& field)
{
    record->fields[record->field_count++] = field;
}

}  // namespace

ListSnapshot SnapshotList(const List* list)
{
    ListSnapshot snapshot{};
    snapshot.null = list == nullptr;
    if (snapshot.null) {
        return snapshot;
    }
    snapshot.copy.count = list->count;
    snapshot.copy.cursor = list->cursor;
    if (Valid(list)) {
        for (int32_t slot = 0; slot < list->count; slot++) {
            snapshot.copy.items[slot] = list->items[slot];
        }
    }
    return snapshot;
}

TraceRecord BeginRecord(const CallSite& site, TraceFormatCall call)
{
    TraceRecord record{};
    record.saved_errno = errno;
    record.site = site;
    record.call = call;
    return record;
}

TraceRecord BeginListRecord(const CallSite& site, TraceFormatCall call, const List* list)
{
    TraceRecord record = BeginRecord(site, call);
    record.list = list;
    return record;
}

void WritePoint(TraceRecord* record, TraceFormatField field, const P* point)
{
    AddField(record, {field, FieldKind::Point, 0, point, nullptr});
}

void WriteInteger(TraceRecord* record, TraceFormatField field, int32_t value)
{
    AddField(record, {field, FieldKind::Integer, value, nullptr, nullptr});
}

void WriteBeforeAndAfter(TraceRecord* record, const ListSnapshot* before, const List* after)
{
    AddField(record, {TRACE_FIELD_BEFORE, FieldKind::State, 0, nullptr,
                      before->null ? nullptr : &before->copy});
    WriteAfter(record, after);
}

void WriteAfter(TraceRecord* record, const List* after)
{
    AddField(record, {TRACE_FIELD_AFTER, FieldKind::State, 0, nullptr, after});
}

void EndRecord(TraceRecord* record)
{
    if (TraceOn()) {
        WriteRecord(*record);
    }
    errno = record->saved_errno;
}
