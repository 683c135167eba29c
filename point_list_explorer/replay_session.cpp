#include "replay_session.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "replay.h"
#include "source_lines.h"
#include "step_view.h"
#include "trace_reader.h"

namespace {

constexpr const char* kProgram = "point_list_explorer";
constexpr const char* kPrompt = "(Enter: next step, b: back, N: step N, q: all the rest) ";
constexpr size_t kPieceBytes = size_t{64} * 1024;

// Where a record read before lies, and what its step needs besides it.
struct Visited {
    int64_t offset;            // of its line
    int32_t lists_before;      // lists used by the records before it
    int32_t previous_on_list;  // the seq of the record before it on its list; 0: none
};

struct Session {
    const ReplayOptions* options;
    FILE* file;
    bool seekable;  // a regular file, which records can be read from again
    TraceReader reader;
    Replay replay;
    SourceLines sources;
    TraceRecord record;
    std::vector<char> piece;
    std::vector<Visited> visited;  // when waiting between steps
    int status;                    // the exit status once the replay stops
};

bool SeekTo(FILE* file, int64_t offset)
{
#ifdef _WIN32
    return _fseeki64(file, offset, SEEK_SET) == 0;
#else
    return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0;
#endif
}

// Says what is wrong on stderr, after what was shown.
void Complain(const Session& session, const std::string& what)
{
    FlushKoreanOutput(session.options->output);
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, session.options->trace, what.c_str());
}

// Something said between steps on a terminal.
void Say(const Session& session, const std::string& text)
{
    std::fputs(("(" + text + ")\n").c_str(), stdout);
    FlushKoreanOutput(session.options->output);
}

// Feeds the reader from the file until it has a record, or an outcome other
// than needing more; a failed read ends the trace as not readable.
TraceOutcome ReadRecord(Session* session, TraceReader* reader, TraceRecord* record)
{
    for (;;) {
        const TraceOutcome outcome = TraceNext(reader, record);
        if (outcome != TraceOutcome::NeedMore) {
            return outcome;
        }
        const size_t got =
            std::fread(session->piece.data(), 1, session->piece.size(), session->file);
        if (got > 0) {
            TraceFeed(reader, {session->piece.data(), got});
        } else if (std::ferror(session->file) != 0) {
            FlushKoreanOutput(session->options->output);
            std::fprintf(stderr, "%s: cannot read %s: %s\n", kProgram, session->options->trace,
                         std::strerror(errno));
            session->status = 2;
            return TraceOutcome::NeedMore;
        } else {
            TraceEndInput(reader);
        }
    }
}

void Show(Session* session, Step* step)
{
    if (session->options->quiet) {
        return;
    }
    step->site.text = SourceLine(&session->sources, step->site.file, step->site.line);
    std::fputs((StepText(*step, session->options->colour) + "\n").c_str(), stdout);
    FlushKoreanOutput(session->options->output);
}

// Reads the trace's next record in order and makes its step, shown or not;
// returns false when there is none, with the exit status set.
bool Advance(Session* session, bool shown)
{
    const TraceOutcome outcome = ReadRecord(session, &session->reader, &session->record);
    if (outcome != TraceOutcome::Record) {
        if (outcome == TraceOutcome::BadRecord || outcome == TraceOutcome::NotATrace) {
            Complain(*session, session->reader.error);
            session->status = outcome == TraceOutcome::NotATrace ? 2 : 1;
        }
        return false;
    }
    const TraceRecord& record = session->record;
    const Replay& replay = session->replay;
    const auto index = static_cast<size_t>(record.list - 1);
    const bool on_known_list = IsListCall(record.call) && index < replay.latest_seq.size();
    const Visited visited{session->reader.line_offset, static_cast<int32_t>(replay.latest.size()),
                          on_known_list ? replay.latest_seq[index] : 0};
    Step step;
    std::string error;
    if (!ReplayNext(&session->replay, record, shown, &step, &error)) {
        Complain(*session, "line " + std::to_string(session->reader.line_number) + ": " + error);
        session->status = 1;
        return false;
    }
    if (session->options->keys != nullptr) {
        session->visited.push_back(visited);
    }
    if (shown) {
        Show(session, &step);
    }
    return true;
}

// Writes every step from the next on.
int WriteTheRest(Session* session)
{
    while (Advance(session, true)) {
    }
    return session->status;
}

// Reads record seq again, from where it lies.
bool ReadAgain(Session* session, int32_t seq, TraceRecord* record)
{
    const Visited& visited = session->visited[static_cast<size_t>(seq) - 1];
    fpos_t in_order{};
    if (!session->seekable || std::fgetpos(session->file, &in_order) != 0 ||
        !SeekTo(session->file, visited.offset)) {
        return false;
    }
    TraceReader reader;
    TraceReaderResume(&reader, visited.offset, seq, visited.lists_before);
    const TraceOutcome outcome = ReadRecord(session, &reader, record);
    return std::fsetpos(session->file, &in_order) == 0 && outcome == TraceOutcome::Record;
}

// Shows the step of record seq, read before, again.
bool ShowAgain(Session* session, int32_t seq)
{
    TraceRecord record;
    TraceRecord earlier;
    const Visited& visited = session->visited[static_cast<size_t>(seq) - 1];
    const int32_t previous = visited.previous_on_list;
    if (!ReadAgain(session, seq, &record) ||
        (previous > 0 && !ReadAgain(session, previous, &earlier))) {
        Say(*session,
            "cannot read step " + std::to_string(seq) + " again: the trace is not a file");
        return false;
    }
    const int32_t lists = std::max(visited.lists_before, IsListCall(record.call) ? record.list : 0);
    Step step;
    std::string error;
    if (!ReplayStep(record, previous > 0 ? &earlier.after : nullptr, previous, lists, true, &step,
                    &error)) {
        return false;
    }
    Show(session, &step);
    return true;
}

// The step number a reply asks for, or 0 when it is not one.
int32_t StepNumber(const std::string& reply)
{
    constexpr size_t kMostDigits = 9;
    if (reply.empty() || reply.size() > kMostDigits ||
        !std::all_of(reply.begin(), reply.end(),
                     [](char byte) { return byte >= '0' && byte <= '9'; })) {
        return 0;
    }
    return std::stoi(reply);
}

// Goes to step target, reading on to it when it lies ahead; returns false
// when the replay has stopped.
bool GoTo(Session* session, int32_t target, int32_t* current)
{
    auto furthest = static_cast<int32_t>(session->visited.size());
    if (target <= furthest) {
        if (ShowAgain(session, target)) {
            *current = target;
        }
        return true;
    }
    while (furthest < target - 1) {
        if (!Advance(session, false)) {
            if (session->status != 0) {
                return false;
            }
            Say(*session, "the trace has " + std::to_string(furthest) + " steps");
            return true;
        }
        furthest++;
    }
    if (!Advance(session, true)) {
        // Enter after the last step ends the replay.
        if (session->status != 0 || target == *current + 1) {
            return false;
        }
        Say(*session, "the trace has " + std::to_string(furthest) + " steps");
        return true;
    }
    *current = target;
    return true;
}

// Shows a step, then waits for the reply that says which comes next.
int WaitBetweenSteps(Session* session)
{
    if (!Advance(session, true)) {
        return session->status;
    }
    int32_t current = 1;
    std::string reply;
    while (ReadLine(session->options->keys, kPrompt, &reply) && reply != "q") {
        int32_t target = reply.empty() ? current + 1 : StepNumber(reply);
        if (reply == "b") {
            target = current - 1;
        }
        if (target == 0) {
            Say(*session,
                reply == "b" ? "step 1 is the first" : "Enter, b, a step number from 1, or q");
        } else if (!GoTo(session, target, &current)) {
            return session->status;
        }
    }
    for (int32_t seq = current + 1; seq <= static_cast<int32_t>(session->visited.size()); seq++) {
        ShowAgain(session, seq);
    }
    return WriteTheRest(session);
}

}  // namespace

int RunReplay(const ReplayOptions& options)
{
    FILE* const file = std::fopen(options.trace, "rb");
    if (file == nullptr) {
        std::fprintf(stderr, "%s: cannot read %s: %s\n", kProgram, options.trace,
                     std::strerror(errno));
        return 2;
    }
    Session session{&options, file, SeekTo(file, 0), {}, {}, {}, {}, {}, {}, 0};
    session.piece.resize(kPieceBytes);
    TraceReaderInit(&session.reader);
    ReplayInit(&session.replay);
    SourceLinesInit(&session.sources, options.trace);
    const int status =
        options.keys != nullptr ? WaitBetweenSteps(&session) : WriteTheRest(&session);
    std::fclose(file);
    return status;
}
