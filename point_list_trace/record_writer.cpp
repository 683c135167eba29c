// A record's line is formatted into a buffer that holds it whole, reserved
// for the most it can take before the first byte, so that nothing is
// checked byte by byte. What repeats in every record is made as cheap as a
// few moves: the members' names are made once, from the format's header,
// and copied whole at a fixed size, and integers are written two digits a
// step, straight into place.
#include "record_writer.h"

#include <cerrno>
#include <cstring>

#include "list_numbers.h"
#include "point_reads.h"
#include "program_output.h"
#include "reference_numbers.h"
#include "site_texts.h"
#include "trace_file.h"
#include "trace_threads.h"

namespace {

constexpr uint64_t kDecimal = 10;
constexpr unsigned kHexadecimal = 16;
constexpr unsigned char kFirstPrintable = 0x20;
// The longest integer written: "-9223372036854775808".
constexpr size_t kLongestInteger = 20;
// The most a point takes, [-2147483648, -2147483648], with the ", " after it.
constexpr size_t kMostPointBytes = 28;
// The most an identity takes, 2147483647, with the ", " after it.
constexpr size_t kMostRefBytes = 12;
// The bytes a member's name is copied in, whatever its length: enough for
// ", \"function\": " and ", \"second_ref\": ", the longest.
constexpr size_t kKeyBytes = 16;
// The most a list's state takes: its names and punctuation, two integers,
// its points and their identities.
constexpr size_t kMostStateBytes =
    5 * kKeyBytes + 2 * kLongestInteger + LIST_CAPACITY * (kMostPointBytes + kMostRefBytes);
// The most a record takes but for its strings: the names and punctuation,
// seq, thread, line, list, result and stdout, two points with their
// identities and two states, and the bytes that a name's copy may run past
// its end.
constexpr size_t kMostFixedBytes = 22 * kKeyBytes + 6 * kLongestInteger +
                                   2 * (kMostPointBytes + kMostRefBytes) + 2 * kMostStateBytes;
// The most an escaped string of n bytes takes is 6 n, as \u00XX, and its
// quotes, the mark of a cut and the ", " after it.
constexpr size_t kEscapedByteBytes = 6;
constexpr size_t kStringBytes = 4 + sizeof TRACE_FORMAT_CUT_MARK - 1;
// The most arguments of a call, SetP's.
constexpr int kMostArgs = 3;
// The longest record: every string of the most bytes the tracer writes of
// it, each byte escaped. The reader takes it, its newline not counted.
constexpr size_t kMostRecordBytes =
    kMostFixedBytes +
    (2 + kMostArgs) * (kEscapedByteBytes * TRACE_FORMAT_MOST_TEXT_BYTES + kStringBytes);
static_assert(kMostRecordBytes <= TRACE_FORMAT_MOST_LINE_BYTES,
              "a record within the tracer's limits is one the reader takes");

// A member's name as the line holds it: ", \"name\": " after another
// member, "{\"name\": " as an object's first. Copied whole, kKeyBytes at a
// time; the bytes past its size are written over by what follows.
struct Key {
    char text[kKeyBytes];
    size_t size;
};

struct Keys {
    bool made;
    Key field[TRACE_FIELDS];
    Key state[TRACE_STATE_FIELDS];
    Key cut[TRACE_CUT_FIELDS];
    Key first_seq;    // {"seq":
    Key first_count;  // {"count":
    Key first_calls;  // {"calls":
};
static_assert(sizeof ", \"second_ref\": " - 1 <= kKeyBytes, "every name fits its copy");

Keys keys;  // NOLINT(*-non-const-global-variables): made at the first record

Key MakeKey(const char* opening, const char* name)
{
    Key key{};
    char* out = key.text;
    for (const char* at = opening; *at != '\0'; at++) {
        *out++ = *at;
    }
    *out++ = '"';
    for (const char* at = name; *at != '\0'; at++) {
        *out++ = *at;
    }
    *out++ = '"';
    *out++ = ':';
    *out++ = ' ';
    key.size = static_cast<size_t>(out - key.text);
    return key;
}

void MakeKeys()
{
    for (int i = 0; i < TRACE_FIELDS; i++) {
        keys.field[i] = MakeKey(", ", TraceFormatFieldName(static_cast<TraceFormatField>(i)));
    }
    for (int i = 0; i < TRACE_STATE_FIELDS; i++) {
        keys.state[i] =
            MakeKey(", ", TraceFormatStateFieldName(static_cast<TraceFormatStateField>(i)));
    }
    for (int i = 0; i < TRACE_CUT_FIELDS; i++) {
        keys.cut[i] = MakeKey(", ", TraceFormatCutFieldName(static_cast<TraceFormatCutField>(i)));
    }
    keys.first_seq = MakeKey("{", TraceFormatFieldName(TRACE_FIELD_SEQ));
    keys.first_count = MakeKey("{", TraceFormatStateFieldName(TRACE_STATE_COUNT));
    keys.first_calls = MakeKey("{", TraceFormatCutFieldName(TRACE_CUT_CALLS));
    keys.made = true;
}

char* PutKey(char* out, const Key& key)
{
    std::memcpy(out, key.text, kKeyBytes);
    return out + key.size;
}

char* Put(char* out, const char* bytes, size_t size)
{
    std::memcpy(out, bytes, size);
    return out + size;
}

// A literal, its size known where it is written.
template <size_t size> char* PutLiteral(char* out, const char (&text)[size])
{
    return Put(out, text, size - 1);
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233"
    "34353637383940414243444546474849505152535455565758596061626364656667"
    "6869707172737475767778798081828384858687888990919293949596979899";
constexpr uint64_t kPowersOfTen[] = {1U,
                                     10U,
                                     100U,
                                     1000U,
                                     10000U,
                                     100000U,
                                     1000000U,
                                     10000000U,
                                     100000000U,
                                     1000000000U,
                                     10000000000U,
                                     100000000000U,
                                     1000000000000U,
                                     10000000000000U,
                                     100000000000000U,
                                     1000000000000000U,
                                     10000000000000000U,
                                     100000000000000000U,
                                     1000000000000000000U,
                                     10000000000000000000U};
constexpr int kMostDigits = 20;
constexpr uint64_t kHundred = 100;

// In decimal, from its last two digits back.
char* PutInteger(char* out, int64_t value)
{
    auto magnitude = static_cast<uint64_t>(value);
    if (value < 0) {
        *out++ = '-';
        magnitude = 0 - magnitude;
    }
    int digits = 1;
    while (digits < kMostDigits && magnitude >= kPowersOfTen[digits]) {
        digits++;
    }
    char* const end = out + digits;
    char* last = end;  // the end of the digits still to write
    while (magnitude >= kHundred) {
        last -= 2;
        std::memcpy(last, &kDigitPairs[2 * (magnitude % kHundred)], 2);
        magnitude /= kHundred;
    }
    if (magnitude >= kDecimal) {
        std::memcpy(last - 2, &kDigitPairs[2 * magnitude], 2);
    } else {
        last[-1] = static_cast<char>('0' + magnitude);
    }
    return end;
}

// A JSON string of size bytes: '"' and '\' escaped, bytes below 0x20 as
// \u00XX, every other byte as it is; ended by the mark of a cut when cut.
char* PutString(char* out, const char* text, size_t size, bool cut = false)
{
    constexpr char kHex[] = "0123456789ABCDEF";
    *out++ = '"';
    for (size_t i = 0; i < size; i++) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '"' || byte == '\\') {
            *out++ = '\\';
            *out++ = text[i];
        } else if (byte < kFirstPrintable) {
            out = PutLiteral(out, "\\u00");
            *out++ = kHex[byte / kHexadecimal];
            *out++ = kHex[byte % kHexadecimal];
        } else {
            *out++ = text[i];
        }
    }
    if (cut) {
        out = PutLiteral(out, TRACE_FORMAT_CUT_MARK);
    }
    *out++ = '"';
    return out;
}

// A point that was read, from where ReadPoints copied it.
char* PutReadPoint(char* out, const char* copy)
{
    P point;
    std::memcpy(&point, copy, sizeof point);
    *out++ = '[';
    out = PutInteger(out, point.x);
    out = PutLiteral(out, ", ");
    out = PutInteger(out, point.y);
    *out++ = ']';
    return out;
}

// Any point from ReadPoints: read, null or unreadable.
char* PutPoint(char* out, const char* copy)
{
    if (copy == nullptr) {
        return PutLiteral(out, "null");
    }
    if (copy == kUnreadablePoint) {
        *out++ = '"';
        out = PutLiteral(out, TRACE_FORMAT_UNREADABLE);
        *out++ = '"';
        return out;
    }
    return PutReadPoint(out, copy);
}

// Only a valid list is read further: its count says how many references
// are live.
bool Valid(const List* list)
{
    return TraceFormatListValid(list->count, list->cursor);
}

bool HasPoints(const List* list)
{
    return list != nullptr && Valid(list);
}

// The points a record reads: its point fields, the live slots of "after",
// and those of "before", whose references are read once when they are
// those of "after", as in most calls of a walk. Each state's points are
// read at its index.
struct RecordPoints {
    int32_t count;
    bool all_read;  // none of them null or unreadable
    int32_t after_at;
    int32_t before_at;
    const P* references[kMostPointReads];
    const char* copies[kMostPointReads];
    int32_t numbers[kMostPointReads];  // each reference's identity, but a null one's
};

// Adds the references of the list that the program holds, read in a way
// that cannot fault; returns the index of its first.
int32_t AddLiveReferences(RecordPoints* points, const List* list)
{
    const int32_t first = points->count;
    if (HasPoints(list)) {
        ReadSlots(list, list->count, &points->references[first]);
        points->count += list->count;
    }
    return first;
}

// Adds the references of a snapshot; returns the index of its first.
int32_t AddReferences(RecordPoints* points, const List* snapshot)
{
    const int32_t first = points->count;
    std::memcpy(static_cast<void*>(&points->references[first]),
                static_cast<const void*>(snapshot->items),
                static_cast<size_t>(snapshot->count) * sizeof(P*));
    points->count += snapshot->count;
    return first;
}

// Whether the snapshot holds the references just read for "after".
bool SameAsAfter(const RecordPoints& points, const List* before, const List* after)
{
    return HasPoints(after) && before->count == after->count &&
           std::memcmp(static_cast<const void*>(before->items),
                       static_cast<const void*>(&points.references[points.after_at]),
                       static_cast<size_t>(before->count) * sizeof(P*)) == 0;
}

void GatherReferences(const GatheredRecord& record, RecordPoints* points)
{
    points->count = 0;
    for (int32_t i = 0; i < record.point_count; i++) {
        points->references[points->count++] = record.points[i];
    }
    points->after_at = AddLiveReferences(points, record.after);
    points->before_at = points->after_at;
    if (record.has_before && HasPoints(record.before) &&
        !SameAsAfter(*points, record.before, record.after)) {
        points->before_at = AddReferences(points, record.before);
    }
}

// Numbers the references from first on, count of them: a null one stays
// unnumbered, and a slot that could not be read, whose reference is not
// known, is 0. Returns false when the table of numbers cannot grow.
bool NumberRange(RecordPoints* points, int32_t first, int32_t count)
{
    for (int32_t i = first; i < first + count; i++) {
        // NOLINTNEXTLINE(clang-analyzer-core.uninitialized.Assign): gathered up to count
        const P* const reference = points->references[i];
        if (reference == nullptr) {
            continue;
        }
        points->numbers[i] = reference == kUnreadableSlot ? 0 : ReferenceNumber(reference);
        if (points->numbers[i] == 0 && reference != kUnreadableSlot) {
            return false;
        }
    }
    return true;
}

// Numbers the record's references in the order the line holds them, so
// that each new one is one more than the highest before it: its points,
// then "before" and "after", whose references, when they are the same, are
// looked up once. Returns false when the table of numbers cannot grow.
bool NumberReferences(const GatheredRecord& record, RecordPoints* points)
{
    const bool before_numbered = record.has_before && HasPoints(record.before);
    const bool after_numbered = before_numbered && points->before_at == points->after_at;
    return NumberRange(points, 0, record.point_count) &&
           (!before_numbered || NumberRange(points, points->before_at, record.before->count)) &&
           (after_numbered || !HasPoints(record.after) ||
            NumberRange(points, points->after_at, record.after->count));
}

// The identity of the reference at index: null for a null reference.
char* PutRef(char* out, const RecordPoints& points, int32_t index)
{
    return points.references[index] == nullptr ? PutLiteral(out, "null")
                                               : PutInteger(out, points.numbers[index]);
}

// The count points from copies, separated by ", ": when all_read, all of
// them read, which the common case needs no test for, in a loop of its own.
template <bool all_read> char* PutPoints(char* out, const char* const* copies, int32_t count)
{
    for (int32_t slot = 0; slot < count; slot++) {
        if (slot > 0) {
            out = PutLiteral(out, ", ");
        }
        out = all_read ? PutReadPoint(out, copies[slot]) : PutPoint(out, copies[slot]);
    }
    return out;
}

// A state, its points read from first on.
char* PutState(char* out, const List* list, const RecordPoints& points, int32_t first)
{
    if (list == nullptr) {
        return PutLiteral(out, "null");
    }
    out = PutKey(out, keys.first_count);
    out = PutInteger(out, list->count);
    out = PutKey(out, keys.state[TRACE_STATE_CURSOR]);
    out = PutInteger(out, list->cursor);
    if (!Valid(list)) {
        out = PutKey(out, keys.state[TRACE_STATE_VALID]);
        return PutLiteral(out, "false}");
    }
    out = PutKey(out, keys.state[TRACE_STATE_POINTS]);
    *out++ = '[';
    const char* const* const copies = points.copies + first;
    out = points.all_read ? PutPoints<true>(out, copies, list->count)
                          : PutPoints<false>(out, copies, list->count);
    *out++ = ']';
    out = PutKey(out, keys.state[TRACE_STATE_REFS]);
    *out++ = '[';
    for (int32_t slot = 0; slot < list->count; slot++) {
        if (slot > 0) {
            out = PutLiteral(out, ", ");
        }
        out = PutRef(out, points, first + slot);
    }
    return PutLiteral(out, "]}");
}

char* PutText(char* out, const Text& text)
{
    return PutString(out, text.bytes, text.size, text.cut);
}

// The record's strings: its file, its function and its arguments' texts.
struct SiteTexts {
    Text file;
    Text function;
    Text args[kMostArgs];
};

SiteTexts TextsOf(const GatheredRecord& record, size_t* escaped_most)
{
    SiteTexts texts{};
    texts.file = TextOf(record.site.file);
    texts.function = TextOf(record.site.function);
    SplitArguments(record.site.args, TraceFormatArgCount(record.call), texts.args);
    size_t total = texts.file.size + texts.function.size;
    for (int i = 0; i < TraceFormatArgCount(record.call); i++) {
        total += texts.args[i].size;
    }
    *escaped_most = kEscapedByteBytes * total + kStringBytes * (2 + kMostArgs);
    return texts;
}

// Where the record goes in the trace: its seq, its list's number (0 for a
// call on points) and its thread's (0 while only one thread has made
// records).
struct RecordNumbers {
    int64_t seq;
    int64_t list;
    int32_t thread;
};

// The whole line of the record, its newline included, from out; returns
// its end.
char* PutRecord(char* out, const GatheredRecord& record, const SiteTexts& texts,
                const RecordNumbers& numbers, const RecordPoints& points)
{
    out = PutKey(out, keys.first_seq);
    out = PutInteger(out, numbers.seq);
    if (numbers.thread != 0) {
        out = PutKey(out, keys.field[TRACE_FIELD_THREAD]);
        out = PutInteger(out, numbers.thread);
    }
    out = PutKey(out, keys.field[TRACE_FIELD_FILE]);
    out = PutText(out, texts.file);
    out = PutKey(out, keys.field[TRACE_FIELD_LINE]);
    out = PutInteger(out, record.site.line);
    out = PutKey(out, keys.field[TRACE_FIELD_FUNCTION]);
    out = PutText(out, texts.function);
    out = PutKey(out, keys.field[TRACE_FIELD_CALL]);
    const char* const call = TraceFormatCallName(record.call);
    out = PutString(out, call, std::strlen(call));
    out = PutKey(out, keys.field[TRACE_FIELD_ARGS]);
    *out++ = '[';
    for (int i = 0; i < TraceFormatArgCount(record.call); i++) {
        if (i > 0) {
            out = PutLiteral(out, ", ");
        }
        out = PutText(out, texts.args[i]);
    }
    *out++ = ']';
    if (numbers.list != 0) {
        out = PutKey(out, keys.field[TRACE_FIELD_LIST]);
        out = PutInteger(out, numbers.list);
    }
    for (int32_t i = 0; i < record.point_count; i++) {
        out = PutKey(out, keys.field[record.point_fields[i]]);
        out = PutPoint(out, points.copies[i]);
        out = PutKey(out, keys.field[TraceFormatRefField(record.point_fields[i])]);
        out = PutRef(out, points, i);
    }
    if (record.has_result) {
        out = PutKey(out, keys.field[TRACE_FIELD_RESULT]);
        out = PutInteger(out, record.result);
    }
    if (record.has_before) {
        out = PutKey(out, keys.field[TRACE_FIELD_BEFORE]);
        out = PutState(out, record.before, points, points.before_at);
    }
    if (record.has_states) {
        out = PutKey(out, keys.field[TRACE_FIELD_AFTER]);
        out = PutState(out, record.after, points, points.after_at);
    }
    if (record.stdout_place >= 0) {
        out = PutKey(out, keys.field[TRACE_FIELD_STDOUT]);
        out = PutInteger(out, record.stdout_place);
    }
    return PutLiteral(out, "}\n");
}

// {"seq": S, "cut": {"calls": N, "bytes": B}}, the trace's last line: N
// call records and B bytes before it.
void WriteCutRecord()
{
    constexpr size_t kKeys = 4;
    char line[(kKeys + 1) * kKeyBytes + 3 * kLongestInteger];
    char* out = PutKey(line, keys.first_seq);
    out = PutInteger(out, TraceRecords() + 1);
    out = PutKey(out, keys.field[TRACE_FIELD_CUT]);
    out = PutKey(out, keys.first_calls);
    out = PutInteger(out, TraceRecords());
    out = PutKey(out, keys.cut[TRACE_CUT_BYTES]);
    out = PutInteger(out, TraceBytes());
    out = PutLiteral(out, "}}\n");
    WriteTraceLine(line, static_cast<size_t>(out - line), false);
}

}  // namespace

void WriteEndRecord(TraceFormatEnd how)
{
    // {"seq": S, "end": "
    char line[2 * kKeyBytes + kLongestInteger + sizeof "SIGSEGV\"}\n"];
    if (!keys.made) {
        MakeKeys();
    }
    char* out = PutKey(line, keys.first_seq);
    out = PutInteger(out, TraceRecords() + 1);
    out = PutKey(out, keys.field[TRACE_FIELD_END]);
    const char* const name = TraceFormatEndName(how);
    out = PutString(out, name, std::strlen(name));
    out = PutLiteral(out, "}\n");
    WriteTraceLine(line, static_cast<size_t>(out - line), false);
}

namespace {

// Ends the trace with the cut record in place of the record that did not
// fit.
void Cut(TraceCut why)
{
    WriteCutRecord();
    if (TraceOn()) {
        CutTrace(why);
    }
}

void WriteRecord(const GatheredRecord& record)
{
    RecordNumbers numbers{TraceRecords() + 1, 0, 0};
    if (record.list != nullptr) {
        numbers.list = ListNumber(record.list);
        if (numbers.list == 0) {
            StopTracing(ENOMEM);
            return;
        }
        if (numbers.list > TRACE_FORMAT_MOST_LISTS) {
            Cut(TraceCut::AtList);
            return;
        }
    }
    const int32_t thread = ThreadNumber();
    numbers.thread = ThreadsNumbered() > 1 ? thread : 0;
    if (!keys.made) {
        MakeKeys();
    }
    RecordPoints points;  // NOLINT(*-member-init): filled as far as it is read, below
    GatherReferences(record, &points);
    if (!NumberReferences(record, &points)) {
        StopTracing(ENOMEM);
        return;
    }
    points.all_read = ReadPoints(points.references, points.count, points.copies);
    size_t escaped_most = 0;
    const SiteTexts texts = TextsOf(record, &escaped_most);
    char* const line = TraceLineBuffer(kMostFixedBytes + escaped_most);
    if (line == nullptr) {
        return;
    }
    const auto size = static_cast<size_t>(PutRecord(line, record, texts, numbers, points) - line);
    if (TraceHasRoom(size)) {
        WriteTraceLine(line, size, true);
        return;
    }
    Cut(TraceCut::AtLimit);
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
        ReadSlots(list, list->count, snapshot.copy.items);
    }
    return snapshot;
}

GatheredRecord BeginRecord(const TracedSite& site, TraceFormatCall call)
{
    GatheredRecord record{};
    record.saved_errno = errno;
    record.site = site;
    record.call = call;
    return record;
}

GatheredRecord BeginListRecord(const TracedSite& site, TraceFormatCall call, const List* list)
{
    GatheredRecord record = BeginRecord(site, call);
    record.list = list;
    return record;
}

void WritePoint(GatheredRecord* record, TraceFormatField field, const P* point)
{
    record->point_fields[record->point_count] = field;
    record->points[record->point_count++] = point;
}

void WriteResult(GatheredRecord* record, int32_t value)
{
    record->has_result = true;
    record->result = value;
}

void WriteBeforeAndAfter(GatheredRecord* record, const ListSnapshot* before, const List* after)
{
    record->has_before = true;
    record->before = before->null ? nullptr : &before->copy;
    WriteAfter(record, after);
}

void WriteAfter(GatheredRecord* record, const List* after)
{
    record->has_states = true;
    record->after = after;
}

void EndRecord(GatheredRecord* record)
{
    // Asked before the lock is taken: the stream's own lock may be held by
    // a thread that waits for the tracer's.
    record->stdout_place = StdoutPlace();
    if (LockTrace()) {
        if (TraceOn()) {
            WriteRecord(*record);
        }
        if (TakeInterruptingCalls() && TraceOn()) {
            SayInterruptingCallsUntraced();
        }
        UnlockTrace();
    }
    errno = record->saved_errno;
}
