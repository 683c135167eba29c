#include "trace_reader.h"

#include <algorithm>

#include "record_rules.h"
#include "trace_json.h"

namespace {

constexpr const char* kAfterTheCut = N_("a line after the cut record, which ends the trace");
constexpr const char* kAfterTheEnd = N_("a line after the end record, which ends the trace");

// Setting failure to anything but Record is what stops TraceNext's loop. The caller must have
// counted the faulty line in line_number first, since the error text takes its number from there.
TraceOutcome Fail(TraceReader* reader, TraceOutcome failure, Phrase what)
{
    reader->failure = failure;
    reader->error = TraceLineError(reader, std::move(what));
    return failure;
}

// A failure of the header's line, or of a record's.
TraceOutcome FailLine(TraceReader* reader, Phrase what)
{
    // A resumed reader starts with line_number at 1 or more and counts its line before failing, so
    // only a real header line is still number 1 here.
    return Fail(reader,
                reader->line_number == 1 && reader->records == 0 && reader->lists == 0
                    ? TraceOutcome::NotATrace
                    : TraceOutcome::BadRecord,
                std::move(what));
}

// Takes the next whole line off what was fed, if there is one.
bool TakeLine(TraceReader* reader, std::string_view* line)
{
    // scanned counts from next_line, so a line that comes in pieces is not searched from its start
    // again: after "abc" it is 3, and once "d" and a newline follow, the search starts at the "d".
    const std::string_view rest = std::string_view(reader->pending).substr(reader->next_line);
    const size_t end = rest.find('\n', reader->scanned);
    if (end == std::string_view::npos) {
        reader->scanned = rest.size();
        return false;
    }
    *line = rest.substr(0, end);
    // The line is a view into pending, good only until the next TraceFeed changes that string.
    reader->line_offset = reader->offset + static_cast<int64_t>(reader->next_line);
    reader->next_line += end + 1;
    reader->scanned = 0;
    return true;
}

// The line as the trace's header, its version for the reader.
bool ReadHeader(TraceReader* reader, std::string_view line, Phrase* error)
{
    RawHeader header;
    if (!ReadHeaderJson(line, &header, error) ||
        !CheckHeader(header.format, header.version, error)) {
        return false;
    }
    reader->version = header.version;
    return true;
}

// The line as the next record, held to every rule but the library's.
bool ReadRecord(TraceReader* reader, std::string_view line, TraceRecord* record, Phrase* error)
{
    RawRecord raw;
    // The order matters: raw is only partly filled when the JSON fails, and CheckSequence needs
    // the counts as they stood before this record.
    if (!ReadRecordJson(line, reader->version, &raw, error) ||
        !CheckRecordFields(raw, reader->version, error) ||
        !CheckSequence(reader->records, reader->lists, reader->line_offset, raw.record, error)) {
        return false;
    }
    // A call on an older list must not lower the count: with lists at 3, a record on list 1 leaves
    // it at 3.
    if (!raw.record.cut && IsListCall(raw.record.observed.call)) {
        reader->lists = std::max(reader->lists, raw.record.list);
    }
    *record = std::move(raw.record);
    return true;
}

TraceOutcome ReadLine(TraceReader* reader, std::string_view line, TraceRecord* record)
{
    reader->line_number++;
    Phrase error;
    if (reader->line_number == 1 && reader->records == 0) {
        if (!ReadHeader(reader, line, &error)) {
            return Fail(reader, TraceOutcome::NotATrace, std::move(error));
        }
        // NeedMore here means only that the header gave no record; TraceNext then goes on to the
        // next line.
        return TraceOutcome::NeedMore;
    }
    if (reader->cut_read || reader->end_read) {
        return Fail(reader, TraceOutcome::BadRecord,
                    Words(reader->cut_read ? kAfterTheCut : kAfterTheEnd));
    }
    if (!ReadRecord(reader, line, record, &error)) {
        return Fail(reader, TraceOutcome::BadRecord, std::move(error));
    }
    reader->records++;
    reader->cut_read = record->cut;
    reader->end_read = record->end;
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
    reader->end_read = false;
    reader->failure = TraceOutcome::Record;
    reader->error = {};
}

void TraceReaderResume(TraceReader* reader, int64_t offset, int32_t seq, int32_t lists,
                       int32_t version)
{
    // For seq 5, line_number starts at 5 and records at 4; ReadLine then counts the record's line
    // as 6, the header's line plus five records.
    TraceReaderInit(reader);
    reader->offset = offset;
    reader->line_number = seq;
    reader->records = seq - 1;
    reader->lists = lists;
    reader->version = version;
}

void TraceFeed(TraceReader* reader, std::string_view bytes)
{
    // Dropping the read lines moves offset by as much, so offset + next_line stays the same: 100
    // and 40 become 140 and 0. scanned needs no change, being relative to next_line.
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
                // ReadLine, which counts lines, is not reached for this one, so it is counted
                // here.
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
        // Refuses an unfinished line as soon as it passes the limit, without waiting for its
        // newline. One of exactly the limit may still go on, as its newline may come next.
        if (unread > kMaxTraceLineBytes) {
            reader->line_number++;
            return FailLine(reader, Words(N_("longer than 1 MiB")));
        }
        if (!reader->input_ended) {
            return TraceOutcome::NeedMore;
        }
        if (unread > 0) {
            reader->line_number++;
            return FailLine(reader,
                            Words(reader->cut_read   ? kAfterTheCut
                                  : reader->end_read ? kAfterTheEnd
                                                     : N_("cut short: the trace ends inside it, "
                                                          "with no newline")));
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
