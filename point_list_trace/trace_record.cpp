#include "trace_record.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "list_numbers.h"
#include "trace_file.h"

namespace {

constexpr int kDecimal = 10;
constexpr unsigned kHexadecimal = 16;
constexpr unsigned char kFirstPrintable = 0x20;
// The longest integer written: "-9223372036854775808".
constexpr size_t kLongestInteger = 20;

void Spill(TraceRecord* record)
{
    std::fwrite(record->pending, 1, record->used, record->file);
    record->used = 0;
}

void PutByte(TraceRecord* record, char byte)
{
    if (record->used == sizeof record->pending) {
        Spill(record);
    }
    record->pending[record->used++] = byte;
}

void PutBytes(TraceRecord* record, const char* bytes, size_t size)
{
    while (size > 0) {
        if (record->used == sizeof record->pending) {
            Spill(record);
        }
        const size_t part = std::min(size, sizeof record->pending - record->used);
        std::memcpy(record->pending + record->used, bytes, part);
        record->used += part;
        bytes += part;
        size -= part;
    }
}

void PutText(TraceRecord* record, const char* text)
{
    PutBytes(record, text, std::strlen(text));
}

void PutInteger(TraceRecord* record, int64_t value)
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
    PutBytes(record, first, static_cast<size_t>(end - first));
}

// A JSON string: '"' and '\' escaped, bytes below 0x20 as \u00XX, every other
// byte as it is.
void PutString(TraceRecord* record, const char* text)
{
    constexpr char kHex[] = "0123456789ABCDEF";
    PutByte(record, '"');
    for (const char* at = text; *at != '\0'; at++) {
        const auto byte = static_cast<unsigned char>(*at);
        if (byte == '"' || byte == '\\') {
            PutByte(record, '\\');
            PutByte(record, *at);
        } else if (byte < kFirstPrintable) {
            PutText(record, "\\u00");
            PutByte(record, kHex[byte / kHexadecimal]);
            PutByte(record, kHex[byte % kHexadecimal]);
        } else {
            PutByte(record, *at);
        }
    }
    PutByte(record, '"');
}

// ", "name": " before every member but the first.
void PutName(TraceRecord* record, const char* name)
{
    PutText(record, ", \"");
    PutText(record, name);
    PutText(record, "\": ");
}

void PutPoint(TraceRecord* record, const P* point)
{
    if (point == nullptr) {
        PutText(record, "null");
        return;
    }
    PutByte(record, '[');
    PutInteger(record, point->x);
    PutText(record, ", ");
    PutInteger(record, point->y);
    PutByte(record, ']');
}

// Only a list whose count and cursor keep the list's invariants is read
// further: its count says how many references are live.
bool Readable(const List* list)
{
    return list->count >= 0 && list->count <= LIST_CAPACITY && list->cursor >= -1 &&
           list->cursor <= list->count - 1;
}

void PutList(TraceRecord* record, const List* list)
{
    if (list == nullptr) {
        PutText(record, "null");
        return;
    }
    PutText(record, "{\"count\": ");
    PutInteger(record, list->count);
    PutText(record, ", \"cursor\": ");
    PutInteger(record, list->cursor);
    if (!Readable(list)) {
        PutText(record, ", \"valid\": false}");
        return;
    }
    PutText(record, ", \"points\": [");
    for (int32_t slot = 0; slot < list->count; slot++) {
        if (slot > 0) {
            PutText(record, ", ");
        }
        PutPoint(record, list->items[slot]);
    }
    PutText(record, "]}");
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
    if (Readable(list)) {
        for (int32_t slot = 0; slot < list->count; slot++) {
            snapshot.copy.items[slot] = list->items[slot];
        }
    }
    return snapshot;
}

TraceRecord BeginRecord(const CallSite& site, const char* call)
{
    TraceRecord record{};
    record.saved_errno = errno;
    record.file = TraceFile();
    if (record.file == nullptr) {
        return record;
    }
    PutText(&record, "{\"seq\": ");
    PutInteger(&record, NextSequenceNumber());
    PutName(&record, "file");
    PutString(&record, site.file);
    PutName(&record, "line");
    PutInteger(&record, site.line);
    PutName(&record, "function");
    PutString(&record, site.function);
    PutName(&record, "call");
    PutString(&record, call);
    return record;
}

TraceRecord BeginListRecord(const CallSite& site, const char* call, const List* list)
{
    // Numbered before anything of the record is written, so that a table
    // that cannot grow leaves no partial line in the file.
    int64_t number = 0;
    if (TraceFile() != nullptr) {
        number = ListNumber(list);
        if (number == 0) {
            StopTracing(ENOMEM);
        }
    }
    TraceRecord record = BeginRecord(site, call);
    if (record.file != nullptr) {
        PutName(&record, "list");
        PutInteger(&record, number);
    }
    return record;
}

void WritePoint(TraceRecord* record, const char* name, const P* point)
{
    if (record->file != nullptr) {
        PutName(record, name);
        PutPoint(record, point);
    }
}

void WriteInteger(TraceRecord* record, const char* name, int32_t value)
{
    if (record->file != nullptr) {
        PutName(record, name);
        PutInteger(record, value);
    }
}

void WriteBeforeAndAfter(TraceRecord* record, const ListSnapshot* before, const List* after)
{
    if (record->file != nullptr) {
        PutName(record, "before");
        PutList(record, before->null ? nullptr : &before->copy);
    }
    WriteAfter(record, after);
}

void WriteAfter(TraceRecord* record, const List* after)
{
    if (record->file != nullptr) {
        PutName(record, "after");
        PutList(record, after);
    }
}

void EndRecord(TraceRecord* record)
{
    if (record->file != nullptr) {
        PutText(record, "}\n");
        Spill(record);
        FinishTraceRecord();
    }
    errno = record->saved_errno;
}
