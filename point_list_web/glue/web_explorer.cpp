#include "web_explorer.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "command.h"
#include "demo_source.h"
#include "explorer.h"
#include "held_lines.h"
#include "prediction.h"
#include "step.h"
#include "step_json.h"
#include "text.h"
#include "trace_replay.h"
#include "web_port.h"
#include "web_translations.h"

namespace {

// A trace's replay, kept compact: the core's place of each record, from
// which it makes the record's step again when the page shows it, and what
// the library wrote, all steps' bytes in one buffer, with the index and the
// end of each step that wrote something.
struct WebReplay {
    TraceReplay trace;
    int32_t steps = 0;
    std::vector<uint8_t> output;
    std::vector<int32_t> output_steps;  // the index of each step that wrote something
    std::vector<int32_t> output_ends;   // where its bytes end in output; the last's end starts it
};

constexpr int32_t kTraceSlots = 2;

// The page's one explorer and the steps of its latest line, kept as the
// core made them and told in the page's language each time the page asks
// for one; the traces being fed, one of them on show, and the lines held
// to make its steps again; and the predictions.
struct WebSession {
    Explorer explorer;
    std::vector<Step> steps;
    LineResult result;
    std::vector<uint8_t> pending_output;  // written to stdout since the core last took it
    PredictionRound predictions;
    std::string answer;  // the latest of the answers below, kept for the page to read
    WebReplay traces[kTraceSlots];
    int32_t shown = -1;  // the slot of the trace on show; -1: none
    HeldLines held;      // the lines of the trace on show handed over
};

// Hands over what the library wrote to stdout since this was last called,
// flushing stdout to web_capture_stdout.
std::string TakeOutput(void* context)
{
    auto* session = static_cast<WebSession*>(context);
    std::fflush(stdout);
    std::string output(session->pending_output.begin(), session->pending_output.end());
    session->pending_output.clear();
    return output;
}

// The demo's code page 949 texts as UTF-8, which the page reads: a
// character takes at most three bytes of UTF-8 for each of its own.
std::string ReadAsUtf8(void* /*context*/, const std::string& text)
{
    std::string utf8(text.size() * 3 + 1, '\0');
    utf8.resize(
        static_cast<size_t>(web_read_cp949(text.data(), static_cast<int32_t>(text.size()),
                                           utf8.data(), static_cast<int32_t>(utf8.size()))));
    return utf8;
}

// The core calls this after each step.
void RecordStep(void* context, const Step* step)
{
    static_cast<WebSession*>(context)->steps.push_back(*step);
}

LibraryPort PortOf(WebSession* session)
{
    return {TakeOutput, ReadAsUtf8, session};
}

// Out of line: the session's construction, inlined at each call, would
// grow the page's WebAssembly by a tenth.
[[gnu::noinline]] WebSession* Session()
{
    static WebSession session{};
    if (session.explorer.sink.hook == nullptr) {
        ExplorerInit(&session.explorer, {RecordStep, &session, PortOf(&session)});
    }
    return &session;
}

const Step* StepAt(int32_t index)
{
    const std::vector<Step>& steps = Session()->steps;
    if (index < 0 || static_cast<size_t>(index) >= steps.size()) {
        return nullptr;
    }
    return &steps[static_cast<size_t>(index)];
}

// The phrase in the page's language, kept until the next answer.
const char* Answered(const Phrase& phrase)
{
    WebSession* const session = Session();
    session->answer = Say(phrase, WebLanguage());
    return session->answer.c_str();
}

// Notes what the library wrote during the replay's latest step, if anything.
void KeepOutput(WebReplay* replay, const std::string& output)
{
    if (!output.empty()) {
        replay->output.insert(replay->output.end(), output.begin(), output.end());
        replay->output_steps.push_back(replay->steps - 1);
        replay->output_ends.push_back(static_cast<int32_t>(replay->output.size()));
    }
}

// The trace in the slot, or null for a slot that is none.
WebReplay* TraceIn(int32_t slot)
{
    return slot >= 0 && slot < kTraceSlots ? &Session()->traces[slot] : nullptr;
}

// The trace on show, or null when none is.
const WebReplay* ShownTrace()
{
    return TraceIn(Session()->shown);
}

// Replays every whole record fed, keeping each one's place and output; false
// once the trace is found bad.
bool ReplayRecords(WebReplay* replay)
{
    for (;;) {
        const TraceOutcome outcome = TraceReplayNext(&replay->trace, true, nullptr);
        if (outcome == TraceOutcome::NeedMore || outcome == TraceOutcome::End) {
            return true;
        }
        if (outcome != TraceOutcome::Record) {
            return false;
        }
        replay->steps++;
        KeepOutput(replay, replay->trace.output);
    }
}

// Starts the slot over, forgetting its trace, as a trace that is fed from
// its first byte.
void StartOver(WebSession* session, int32_t slot)
{
    WebReplay* const replay = &session->traces[slot];
    *replay = WebReplay{};
    TraceReplayInit(&replay->trace, true, PortOf(session));
}

}  // namespace

int32_t web_run_line(const char* line)
{
    WebSession* const session = Session();
    session->steps.clear();
    session->result = ExplorerRunLine(&session->explorer, line);
    return static_cast<int32_t>(session->result.outcome);
}

const char* web_refusal()
{
    return Answered(Session()->result.error);
}

const char* web_list_json()
{
    WebSession* const session = Session();
    const List* const list = &session->explorer.list;
    Step step = BeginStep(list);
    step.after = CaptureState(list);
    session->answer = StepJson(step, 0, WebLanguage());
    return session->answer.c_str();
}

int32_t web_step_count()
{
    return static_cast<int32_t>(Session()->steps.size());
}

const char* web_step_json(int32_t index)
{
    const Step* const step = StepAt(index);
    WebSession* const session = Session();
    session->answer = step != nullptr ? StepJson(*step, index + 1, WebLanguage()) : "";
    return session->answer.c_str();
}

const char* web_step_output(int32_t index)
{
    const Step* const step = StepAt(index);
    return step != nullptr ? step->output.data() : nullptr;
}

int32_t web_step_output_size(int32_t index)
{
    const Step* const step = StepAt(index);
    return step != nullptr ? static_cast<int32_t>(step->output.size()) : 0;
}

const char* web_check_argument(const char* command, int32_t index, const char* word)
{
    return Answered(CheckArgument(command, index, word));
}

const char* web_printable(const char* bytes, int32_t size)
{
    WebSession* const session = Session();
    session->answer.clear();
    AppendPrintable(&session->answer, {bytes, static_cast<size_t>(size)}, true);
    return session->answer.c_str();
}

const char* web_demo_source()
{
    return DemoRunText().data();
}

int32_t web_demo_source_size()
{
    return static_cast<int32_t>(DemoRunText().size());
}

int32_t web_trace_begin()
{
    WebSession* const session = Session();
    const int32_t slot = session->shown == 0 ? 1 : 0;
    StartOver(session, slot);
    return slot;
}

int32_t web_trace_feed(int32_t slot, const char* bytes, int32_t size)
{
    WebReplay* const replay = TraceIn(slot);
    if (replay == nullptr) {
        return 0;
    }
    TraceReplayFeed(&replay->trace, {bytes, static_cast<size_t>(size)});
    return ReplayRecords(replay) ? 1 : 0;
}

int32_t web_trace_end(int32_t slot)
{
    WebReplay* const replay = TraceIn(slot);
    if (replay == nullptr) {
        return 0;
    }
    TraceReplayEndInput(&replay->trace);
    return ReplayRecords(replay) ? 1 : 0;
}

const char* web_trace_error(int32_t slot)
{
    const WebReplay* const replay = TraceIn(slot);
    return replay != nullptr ? Answered(replay->trace.error) : "";
}

int32_t web_trace_steps(int32_t slot)
{
    const WebReplay* const replay = TraceIn(slot);
    return replay != nullptr ? replay->steps : 0;
}

void web_trace_show(int32_t slot)
{
    WebSession* const session = Session();
    if (TraceIn(slot) != nullptr) {
        session->shown = slot;
        StartOver(session, 1 - slot);
        ForgetHeldLines(&session->held);
    }
}

const double* web_trace_step_lines(int32_t index)
{
    WebSession* const session = Session();
    const WebReplay* const replay = ShownTrace();
    const bool shown = replay != nullptr && index >= 0 && index < replay->steps;
    return StepLines(&session->held, shown ? &replay->trace : nullptr, index + 1);
}

void web_trace_hold_line(double offset, const char* bytes, int32_t size)
{
    HoldLine(&Session()->held, offset, bytes, size);
}

const char* web_trace_step_json(int32_t index)
{
    WebSession* const session = Session();
    const WebReplay* const replay = ShownTrace();
    const TraceBytes bytes = HeldBytes(&session->held);
    Step step;
    const bool made = replay != nullptr && index >= 0 && index < replay->steps &&
                      TraceReplayStepAgain(&replay->trace, index + 1, &bytes, &step);
    session->answer = made ? StepJson(step, step.number, WebLanguage()) : "";
    return session->answer.c_str();
}

int32_t web_trace_output_count()
{
    const WebReplay* const replay = ShownTrace();
    return replay != nullptr ? static_cast<int32_t>(replay->output_steps.size()) : 0;
}

const int32_t* web_trace_output_steps()
{
    const WebReplay* const replay = ShownTrace();
    return replay != nullptr ? replay->output_steps.data() : nullptr;
}

const int32_t* web_trace_output_ends()
{
    const WebReplay* const replay = ShownTrace();
    return replay != nullptr ? replay->output_ends.data() : nullptr;
}

const uint8_t* web_trace_output()
{
    const WebReplay* const replay = ShownTrace();
    return replay != nullptr ? replay->output.data() : nullptr;
}

LibraryPort WebLibraryPort()
{
    return PortOf(Session());
}

void web_capture_stdout(const uint8_t* bytes, int32_t size)
{
    std::vector<uint8_t>& pending = Session()->pending_output;
    pending.insert(pending.end(), bytes, bytes + size);
}

void web_prediction_reset()
{
    Session()->predictions = {};
}

void web_prediction_new_run()
{
    StartRunOfSteps(&Session()->predictions);
}

int32_t web_prediction_answer(const char* kind, int32_t answer, int32_t step, int32_t chosen)
{
    Question question;
    if (!KindFromName(kind, &question.kind)) {
        return 0;
    }
    question.answer = answer;
    Answer(&Session()->predictions, question, step, chosen);
    return 1;
}

int32_t web_prediction_chosen(int32_t step)
{
    return ChosenBefore(Session()->predictions, step);
}

const char* web_prediction_score()
{
    return Answered(ScoreLine(Session()->predictions.score));
}

const char* web_prediction_missed()
{
    return Answered(MissedLine(Session()->predictions.score));
}
