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

// The member's name in quotes and ": ", before its value.
void PutKey(TraceRecord* record, const char* name)
{
    PutByte(record, '"');
    PutText(record, name);
    PutText(record, "\": ");
}

// ", " and the key, before every member of a record but the first.
void PutField(TraceRecord* record, TraceFormatField field)
{
    PutText(record, ", ");
    PutKey(record, TraceFormatFieldName(field));
}

// The same in a list's state.
void PutStateField(TraceRecord* record, TraceFormatStateField field)
{
    PutText(record, ", ");
    PutKey(record, TraceFormatStateFieldName(field));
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

// Only a valid list is read further: its count says how many references
// are live.
bool Readable(const List* list)
{
    return TraceFormatListValid(list->count, list->cursor);
}

void PutList(TraceRecord* record, const List* list)
{
    if (list == nullptr) {
        PutText(record, "null");
        return;
    }
    PutByte(record, '{');
    PutKey(record, TraceFormatStateFieldName(TRACE_STATE_COUNT));
    PutInteger(record, list->count);
    PutStateField(record, TRACE_STATE_CURSOR);
    PutInteger(record, list->cursor);
    if (!Readable(list)) {
        PutStateField(record, TRACE_STATE_VALID);
        PutText(record, "false}");
        return;
    }
    PutStateField(record, TRACE_STATE_POINTS);
    PutByte(record, '[');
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

TraceRecord BeginRecord(const CallSite& site, TraceFormatCall call)
{
    TraceRecord record{};
    record.saved_errno = errno;
    record.file = TraceFile();
    if (record.file == nullptr) {
        return record;
    }
    PutByte(&record, '{');
    PutKey(&record, TraceFormatFieldName(TRACE_FIELD_SEQ));
    PutInteger(&record, NextSequenceNumber());
    PutField(&record, TRACE_FIELD_FILE);
    PutString(&record, site.file);
    PutField(&record, TRACE_FIELD_LINE);
    PutInteger(&record, site.line);
    PutField(&record, TRACE_FIELD_FUNCTION);
    PutString(&record, site.function);
    PutField(&record, TRACE_FIELD_CALL);
    PutString(&record, TraceFormatCallName(call));
    return record;
}

TraceRecord BeginListRecord(const CallSite& site, TraceFormatCall call, const List* list)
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
        PutField(&record, TRACE_FIELD_LIST);
        PutInteger(&record, number);
    }
    return record;
}

void WritePoint(TraceRecord* record, TraceFormatField field, const P* point)
{
    if (record->file != nullptr) {
        PutField(record, field);
        PutPoint(record, point);
    }
}

void WriteInteger(TraceRecord* record, TraceFormatField field, int32_t value)
{
    if (record->file != nullptr) {
        PutField(record, field);
        PutInteger(record, value);
    }
}

void WriteBeforeAndAfter(TraceRecord* record, const ListSnapshot* before, const List* after)
{
    if (record->file != nullptr) {
        PutField(record, TRACE_FIELD_BEFORE);
        PutList(record, before->null ? nullptr : &before->copy);
    }
    WriteAfter(record, after);
}

void WriteAfter(TraceRecord* record, const List* after)
{
    if (record->file != nullptr) {
        PutField(record, TRACE_FIELD_AFTER);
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
