#include "replay_session.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "message.h"
#include "source_lines.h"
#include "step_view.h"
#include "text.h"
#include "trace_input.h"
#include "trace_replay.h"
#include "user_language.h"

namespace {

constexpr const char* kProgram = "point_list_explorer";
constexpr const char* kPrompt = N_("(Enter: next step, b: back, N: step N, q: all the rest) ");
constexpr const char* kStoppedPrompt =
    N_("(the replay stopped: b: back, N: step N, Enter or q: end) ");

// What a program that the explorer ran wrote to standard output, and where
// it stood after each step: the place a call record gives, the one before
// it for a record that gives none or for the cut record, and the end of
// the output for the step that says how the program ended.
struct ProgramOutput {
    FILE* file = nullptr;  // null: there is none
    int64_t size = 0;
    int64_t before = 0;          // after the step before the latest one read
    int64_t latest = 0;          // after the latest step read
    std::vector<int64_t> after;  // after step seq, at seq - 1, when waiting between steps
};

struct ReplaySession {
    const ReplayOptions* options = nullptr;
    TraceInput* input = nullptr;
    TraceReplay replay;  // keeps the records' places when waiting between steps
    SourceLines sources;
    StepView view;
    bool hinted = false;      // how to find a source file that is not found was said
    bool told_newer = false;  // that a source file was changed after the trace was said
    int status = 0;           // the exit status once the replay stops
    ProgramOutput output;
};

// The trace as messages name it.
std::string TraceName(const ReplayOptions& options)
{
    return options.name.empty() ? Printable(options.trace) : options.name;
}

// Says what is wrong on stderr, after what was shown, what the library
// wrote for the bad record included.
void Complain(const ReplaySession& session, const Phrase& what)
{
    OutputWriter* const output = session.options->output;
    WriteLibraryBytes(output, session.replay.output);
    FlushOutput(output);
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, TraceName(*session.options).c_str(),
                 Spoken(what).c_str());
}

// The bytes of the program's output from `from` to `until`; "" when they
// cannot be read.
std::string OutputBytes(const ProgramOutput& output, int64_t from, int64_t until)
{
    std::string bytes;
    if (output.file == nullptr || until <= from || !SeekTo(output.file, from)) {
        return bytes;
    }
    bytes.resize(static_cast<size_t>(until - from));
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), output.file));
    return bytes;
}

// Notes where the program's output stood after the step just read.
void NoteOutputPlace(ReplaySession* session)
{
    ProgramOutput& output = session->output;
    const TraceReplay& replay = session->replay;
    const TraceRecord& record = replay.record;
    output.before = output.latest;
    // Once the last step, of an end record or of none, is told, the output
    // has ended.
    if (replay.end_told) {
        output.latest = output.size;
    } else if (!record.cut && record.stdout_bytes >= 0) {
        output.latest = std::min(record.stdout_bytes, output.size);
    }
    if (session->options->keys != nullptr) {
        output.after.push_back(output.latest);
    }
}

// Takes off the end of the program's bytes what the library wrote during
// the step, as the replay's library wrote it again, or as a text-mode
// stream, Windows's, wrote it, each newline CR LF; when they do not end
// with it, they are left as they are.
void RemoveLibraryOutput(std::string* bytes, const std::string& library)
{
    std::string text_mode;
    for (const char byte : library) {
        text_mode += byte == '\n' ? "\r\n" : std::string(1, byte);
    }
    for (const std::string* written : {&library, static_cast<const std::string*>(&text_mode)}) {
        const size_t size = written->size();
        if (size > 0 && bytes->size() >= size &&
            bytes->compare(bytes->size() - size, size, *written) == 0) {
            bytes->resize(bytes->size() - size);
            return;
        }
    }
}

// Writes what the program wrote itself after the step before step seq
// and up to it, which ends with what the library wrote during the step,
// when the library's bytes are there, as the step shows them. Each line
// goes out as Printable shows it, a line that the program did not end
// ended.
void ShowProgramOutput(ReplaySession* session, int32_t seq, const Step& step)
{
    const ProgramOutput& output = session->output;
    if (output.file == nullptr) {
        return;
    }
    const bool kept = session->options->keys != nullptr;
    const auto after = [&](int32_t number) {
        return number < 1 ? int64_t{0}
               : kept     ? output.after[static_cast<size_t>(number) - 1]
                          : output.latest;
    };
    const int64_t until = after(seq);
    const int64_t from = kept ? after(seq - 1) : output.before;
    std::string bytes = OutputBytes(output, from, until);
    RemoveLibraryOutput(&bytes, step.output);
    std::string text;
    for (size_t start = 0; start < bytes.size();) {
        const size_t end = std::min(bytes.find('\n', start), bytes.size());
        std::string_view line = std::string_view(bytes).substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        AppendPrintable(&text, line, true);
        text += "\n";
        start = end + 1;
    }
    if (!text.empty()) {
        WriteText(session->options->output, text + "\n");
    }
}

// Something said between steps on a terminal.
void Say(const ReplaySession& session, const std::string& text)
{
    WriteText(session.options->output, "(" + text + ")\n");
    FlushOutput(session.options->output);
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
        if (!FeedNextPiece(session->input, &session->replay)) {
            FlushOutput(session->options->output);
            SayUnreadable(session->options->trace, session->input->failure);
            session->status = 2;
            return TraceOutcome::NeedMore;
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
    NoteOutputPlace(session);
    if (made) {
        ShowProgramOutput(session, step.number, step);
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

// Shows the step of record seq, read before, again.
bool ShowAgain(ReplaySession* session, int32_t seq)
{
    const TraceBytes trace = ReadBackFrom(session->input);
    Step step;
    if (!TraceReplayStepAgain(&session->replay, seq, &trace, &step)) {
        Say(*session, FormatMessage(Tr("cannot read step %1$s again: the trace is not a file"),
                                    {std::to_string(seq)}));
        return false;
    }
    ShowProgramOutput(session, seq, step);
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

// A program the explorer ran that made no traced call: its output, and how
// it ended, as the last step says it, and on stderr that nothing was
// traced.
int ShowUntracedRun(ReplaySession* session)
{
    session->output.latest = session->output.size;
    session->output.after.assign(1, session->output.size);
    Step end;
    end.number = 1;
    end.after.cursor = -1;
    end.sentence = DescribeProgramEnd(session->options->program_end, {}, {});
    ShowProgramOutput(session, 1, end);
    WriteStep(&session->view, end, "");
    FlushOutput(session->options->output);
    std::fputs(FormatMessage(Tr("%1$s: %2$s is empty: the program made no traced call of the list "
                                "library; build it against the tracer to see its calls\n"),
                             {kProgram, TraceName(*session->options)})
                   .c_str(),
               stderr);
    return 0;
}

}  // namespace

int RunReplay(const ReplayOptions& options)
{
    const bool ran = options.program_output != nullptr;
    ReplaySession session;
    session.options = &options;
    session.view = {options.output, options.colour, {}, {}};
    if (ran) {
        session.output.file = std::fopen(options.program_output, "rb");
        session.output.size = FileSize(options.program_output);
    }
    if (ran && FileSize(options.trace) == 0) {
        const int status = ShowUntracedRun(&session);
        if (session.output.file != nullptr) {
            std::fclose(session.output.file);
        }
        return status;
    }
    TraceInput input;
    if (!OpenTraceInput(&input, options.trace, false)) {
        return 2;
    }
    session.input = &input;
    TraceReplayInit(&session.replay, options.keys != nullptr, options.port);
    if (ran) {
        TraceReplaySetProgramEnd(&session.replay, options.program_end);
    }
    SourceLinesInit(&session.sources, options.trace);
    const int status =
        options.keys != nullptr ? WaitBetweenSteps(&session) : WriteTheRest(&session);
    CloseTraceInput(&input);
    if (session.output.file != nullptr) {
        std::fclose(session.output.file);
    }
    return status;
}
