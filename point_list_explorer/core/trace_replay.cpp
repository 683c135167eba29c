/*
 * Drives a TraceReader and a Replay together: each record read becomes a step, with the program's
 * end told as a last step of its own. While replaying, it can keep a RecordPlace per step, taken
 * partly before and partly after the record is applied. TraceReplayStepAgain later uses those
 * places to read back one or two lines and rebuild a step without replaying the trace from its
 * start. A failure is kept, after which no bytes are taken and no steps made.
 */
#include "trace_replay.h"

#include <algorithm>

namespace {

// Kept apart from the reader's own failure, because ReplayNext can refuse a record that the reader
// accepted.
TraceOutcome Fail(TraceReplay* replay, TraceOutcome failure, Phrase error)
{
    replay->failure = failure;
    replay->error = std::move(error);
    return failure;
}

// The place of the record just read, before its step notes its list's state.
RecordPlace PlaceOfRecord(const TraceReplay& replay)
{
    const TraceReader& reader = replay.reader;
    const TraceRecord& record = replay.record;
    const Replay& lists = replay.lists;
    // The record's line ends where the reader's next line starts.
    const int64_t end = reader.offset + static_cast<int64_t>(reader.next_line);
    // A record with list 0 wraps to the largest size_t here, so it never indexes history. A list
    // not yet in history gets an empty one, whose latest_seq of 0 means that no record came
    // before.
    const auto index = static_cast<size_t>(record.list - 1);
    const bool on_known_list =
        !record.cut && IsListCall(record.observed.call) && index < lists.history.size();
    // The size includes the newline: a line at 100 with the next line at 150 gives 50. ReadBack
    // needs that newline, or the reader would call the line cut short.
    return {reader.line_offset,
            static_cast<int32_t>(end - reader.line_offset),
            static_cast<int32_t>(lists.latest.size()),
            on_known_list ? lists.history[index] : ListHistory{},
            {}};
}

// The step that says how the program ended: that of the end record, or of
// none (null), numbered number.
void EndStep(const TraceReplay& replay, const TraceRecord* end_record, int32_t number, Step* step)
{
    *step = Step{};
    step->marks = {-1, -1, -1};
    step->number = number;
    step->after.cursor = -1;
    // Without an end record, TRACE_END_EXIT only fills the field; the false before it says that
    // nothing was recorded.
    const RecordedEnd recorded{end_record != nullptr,
                               end_record != nullptr ? end_record->ended_by : TRACE_END_EXIT};
    step->sentence = DescribeProgramEnd(replay.program_end, recorded, replay.last_call);
}

// Whether the trace's end, with no end record, is told by a step of its own.
bool EndToldAtEnd(const TraceReplay& replay)
{
    // end_told makes this true at most once per replay. An end seen by the front end is told for
    // any version and after a cut record too.
    return !replay.end_told &&
           (replay.program_end.known ||
            (replay.reader.version >= TRACE_FORMAT_VERSION_WITH_REFS && !replay.reader.cut_read));
}

// Reads record seq's line back and checks it as its line was checked when it
// was first read: the one whole line of that record.
bool ReadBack(const TraceReplay& replay, int32_t seq, const TraceBytes* bytes, TraceRecord* record)
{
    const RecordPlace& place = replay.places[static_cast<size_t>(seq) - 1];
    std::string line;
    if (!bytes->read(bytes->context, place.offset, place.size, &line)) {
        return false;
    }
    TraceReader reader;
    // The reader is put back to where it stood before this record, so that the sequence check sees
    // the same record and list counts as the first time.
    TraceReaderResume(&reader, place.offset, seq, place.lists_before, replay.reader.version);
    TraceFeed(&reader, line);
    TraceEndInput(&reader);
    TraceRecord after_it;
    // The second read must give End, which rules out bytes left over after the record.
    return TraceNext(&reader, record) == TraceOutcome::Record &&
           TraceNext(&reader, &after_it) == TraceOutcome::End;
}

}  // namespace

void TraceReplayInit(TraceReplay* replay, bool keep_places, const LibraryPort& port)
{
    TraceReaderInit(&replay->reader);
    replay->port = port;
    replay->output.clear();
    ReplayInit(&replay->lists);
    replay->keep_places = keep_places;
    replay->places.clear();
    replay->program_end = {};
    replay->last_call = {};
    replay->end_told = false;
    replay->failure = TraceOutcome::Record;
    replay->error = {};
}

void TraceReplayFeed(TraceReplay* replay, std::string_view bytes)
{
    if (replay->failure == TraceOutcome::Record) {
        TraceFeed(&replay->reader, bytes);
    }
}

void TraceReplayEndInput(TraceReplay* replay)
{
    TraceEndInput(&replay->reader);
}

void TraceReplaySetProgramEnd(TraceReplay* replay, const ProgramEnd& end)
{
    replay->program_end = end;
}

TraceOutcome TraceReplayNext(TraceReplay* replay, bool write_output, Step* step)
{
    replay->output.clear();
    if (replay->failure != TraceOutcome::Record) {
        return replay->failure;
    }
    const TraceOutcome outcome = TraceNext(&replay->reader, &replay->record);
    if (outcome == TraceOutcome::BadRecord || outcome == TraceOutcome::NotATrace) {
        return Fail(replay, outcome, replay->reader.error);
    }
    // The reader is at its end, but this step is still returned as a Record; with end_told set,
    // the next call returns End. After 12 records the step is number 13, and its place, with
    // offset -1, keeps step 13 at index 12.
    if (outcome == TraceOutcome::End && EndToldAtEnd(*replay)) {
        replay->end_told = true;
        if (step != nullptr) {
            EndStep(*replay, nullptr, replay->reader.records + 1, step);
        }
        if (replay->keep_places) {
            RecordPlace told;
            told.offset = -1;
            replay->places.push_back(told);
        }
        return TraceOutcome::Record;
    }
    if (outcome != TraceOutcome::Record) {
        return outcome;
    }
    // Taken before ReplayNext, which moves the lists on to the state after this record. The facts
    // are added only afterwards, once the replay has worked them out.
    const RecordPlace place = PlaceOfRecord(*replay);
    // An end record never reaches ReplayNext and leaves last_call alone, so the sentence can still
    // refer to the call before it.
    if (replay->record.end) {
        replay->end_told = true;
        if (step != nullptr) {
            EndStep(*replay, &replay->record, replay->record.seq, step);
        }
        if (replay->keep_places) {
            replay->places.push_back(place);
        }
        return TraceOutcome::Record;
    }
    Phrase error;
    const bool replayed = ReplayNext(&replay->lists, replay->record, write_output, step, &error);
    // What the library wrote for a bad record belongs to no step.
    replay->output = TakeLibraryOutput(replay->port);
    if (!replayed) {
        return Fail(replay, TraceOutcome::BadRecord,
                    TraceLineError(&replay->reader, std::move(error)));
    }
    if (step != nullptr) {
        step->output = replay->output;
    }
    if (replay->keep_places) {
        replay->places.push_back(place);
        replay->places.back().facts = replay->lists.facts;
    }
    const TraceRecord& record = replay->record;
    // A cut record only marks the last call, keeping its seq, name and place for the step that
    // tells the program's end.
    if (record.cut) {
        replay->last_call.cut = true;
    } else {
        replay->last_call = {record.seq, std::string(CallName(record.observed.call)), record.file,
                             record.line, false};
    }
    return TraceOutcome::Record;
}

int32_t TraceReplayStepRecords(const TraceReplay* replay, int32_t seq, int32_t records[2])
{
    if (seq < 1 || static_cast<size_t>(seq) > replay->places.size()) {
        return 0;
    }
    records[0] = seq;
    // Written even when it is 0 and the count returned is 1; TraceReplayStepAgain relies on that 0
    // to mean no earlier record.
    records[1] = replay->places[static_cast<size_t>(seq) - 1].list.latest_seq;
    return records[1] > 0 ? 2 : 1;
}

bool TraceReplayRecordAgain(const TraceReplay* replay, int32_t seq, const TraceBytes* bytes,
                            TraceRecord* record)
{
    return seq >= 1 && static_cast<size_t>(seq) <= replay->places.size() &&
           ReadBack(*replay, seq, bytes, record);
}

bool TraceReplayStepAgain(const TraceReplay* replay, int32_t seq, const TraceBytes* bytes,
                          Step* step)
{
    int32_t records[2] = {0, 0};
    if (TraceReplayStepRecords(replay, seq, records) == 0) {
        return false;
    }
    const RecordPlace& place = replay->places[static_cast<size_t>(seq) - 1];
    // No line stands behind this step, so it is made from program_end and last_call alone.
    if (place.offset < 0) {
        EndStep(*replay, nullptr, seq, step);
        return true;
    }
    const int32_t previous = records[1];
    TraceRecord record;
    TraceRecord earlier;
    if (!ReadBack(*replay, seq, bytes, &record) ||
        (previous > 0 && !ReadBack(*replay, previous, bytes, &earlier))) {
        return false;
    }
    if (record.end) {
        EndStep(*replay, &record, seq, step);
        return true;
    }
    const bool on_list = !record.cut && IsListCall(record.observed.call);
    RecordContext context;
    // The state before the call comes from the earlier record's line, as the replay's own lists
    // may have moved far past it.
    context.previous = previous > 0 ? &earlier.observed.after : nullptr;
    context.history = place.list;
    context.facts = place.facts;
    // Counts this record's list as used: with 2 lists before, a call on list 3 gives 3 and one on
    // list 1 gives 2.
    context.lists = std::max(place.lists_before, on_list ? record.list : 0);
    context.told = &replay->lists.told;
    Phrase error;
    const bool made = ReplayStep(record, context, true, step, &error);
    // Taken even when the step failed, so that the output is not left in the port for a later
    // step.
    step->output = TakeLibraryOutput(replay->port);
    return made;
}
