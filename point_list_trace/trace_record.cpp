#include "trace_record.h"

#include <cerrno>

#include "list_numbers.h"
#include "trace_file.h"

namespace {

constexpr int kDecimal = 10;
constexpr unsigned kHexadecimal = 16;
constexpr unsigned char kFirstPrintable = 0x20;
// The longest integer written: "-9223372036854775808".
constexpr size_t kLongestInteger = 20;

void PutText(FILE* file, const char* text)
{
    std::fputs(text, file);
}

void PutInteger(FILE* file, int64_t value)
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
    std::fwrite(first, 1, static_cast<size_t>(end - first), file);
}

// A JSON string: '"' and '\' escaped, bytes below 0x20 as \u00XX, every other
// byte as it is.
void PutString(FILE* file, const char* text)
{
    constexpr char kHex[] = "0123456789ABCDEF";
    std::putc('"', file);
    for (const char* at = text; *at != '\0'; at++) {
        const auto byte = static_cast<unsigned char>(*at);
        if (byte == '"' || byte == '\\') {
            std::putc('\\', file);
            std::putc(byte, file);
        } else if (byte < kFirstPrintable) {
            PutText(file, "\\u00");
            std::putc(kHex[byte / kHexadecimal], file);
            std::putc(kHex[byte % kHexadecimal], file);
        } else {
            std::putc(byte, file);
        }
    }
    std::putc('"', file);
}

// ", "name": " before every member but the first.
void PutName(FILE* file, const char* name)
{
    PutText(file, ", \"");
    PutText(file, name);
    PutText(file, "\": ");
}

void PutPoint(FILE* file, const P* point)
{
    if (point == nullptr) {
        PutText(file, "null");
        return;
    }
    std::putc('[', file);
    PutInteger(file, point->x);
    PutText(file, ", ");
    PutInteger(file, point->y);
    std::putc(']', file);
}

// Only a list whose count and cursor keep the list's invariants is read
// further: its count says how many references are live.
bool Readable(const List* list)
{
    return list->count >= 0 && list->count <= LIST_CAPACITY && list->cursor >= -1 &&
           list->cursor <= list->count - 1;
}

void PutList(FILE* file, const List* list)
{
    if (list == nullptr) {
        PutText(file, "null");
        return;
    }
    PutText(file, "{\"count\": ");
    PutInteger(file, list->count);
    PutText(file, ", \"cursor\": ");
    PutInteger(file, list->cursor);
    if (!Readable(list)) {
        PutText(file, ", \"valid\": false}");
        return;
    }
    PutText(file, ", \"points\": [");
    for (int32_t slot = 0; slot < list->count; slot++) {
        if (slot > 0) {
            PutText(file, ", ");
        }
        PutPoint(file, list->items[slot]);
    }
    PutText(file, "]}");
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
    TraceRecord record = {nullptr, errno};
    record.file = TraceFile();
    if (record.file == nullptr) {
        return record;
    }
    PutText(record.file, "{\"seq\": ");
    PutInteger(record.file, NextSequenceNumber());
    PutName(record.file, "file");
    PutString(record.file, site.file);
    PutName(record.file, "line");
    PutInteger(record.file, site.line);
    PutName(record.file, "function");
    PutString(record.file, site.function);
    PutName(record.file, "call");
    PutString(record.file, call);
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
        PutName(record.file, "list");
        PutInteger(record.file, number);
    }
    return record;
}

void WritePoint(TraceRecord* record, const char* name, const P* point)
{
    if (record->file != nullptr) {
        PutName(record->file, name);
        PutPoint(record->file, point);
    }
}

void WriteInteger(TraceRecord* record, const char* name, int32_t value)
{
    if (record->file != nullptr) {
        PutName(record->file, name);
        PutInteger(record->file, value);
    }
}

void WriteBeforeAndAfter(TraceRecord* record, const ListSnapshot* before, const List* after)
{
    if (record->file != nullptr) {
        PutName(record->file, "before");
        PutList(record->file, before->null ? nullptr : &before->copy);
    }
    WriteAfter(record, after);
}

void WriteAfter(TraceRecord* record, const List* after)
{
    if (record->file != nullptr) {
        PutName(record->file, "after");
        PutList(record->file, after);
    }
}

void EndRecord(TraceRecord* record)
{
    if (record->file != nullptr) {
        PutText(record->file, "}\n");
        FinishTraceRecord();
    }
    errno = record->saved_errno;
}
