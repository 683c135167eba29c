#include "replay_session.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "message.h"
#include "source_lines.h"
#include "step_view.h"
#include "text.h"
#include "trace_replay.h"
#include "user_language.h"

namespace {

constexpr const char* kProgram = "point_list_explorer";
constexpr const char* kPrompt = N_("(Enter: next step, b: back, N: step N, q: all the rest) ");
constexpr const char* kStoppedPrompt =
    N_("(the replay stopped: b: back, N: step N, Enter or q: end) ");
constexpr size_t kPieceBytes = size_t{64} * 1024;

struct ReplaySession {
    const ReplayOptions* options;
    FILE* file;
    bool seekable;       // a regular file, which records can be read from again
    TraceReplay replay;  // keeps the records' places when waiting between steps
    SourceLines sources;
    StepView view;
    bool hinted;      // how to find a source file that is not found was said
    bool told_newer;  // that a source file was changed after the trace was said
    std::vector<char> piece;
    int status;  // the exit status once the replay stops
};

bool SeekTo(FILE* file, int64_t offset)
{
#ifdef _WIN32
    return _fseeki64(file, offset, SEEK_SET) == 0;
#else
    return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0;
#endif
}

// Says what is wrong on stderr, after what was shown, what the library
// wrote for the bad record included.
void Complain(const ReplaySession& session, const Phrase& what)
{
    OutputWriter* const output = session.options->output;
    WriteLibraryBytes(output, session.replay.output);
    FlushOutput(output);
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, Printable(session.options->trace).c_str(),
                 Spoken(what).c_str());
}

// Something said between steps on a terminal.
void Say(const ReplaySession& session, const std::string& text)
{
    WriteText(session.options->output, "(" + text + ")\n");
    FlushOutput(session.options->output);
}

// "point_list_explorer: cannot read TRACE: why" on stderr.
void SayUnreadable(const char* path, int why)
{
    const std::string reason = std::strerror(why);
    std::fputs(
        FormatMessage(Tr("%1$s: cannot read %2$s: %3$s\n"), {kProgram, Printable(path), reason})
            .c_str(),
        stderr);
}

// Feeds the replay from the file until it has the next step, or an outcome
// other than needing more; a failed read ends the trace as not readable.
TraceOutcome NextStep(ReplaySession* session, bool shown, Step* step)
{
    for (;;) {
        const TraceOutcome outcome = TraceReplayNext(&session->replay, shown, step);
        if (outcome != TraceOutcome::NeedMore) {
            return outcome;
        }
        const size_t got =
            std::fread(session->piece.data(), 1, session->piece.size(), session->file);
        if (got > 0) {
            TraceReplayFeed(&session->replay, {session->piece.data(), got});
        } else if (std::ferror(session->file) != 0) {
            const int why = errno;
            FlushOutput(session->options->output);
            SayUnreadable(session->options->trace, why);
            session->status = 2;
            return TraceOutcome::NeedMore;
        } else {
            TraceReplayEndInput(&session->replay);
        }
    }
}

// Gives the step its line of source, if the file is found.
void FindSourceLine(ReplaySession* session, Step* step)
{
    if (step->site.line > 0) {
        step->site.text = SourceLine(&session->sources, step->site.file, step->site.line);
    }
}

// Shows the step with its line of source; the first time a source file is
// not found, says how to make it found, and the first time one was written
// after the trace, says so.
void Show(ReplaySession* session, Step* step)
{
    std::string hint;
    FindSourceLine(session, step);
    const std::string& file = step->site.file;
    if (step->site.line > 0 && !session->hinted && !SourceFileFound(&session->sources, file)) {
        hint = SourceFileHint(file);
        session->hinted = true;
    } else if (step->site.line > 0 && !session->told_newer &&
               SourceFileNewer(&session->sources, file)) {
        hint = SourceFileNewerHint(file);
        session->told_newer = true;
    }
    WriteStep(&session->view, *step, hint);
}

// Makes the step of the trace's next record, shown or not; returns false
// when there is none, with the exit status set.
bool Advance(ReplaySession* session, bool shown)
{
    // A step that is not shown is not made: only its record is checked.
    const bool made = shown && !session->options->quiet;
    Step step;
    const TraceOutcome outcome = NextStep(session, shown, made ? &step : nullptr);
    if (outcome != TraceOutcome::Record) {
        if (outcome == TraceOutcome::BadRecord || outcome == TraceOutcome::NotATrace) {
            Complain(*session, session->replay.error);
            session->status = outcome == TraceOutcome::NotATrace ? 2 : 1;
        }
        return false;
    }
    if (made) {
        if (session->options->predictions != nullptr) {
            FindSourceLine(session, &step);
            AskBeforeStep(session->options->predictions, step);
        }
        Show(session, &step);
    }
    return true;
}

// Writes every step from the next on.
int WriteTheRest(ReplaySession* session)
{
    while (Advance(session, true)) {
    }
    return session->status;
}

// Reads bytes of the trace again from where they lie, and goes back to
// where the replay reads on.
bool ReadBack(void* context, int64_t offset, int32_t size, std::string* bytes)
{
    const auto* session = static_cast<const ReplaySession*>(context);
    fpos_t in_order{};
    if (!session->seekable || std::fgetpos(session->file, &in_order) != 0 ||
        !SeekTo(session->file, offset)) {
        return false;
    }
    bytes->resize(static_cast<size_t>(size));
    const size_t got = std::fread(bytes->data(), 1, bytes->size(), session->file);
    return std::fsetpos(session->file, &in_order) == 0 && got == bytes->size();
}

// Shows the step of record seq, read before, again.
bool ShowAgain(ReplaySession* session, int32_t seq)
{
    const TraceBytes trace{ReadBack, session};
    Step step;
    if (!TraceReplayStepAgain(&session->replay, seq, &trace, &step)) {
        Say(*session, FormatMessage(Tr("cannot read step %1$s again: the trace is not a file"),
                                    {std::to_string(seq)}));
        return false;
    }
    Show(session, &step);
    return true;
}

// The number of steps read so far.
int32_t StepsRead(const ReplaySession& session)
{
    return static_cast<int32_t>(session.replay.places.size());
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
bool GoTo(ReplaySession* session, int32_t target, int32_t* current)
{
    int32_t furthest = StepsRead(*session);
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
            Say(*session,
                FormatMessage(Tr("the trace has %1$s steps"), {std::to_string(furthest)}));
            return true;
        }
        furthest++;
    }
    if (!Advance(session, true)) {
        // Enter after the last step ends the replay.
        if (session->status != 0 || target == *current + 1) {
            return false;
        }
        Say(*session, FormatMessage(Tr("the trace has %1$s steps"), {std::to_string(furthest)}));
        return true;
    }
    *current = target;
    return true;
}

// After the replay stopped at a bad record: goes back to step target, read
// before, or says why it cannot.
void GoBackTo(ReplaySession* session, int32_t target, int32_t* current)
{
    const int32_t read = StepsRead(*session);
    if (target > read) {
        Say(*session,
            FormatMessage(Tr("the replay stopped after step %1$s"), {std::to_string(read)}));
    } else if (ShowAgain(session, target)) {
        *current = target;
    }
}

// Whether the input ended while a question waited, which ends the waiting
// between steps as q does.
bool AnswersEnded(const ReplaySession& session)
{
    const PredictionPrompt* const predictions = session.options->predictions;
    return predictions != nullptr && predictions->ended;
}

// After q, or the end of input, the rest is shown without asking.
void StopAsking(ReplaySession* session)
{
    PredictionPrompt* const predictions = session->options->predictions;
    if (predictions != nullptr) {
        predictions->ended = true;
    }
}

// Shows a step, then waits for the reply that says which comes next. When a
// bad record stops the replay, the steps before it can still be gone back
// over, until Enter or q ends it.
int WaitBetweenSteps(ReplaySession* session)
{
    if (!Advance(session, true)) {
        return session->status;
    }
    int32_t current = 1;
    bool stopped = false;
    std::string reply;
    while (!AnswersEnded(*session) &&
           ReadLine(session->options->keys, Tr(stopped ? kStoppedPrompt : kPrompt), &reply) &&
           reply != "q" && !(stopped && reply.empty())) {
        int32_t target = reply.empty() ? current + 1 : StepNumber(reply);
        if (reply == "b") {
            target = current - 1;
        }
        if (target == 0) {
            const char* const answers = reply == "b" ? N_("step 1 is the first")
                                        : stopped    ? N_("b, a step number from 1, Enter or q")
                                                     : N_("Enter, b, a step number from 1, or q");
            Say(*session, Tr(answers));
        } else if (stopped) {
            GoBackTo(session, target, &current);
        } else if (!GoTo(session, target, &current)) {
            if (session->status == 0) {
                return 0;
            }
            stopped = true;
        }
    }
    if (stopped) {
        return session->status;
    }
    StopAsking(session);
    for (int32_t seq = current + 1; seq <= StepsRead(*session); seq++) {
        ShowAgain(session, seq);
    }
    return WriteTheRest(session);
}

// The trace opened to read, or null, having said why it cannot be: a folder
// is refused as such, as not every system refuses to open one.
FILE* OpenTrace(const char* path)
{
    struct stat info {};
    const bool folder = stat(path, &info) == 0 && (info.st_mode & S_IFMT) == S_IFDIR;
    FILE* const file = folder ? nullptr : std::fopen(path, "rb");
    if (file == nullptr) {
        SayUnreadable(path, folder ? EISDIR : errno);
    }
    return file;
}

}  // namespace

int RunReplay(const ReplayOptions& options)
{
    FILE* const file = OpenTrace(options.trace);
    if (file == nullptr) {
        return 2;
    }
    ReplaySession session{&options, file,  SeekTo(file, 0),
                          {},       {},    {options.output, options.colour, {}, {}},
                          false,    false, {},
                          0};
    session.piece.resize(kPieceBytes);
    TraceReplayInit(&session.replay, options.keys != nullptr, options.port);
    SourceLinesInit(&session.sources, options.trace);
    const int status =
        options.keys != nullptr ? WaitBetweenSteps(&session) : WriteTheRest(&session);
    std::fclose(file);
    return status;
}
