#include "web_explorer.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "command.h"
#include "demo_source.h"
#include "explorer.h"
#include "prediction.h"
#include "step.h"
#include "step_json.h"
#include "text.h"
#include "trace_replay.h"
#include "web_translations.h"

namespace {

struct RecordedStep {
    std::string json;
    std::vector<uint8_t> output;  // the library's bytes, code page 949
    std::vector<std::string> calls;
};

// The page speaks English or its catalogue's language, and may switch at
// any step: each line runs on one explorer in each, kept alike, so that the
// steps of the latest line are at hand in both.
constexpr size_t kEnglish = 0;
constexpr size_t kTranslated = 1;
constexpr size_t kLanguages = 2;

// One language's explorer, and the steps and outcome of its latest line.
struct Speaker {
    Explorer explorer;
    std::vector<RecordedStep> steps;
    LineResult result;
};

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

struct WebSession {
    Speaker speakers[kLanguages];
    size_t running = kEnglish;            // the speaker whose line is running
    std::vector<uint8_t> pending_output;  // written to stdout since the latest step
    std::string checked;                  // the latest web_check_argument answer
    PredictionScore score;
    std::string score_text;  // the latest web_prediction_score or web_prediction_missed answer
    std::string list;        // the latest web_list_json answer
    WebReplay loading;       // the trace being fed
    WebReplay shown;         // the trace on show
    std::string step;        // the latest web_trace_step_json answer
    std::string printable;   // the latest web_printable answer
};

// Hands over what the library wrote to stdout since this was last called,
// flushing stdout to web_capture_stdout.
std::vector<uint8_t> TakeOutput(WebSession* session)
{
    std::fflush(stdout);
    std::vector<uint8_t> output = std::move(session->pending_output);
    session->pending_output.clear();
    return output;
}

// The core calls this after each step, while the step's output is the latest
// written to stdout.
void RecordStep(void* context, const Step* step)
{
    auto* session = static_cast<WebSession*>(context);
    session->speakers[session->running].steps.push_back(
        {StepJson(*step), TakeOutput(session), step->calls});
}

WebSession* Session()
{
    static WebSession session{};
    for (Speaker& speaker : session.speakers) {
        if (speaker.explorer.sink.hook == nullptr) {
            ExplorerInit(&speaker.explorer, RecordStep, &session);
        }
    }
    return &session;
}

// The speaker of the language the core speaks now.
Speaker* Shown(WebSession* session)
{
    return &session->speakers[WebTranslationsInUse() ? kTranslated : kEnglish];
}

const RecordedStep* StepAt(int32_t index)
{
    const std::vector<RecordedStep>& steps = Shown(Session())->steps;
    if (index < 0 || static_cast<size_t>(index) >= steps.size()) {
        return nullptr;
    }
    return &steps[static_cast<size_t>(index)];
}

// Notes what the library wrote during the replay's latest step, if anything.
void KeepOutput(WebReplay* replay, const std::vector<uint8_t>& output)
{
    if (!output.empty()) {
        replay->output.insert(replay->output.end(), output.begin(), output.end());
        replay->output_steps.push_back(replay->steps - 1);
        replay->output_ends.push_back(static_cast<int32_t>(replay->output.size()));
    }
}

// Replays every whole record fed, keeping each one's place and output; false
// once the trace is found bad.
bool ReplayRecords(WebSession* session)
{
    WebReplay* const replay = &session->loading;
    Step step;
    for (;;) {
        const TraceOutcome outcome = TraceReplayNext(&replay->trace, true, &step);
        if (outcome == TraceOutcome::NeedMore || outcome == TraceOutcome::End) {
            return true;
        }
        if (outcome != TraceOutcome::Record) {
            break;
        }
        replay->steps++;
        KeepOutput(replay, TakeOutput(session));
    }
    // What the library wrote for the bad record belongs to no step.
    TakeOutput(session);
    return false;
}

// Reads back bytes of the trace on show, which the page keeps, through
// web_read_trace.
bool ReadShownTrace(void* /*context*/, int64_t offset, int32_t size, std::string* bytes)
{
    bytes->resize(static_cast<size_t>(size));
    return web_read_trace(static_cast<double>(offset), size, bytes->data()) == 1;
}

// Runs the line on each speaker's explorer, in its language.
void RunOnEach(WebSession* session, const char* line)
{
    for (size_t language = 0; language < kLanguages; language++) {
        Speaker* const speaker = &session->speakers[language];
        web_translations_use(language == kTranslated ? 1 : 0);
        session->running = language;
        speaker->steps.clear();
        speaker->result = ExplorerRunLine(&speaker->explorer, line);
    }
}

// Whether both speakers applied the line but their steps made different
// calls.
bool SpeakersDiffer(const WebSession* session)
{
    const Speaker& english = session->speakers[kEnglish];
    const Speaker& translated = session->speakers[kTranslated];
    const auto same_calls = [](const RecordedStep& one, const RecordedStep& other) {
        return one.calls == other.calls;
    };
    return english.result.outcome == LineOutcome::Done &&
           translated.result.outcome == LineOutcome::Done &&
           !std::equal(english.steps.begin(), english.steps.end(), translated.steps.begin(),
                       translated.steps.end(), same_calls);
}

}  // namespace

// A demo that draws its target draws it from the current second, which may
// change between the speakers' runs: then both undo it and run it again,
// until they make the same calls. Every other line does the same on both.
int32_t web_run_line(const char* line)
{
    WebSession* const session = Session();
    const bool translated = WebTranslationsInUse();
    RunOnEach(session, line);
    while (SpeakersDiffer(session)) {
        RunOnEach(session, "back");
        RunOnEach(session, line);
    }
    web_translations_use(translated ? 1 : 0);
    return static_cast<int32_t>(Shown(session)->result.outcome);
}

const char* web_refusal()
{
    return Shown(Session())->result.error.c_str();
}

const char* web_list_json()
{
    WebSession* const session = Session();
    const List* const list = &Shown(session)->explorer.list;
    Step step = BeginStep(list);
    step.after = CaptureState(list);
    session->list = StepJson(step);
    return session->list.c_str();
}

int32_t web_step_count()
{
    return static_cast<int32_t>(Shown(Session())->steps.size());
}

const char* web_step_json(int32_t index)
{
    const RecordedStep* const step = StepAt(index);
    return step != nullptr ? step->json.c_str() : "";
}

const uint8_t* web_step_output(int32_t index)
{
    const RecordedStep* const step = StepAt(index);
    return step != nullptr ? step->output.data() : nullptr;
}

int32_t web_step_output_size(int32_t index)
{
    const RecordedStep* const step = StepAt(index);
    return step != nullptr ? static_cast<int32_t>(step->output.size()) : 0;
}

const char* web_check_argument(const char* command, int32_t index, const char* word)
{
    WebSession* const session = Session();
    session->checked = CheckArgument(command, index, word);
    return session->checked.c_str();
}

const char* web_printable(const char* bytes, int32_t size)
{
    WebSession* const session = Session();
    session->printable.clear();
    AppendPrintable(&session->printable, {bytes, static_cast<size_t>(size)}, true);
    return session->printable.c_str();
}

const char* web_demo_source()
{
    return DemoRunText().data();
}

int32_t web_demo_source_size()
{
    return static_cast<int32_t>(DemoRunText().size());
}

void web_trace_begin()
{
    WebReplay* const loading = &Session()->loading;
    *loading = WebReplay{};
    TraceReplayInit(&loading->trace, true);
}

int32_t web_trace_feed(const char* bytes, int32_t size)
{
    WebSession* const session = Session();
    TraceReplayFeed(&session->loading.trace, {bytes, static_cast<size_t>(size)});
    return ReplayRecords(session) ? 1 : 0;
}

int32_t web_trace_end()
{
    WebSession* const session = Session();
    TraceReplayEndInput(&session->loading.trace);
    return ReplayRecords(session) ? 1 : 0;
}

const char* web_trace_error()
{
    return Session()->loading.trace.error.c_str();
}

int32_t web_trace_steps()
{
    return Session()->loading.steps;
}

void web_trace_show()
{
    WebSession* const session = Session();
    session->shown = std::move(session->loading);
    session->loading = WebReplay{};
}

const char* web_trace_step_json(int32_t index)
{
    WebSession* const session = Session();
    const TraceBytes bytes = {ReadShownTrace, nullptr};
    Step step;
    const bool made = index >= 0 && index < session->shown.steps &&
                      TraceReplayStepAgain(&session->shown.trace, index + 1, &bytes, &step);
    // What the library writes again was kept when the step was first made.
    TakeOutput(session);
    session->step = made ? StepJson(step) : "";
    return session->step.c_str();
}

int32_t web_trace_output_count()
{
    return static_cast<int32_t>(Session()->shown.output_steps.size());
}

const int32_t* web_trace_output_steps()
{
    return Session()->shown.output_steps.data();
}

const int32_t* web_trace_output_ends()
{
    return Session()->shown.output_ends.data();
}

const uint8_t* web_trace_output()
{
    return Session()->shown.output.data();
}

void web_capture_stdout(const uint8_t* bytes, int32_t size)
{
    std::vector<uint8_t>& pending = Session()->pending_output;
    pending.insert(pending.end(), bytes, bytes + size);
}

void web_prediction_reset()
{
    Session()->score = {};
}

int32_t web_prediction_answer(const char* kind, int32_t step, int32_t right)
{
    QuestionKind known{};
    if (!KindFromName(kind, &known)) {
        return 0;
    }
    ScoreAnswer(&Session()->score, known, step, right != 0);
    return 1;
}

const char* web_prediction_score()
{
    WebSession* const session = Session();
    session->score_text = ScoreLine(session->score);
    return session->score_text.c_str();
}

const char* web_prediction_missed()
{
    WebSession* const session = Session();
    session->score_text = MissedLine(session->score);
    return session->score_text.c_str();
}
