#include "trace_reader.h"

#include <algorithm>

namespace {

constexpr const char* kAfterTheCut = N_("a line after the cut record, which ends the trace");

TraceOutcome Fail(TraceReader* reader, TraceOutcome failure, Phrase what)
{
    reader->failure = failure;
    reader->error = TraceLineError(reader, std::move(what));
    return failure;
}

// A failure of the header's line, or of a record's.
TraceOutcome FailLine(TraceReader* reader, Phrase what)
{
    return Fail(reader,
                reader->line_number == 1 && reader->records == 0 && reader->lists == 0
                    ? TraceOutcome::NotATrace
                    : TraceOutcome::BadRecord,
                std::move(what));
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

// The cut record's counts against the calls and the bytes before it.
bool CheckCut(const TraceReader& reader, const TraceRecord& record, Phrase* error)
{
    if (record.cut_calls != reader.records) {
        *error =
            Words(reader.records == 1 ? N_("cut: calls %1$s, but %2$s call record comes before it")
                                      : N_("cut: calls %1$s, but %2$s call records come before it"),
                  {std::to_string(record.cut_calls), std::to_string(reader.records)});
        return false;
    }
    if (record.cut_bytes != reader.line_offset) {
        *error = Words(N_("cut: bytes %1$s, but the trace has %2$s bytes before its line"),
                       {std::to_string(record.cut_bytes), std::to_string(reader.line_offset)});
        return false;
    }
    return true;
}

// The record's number and list against those of the records before it.
bool CheckSequence(TraceReader* reader, const TraceRecord& record, Phrase* error)
{
    const int32_t expected = reader->records + 1;
    if (record.seq != expected) {
        *error = Words(N_("seq %1$s where %2$s comes next"),
                       {std::to_string(record.seq), std::to_string(expected)});
        return false;
    }
    if (record.cut) {
        return CheckCut(*reader, record, error);
    }
    if (IsListCall(record.observed.call) && record.list > reader->lists) {
        if (record.list > reader->lists + 1) {
            *error = Words(N_("list %1$s is used before list %2$s, but lists are "
                              "numbered in the order of their first use"),
                           {std::to_string(record.list), std::to_string(reader->lists + 1)});
            return false;
        }
        if (record.list > kMaxTracedLists) {
            *error = Words(N_("list %1$s: a replay follows at most %2$s lists"),
                           {std::to_string(record.list), std::to_string(kMaxTracedLists)});
            return false;
        }
        reader->lists = record.list;
    }
    return true;
}

TraceOutcome ReadLine(TraceReader* reader, std::string_view line, TraceRecord* record)
{
    reader->line_number++;
    Phrase error;
    if (reader->line_number == 1 && reader->records == 0) {
        if (!ParseTraceHeader(line, &reader->version, &error)) {
            return Fail(reader, TraceOutcome::NotATrace, std::move(error));
        }
        return TraceOutcome::NeedMore;
    }
    if (reader->cut_read) {
        return Fail(reader, TraceOutcome::BadRecord, Words(kAfterTheCut));
    }
    if (!ParseTraceRecord(line, reader->version, record, &error) ||
        !CheckSequence(reader, *record, &error)) {
        return Fail(reader, TraceOutcome::BadRecord, std::move(error));
    }
    reader->records++;
    reader->cut_read = record->cut;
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
    reader->version = 0;
    reader->cut_read = false;
    reader->failure = TraceOutcome::Record;
    reader->error = {};
}

void TraceReaderResume(TraceReader* reader, int64_t offset, int32_t seq, int32_t lists,
                       int32_t version)
{
    TraceReaderInit(reader);
    reader->offset = offset;
    reader->line_number = seq;
    reader->records = seq - 1;
    reader->lists = lists;
    reader->version = version;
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
                return FailLine(reader, Words(N_("longer than 1 MiB")));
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
            return FailLine(reader, Words(N_("longer than 1 MiB")));
        }
        if (!reader->input_ended) {
            return TraceOutcome::NeedMore;
        }
        if (unread > 0) {
            reader->line_number++;
            return FailLine(
                reader, Words(reader->cut_read
                                  ? kAfterTheCut
                                  : N_("cut short: the trace ends inside it, with no newline")));
        }
        if (reader->line_number == 0) {
            reader->line_number = 1;
            return Fail(reader, TraceOutcome::NotATrace,
                        Words(N_("empty, not a point_list trace")));
        }
        return TraceOutcome::End;
    }
    return reader->failure;
}

Phrase TraceLineError(const TraceReader* reader, Phrase what)
{
    return Words(N_("line %1$s: %2$s"), {Number(reader->line_number), std::move(what)});
}
