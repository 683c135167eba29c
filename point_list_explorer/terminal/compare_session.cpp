#include "compare_session.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "display_width.h"
#include "message.h"
#include "picture.h"
#include "run_compare.h"
#include "source_lines.h"
#include "step_view.h"
#include "text.h"
#include "trace_input.h"
#include "trace_replay.h"
#include "user_language.h"

namespace {

constexpr const char* kProgram = "point_list_explorer";
constexpr const char* kPrompt =
    N_("(Enter: each run's next change, b: the changes before, q: end) ");
constexpr std::string_view kSeparator = " | ";
constexpr size_t kWidest = 80;  // of a column, and of the sentences

// One run, read from its trace: its changes, and its steps made again when
// they are shown.
struct ComparedRun {
    TraceInput input;
    TraceReplay replay;
    RunChanges changes;
    SourceLines sources;
    PictureCells picture;
    bool hinted = false;  // how to find a source file that is not found was said
};

// One line of a column: text, or bytes the library wrote, which go out as
// its bytes do.
struct ColumnLine {
    std::string text;
    bool library = false;
};

using Column = std::vector<ColumnLine>;

struct Session {
    const CompareOptions* options = nullptr;
    ComparedRun expected;
    ComparedRun yours;
    Departure departure;
    ChangePairs pairs;
    size_t width = 0;         // of the output
    size_t column_width = 0;  // of each run's column
    bool side_by_side = false;
};

// Reads the whole trace, noting its changes; false, having said why, when
// it is bad or cannot be read.
bool ReadRun(const LibraryPort& port, const char* path, ComparedRun* run)
{
    if (!OpenTraceInput(&run->input, path, true)) {
        return false;
    }
    TraceReplayInit(&run->replay, true, port);
    RunChangesInit(&run->changes);
    SourceLinesInit(&run->sources, path);
    for (;;) {
        const TraceOutcome outcome = NoteRecordsFed(&run->changes, &run->replay);
        if (outcome == TraceOutcome::End) {
            return true;
        }
        if (outcome != TraceOutcome::NeedMore) {
            std::fprintf(stderr, "%s: %s: %s\n", kProgram, Printable(path).c_str(),
                         Spoken(run->replay.error).c_str());
            return false;
        }
        if (!FeedNextPiece(&run->input, &run->replay)) {
            SayUnreadable(path, run->input.failure);
            return false;
        }
    }
}

// Adds the lines of text, each fitted to the column.
void AddLines(Column* column, const std::string& text, size_t width)
{
    const std::string fitted = FittedToColumns(text, width);
    for (size_t start = 0; start < fitted.size();) {
        const size_t end = fitted.find('\n', start);
        column->push_back({fitted.substr(start, end - start), false});
        start = end + 1;
    }
}

// Adds what the library wrote, a line each, as the library's bytes.
void AddLibraryLines(Column* column, const std::string& bytes)
{
    for (size_t start = 0; start < bytes.size();) {
        size_t end = bytes.find('\n', start);
        end = end == std::string::npos ? bytes.size() : end;
        column->push_back({bytes.substr(start, end - start), true});
        start = end + 1;
    }
}

// The step of the run's change number, as a column shows it: a title, then
// where its call was made, with its line of source, what the library wrote,
// its calls and its picture.
Column ColumnOf(ComparedRun* run, int32_t change, const char* title, const char* none, size_t width)
{
    Column column;
    if (change == 0) {
        AddLines(&column, Tr(none), width);
        return column;
    }
    AddLines(&column, FormatMessage(Tr(title), {std::to_string(change)}), width);
    const int32_t seq = run->changes.changes[static_cast<size_t>(change) - 1].seq;
    const TraceBytes bytes = ReadBackFrom(&run->input);
    Step step;
    if (!TraceReplayStepAgain(&run->replay, seq, &bytes, &step)) {
        AddLines(&column,
                 FormatMessage(Tr("cannot make step %1$s again: the trace changed since it was "
                                  "read"),
                               {std::to_string(seq)}),
                 width);
        return column;
    }
    std::string hint;
    step.site.text = SourceLine(&run->sources, step.site.file, step.site.line);
    if (!run->hinted && !SourceFileFound(&run->sources, step.site.file)) {
        hint = SourceFileHint(step.site.file);
        run->hinted = true;
    }
    std::string text;
    AppendSiteText(&text, step, hint);
    AddLines(&column, text, width);
    AddLibraryLines(&column, step.output);
    text.clear();
    AppendAllCalls(&text, step);
    AppendListOrPoints(&text, step, false, &run->picture);
    AddLines(&column, text, width);
    return column;
}

void WriteLine(OutputWriter* output, const ColumnLine& line)
{
    if (line.library) {
        WriteLibraryBytes(output, line.text);
    } else {
        WriteText(output, line.text);
    }
}

// The columns a line takes: the library's bytes, code page 949, take as
// many columns as they are many.
size_t Columns(const ColumnLine& line)
{
    return line.library ? line.text.size() : DisplayWidth(line.text);
}

void WriteSideBySide(const Session& session, const Column& left, const Column& right)
{
    OutputWriter* const output = session.options->output;
    for (size_t row = 0; row < std::max(left.size(), right.size()); row++) {
        if (row < left.size()) {
            WriteLine(output, left[row]);
        }
        if (row < right.size()) {
            const size_t used = row < left.size() ? Columns(left[row]) : 0;
            WriteText(
                output,
                std::string(session.column_width - std::min(used, session.column_width), ' '));
            WriteText(output, kSeparator);
            WriteLine(output, right[row]);
        }
        WriteText(output, "\n");
    }
}

void WriteStacked(const Session& session, const Column& top, const Column& bottom)
{
    OutputWriter* const output = session.options->output;
    for (const Column* column : {&top, &bottom}) {
        for (const ColumnLine& line : *column) {
            WriteLine(output, line);
            WriteText(output, "\n");
        }
        if (column == &top) {
            WriteText(output, "\n");
        }
    }
}

// Writes a sentence wrapped to the output's width, and an empty line.
void WriteSentence(const Session& session, const Phrase& sentence)
{
    const size_t width = std::min(session.width, kWidest) - 2;
    WriteText(session.options->output, WrappedToColumns(Printable(Spoken(sentence)), width) + "\n");
}

// Shows pair number pair, both runs' change side by side, with the
// difference at the departure's.
void ShowPair(Session* session, int32_t pair)
{
    const ChangePair changes = PairAt(session->pairs, pair);
    const Column left =
        ColumnOf(&session->expected, changes.expected, N_("The exercise's change %1$s"),
                 N_("The exercise makes no more changes."), session->column_width);
    const Column right = ColumnOf(&session->yours, changes.yours, N_("Your change %1$s"),
                                  N_("Your run makes no more changes."), session->column_width);
    if (session->side_by_side) {
        WriteSideBySide(*session, left, right);
    } else {
        WriteStacked(*session, left, right);
    }
    WriteText(session->options->output, "\n");
    if (pair == session->pairs.departure) {
        WriteSentence(*session, session->departure.difference);
    }
    if (session->options->output->terminal) {
        FlushOutput(session->options->output);
    }
}

// Something said between the pairs on a terminal.
void Say(const Session& session, const std::string& text)
{
    WriteText(session.options->output, "(" + text + ")\n");
    FlushOutput(session.options->output);
}

// After the departure: Enter shows the next pair, b the one before, q, or
// Enter after the last, ends.
void StepBothRuns(Session* session)
{
    int32_t pair = session->pairs.departure;
    std::string reply;
    while (ReadLine(session->options->keys, Tr(kPrompt), &reply) && reply != "q") {
        if (reply.empty() && pair == session->pairs.count) {
            return;
        }
        if (reply.empty() || (reply == "b" && pair > 1)) {
            pair += reply.empty() ? 1 : -1;
            ShowPair(session, pair);
        } else {
            const char* const answers =
                reply == "b" ? N_("these are the first changes of both runs") : N_("Enter, b or q");
            Say(*session, Tr(answers));
        }
    }
}

// What --quiet says of the runs, the place of the learner's change read
// again from its record.
ComparisonVerdict VerdictOf(Session* session)
{
    const Departure& departure = session->departure;
    ComparisonVerdict verdict;
    verdict.yours_cut = session->yours.changes.cut;
    if (!departure.departs) {
        return verdict;
    }
    verdict.departs = true;
    verdict.change = departure.agreed + 1;
    ComparedRun* const yours = &session->yours;
    const TraceBytes bytes = ReadBackFrom(&yours->input);
    TraceRecord record;
    if (departure.yours > 0 &&
        TraceReplayRecordAgain(&yours->replay,
                               yours->changes.changes[static_cast<size_t>(departure.yours) - 1].seq,
                               &bytes, &record)) {
        verdict.site = Printable(record.file) + ":" + std::to_string(record.line);
    }
    return verdict;
}

// Reads both runs and compares them; false when a trace is bad or cannot
// be read, which is said.
bool ReadAndCompare(Session* session)
{
    const CompareOptions& options = *session->options;
    const bool read = ReadRun(options.port, options.expected, &session->expected) &&
                      ReadRun(options.port, options.trace, &session->yours);
    if (read) {
        session->departure = CompareRuns(session->expected.changes, session->yours.changes);
    }
    return read;
}

void CloseRuns(Session* session)
{
    CloseTraceInput(&session->expected.input);
    CloseTraceInput(&session->yours.input);
}

}  // namespace

int RunComparison(const CompareOptions& options)
{
    Session session{&options, {}, {}, {}, {}, 0, 0, false};
    const bool read = ReadAndCompare(&session);
    if (read) {
        session.pairs = PairsOf(session.departure, session.expected.changes, session.yours.changes);
        session.width = options.columns > 0 ? options.columns : kPipedColumns;
        session.side_by_side = session.width >= kSideBySideColumns;
        session.column_width = session.side_by_side ? (session.width - kSeparator.size()) / 2
                                                    : std::min(session.width, kWidest);
        session.expected.picture.columns = session.column_width;
        session.yours.picture.columns = session.column_width;
        if (options.quiet) {
            WriteText(options.output, VerdictText(VerdictOf(&session), false) + "\n");
        } else {
            WriteSentence(session, ComparisonSummary(session.departure, session.expected.changes,
                                                     session.yours.changes));
            if (session.departure.departs) {
                ShowPair(&session, session.pairs.departure);
                if (options.keys != nullptr) {
                    StepBothRuns(&session);
                }
            }
        }
    }
    CloseRuns(&session);
    if (!read) {
        return 2;
    }
    return session.departure.departs ? 1 : 0;
}

bool CompareQuietly(const CompareOptions& options, ComparisonVerdict* verdict)
{
    Session session{&options, {}, {}, {}, {}, 0, 0, false};
    const bool read = ReadAndCompare(&session);
    if (read) {
        *verdict = VerdictOf(&session);
    }
    CloseRuns(&session);
    return read;
}

std::string VerdictText(const ComparisonVerdict& verdict, bool translated)
{
    const auto said = [translated](const char* message) {
        return translated ? Tr(message) : message;
    };
    if (!verdict.departs) {
        return said(N_("same"));
    }
    const std::string change = std::to_string(verdict.change);
    if (verdict.site.empty()) {
        return FormatMessage(said(N_("departs at change %1$s")), {change});
    }
    return FormatMessage(said(N_("departs at change %1$s (%2$s)")), {change, verdict.site});
}

bool ReadTraceCalls(const char* path, const LibraryPort& port, int32_t* calls)
{
    ComparedRun run;
    const bool read = ReadRun(port, path, &run);
    *calls = run.changes.calls;
    CloseTraceInput(&run.input);
    return read;
}
