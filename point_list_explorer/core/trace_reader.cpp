#include "trace_reader.h"

#include <algorithm>

namespace {

TraceOutcome Fail(TraceReader* reader, TraceOutcome failure, const std::string& what)
{
    reader->failure = failure;
    reader->error = TraceLineError(reader, what);
    return failure;
}

// A failure of the header's line, or of a record's.
TraceOutcome FailLine(TraceReader* reader, const std::string& what)
{
    return Fail(reader,
                reader->line_number == 1 && reader->records == 0 && reader->lists == 0
                    ? TraceOutcome::NotATrace
                    : TraceOutcome::BadRecord,
                what);
}

// Takes the next whole line off what was fed, if there is one.
bool TakeLine(TraceReader* reader, std::string_view* line)
{
    const std::string_view rest = std::string_view(reader->pending).substr(reader->next_line);
    const size_t end = rest.find('\n', reader->scanned);
    if (end == std::string_view::npos) {
        reader->scanned = rest.size();
        return false;
    }
    *line = rest.substr(0, end);
    reader->line_offset = reader->offset + static_cast<int64_t>(reader->next_line);
    reader->next_line += end + 1;
    reader->scanned = 0;
    return true;
}

// The record's number and list against those of the records before it.
bool CheckSequence(TraceReader* reader, const TraceRecord& record, std::string* error)
{
    const int32_t expected = reader->records + 1;
    if (record.seq != expected) {
        *error = "seq " + std::to_string(record.seq) + " where " + std::to_string(expected) +
                 " comes next";
        return false;
    }
    if (IsListCall(record.call) && record.list > reader->lists) {
        if (record.list > reader->lists + 1) {
            *error = "list " + std::to_string(record.list) + " is used before list " +
                     std::to_string(reader->lists + 1) +
                     ", but lists are numbered in the order of their first use";
            return false;
        }
        if (record.list > kMaxTracedLists) {
            *error = "list " + std::to_string(record.list) + ": a replay follows at most " +
                     std::to_string(kMaxTracedLists) + " lists";
            return false;
        }
        reader->lists = record.list;
    }
    return true;
}

TraceOutcome ReadLine(TraceReader* reader, std::string_view line, TraceRecord* record)
{
    reader->line_number++;
    std::string error;
    if (reader->line_number == 1 && reader->records == 0) {
        if (!ParseTraceHeader(line, &error)) {
            return Fail(reader, TraceOutcome::NotATrace, error);
        }
        return TraceOutcome::NeedMore;
    }
    if (!ParseTraceRecord(line, record, &error) || !CheckSequence(reader, *record, &error)) {
        return Fail(reader, TraceOutcome::BadRecord, error);
    }
    reader->records++;
    return TraceOutcome::Record;
}

}  // namespace

void TraceReaderInit(TraceReader* reader)
{
    reader->pending.clear();
    reader->next_line = 0;
    reader->scanned = 0;
    reader->input_ended = false;
    reader->offset = 0;
    reader->line_offset = 0;
    reader->line_number = 0;
    reader->records = 0;
    reader->lists = 0;
    reader->failure = TraceOutcome::Record;
    reader->error.clear();
}

void TraceReaderResume(TraceReader* reader, int64_t offset, int32_t seq, int32_t lists)
{
    TraceReaderInit(reader);
    reader->offset = offset;
    reader->line_number = seq;
    reader->records = seq - 1;
    reader->lists = lists;
}

void TraceFeed(TraceReader* reader, std::string_view bytes)
{
    reader->pending.erase(0, reader->next_line);
    reader->offset += static_cast<int64_t>(reader->next_line);
    reader->next_line = 0;
    reader->pending.append(bytes);
}

void TraceEndInput(TraceReader* reader)
{
    reader->input_ended = true;
}

TraceOutcome TraceNext(TraceReader* reader, TraceRecord* record)
{
    while (reader->failure == TraceOutcome::Record) {
        std::string_view line;
        if (TakeLine(reader, &line)) {
            if (line.size() > kMaxTraceLineBytes) {
                reader->line_number++;
                return FailLine(reader, "longer than 1 MiB");
            }
            const TraceOutcome outcome = ReadLine(reader, line, record);
            if (outcome != TraceOutcome::NeedMore) {
                return outcome;
            }
            continue;
        }
        const size_t unread = reader->pending.size() - reader->next_line;
        if (unread > kMaxTraceLineBytes) {
            reader->line_number++;
            return FailLine(reader, "longer than 1 MiB");
        }
        if (!reader->input_ended) {
            return TraceOutcome::NeedMore;
        }
        if (unread > 0) {
            reader->line_number++;
            return FailLine(reader, "cut short: the trace ends inside it, with no newline");
        }
        if (reader->line_number == 0) {
            reader->line_number = 1;
            return Fail(reader, TraceOutcome::NotATrace, "empty, not a point_list trace");
        }
        return TraceOutcome::End;
    }
    return reader->failure;
}

std::string TraceLineError(const TraceReader* reader, std::string_view what)
{
    return "line " + std::to_string(reader->line_number) + ": " + std::string(what);
}
