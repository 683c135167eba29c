#include "web_explorer.h"

#include <cstdio>
#include <string>
#include <vector>

#include "command.h"
#include "demo_source.h"
#include "explorer.h"
#include "step.h"
#include "step_json.h"
#include "trace_replay.h"

namespace {

struct RecordedStep {
    std::string json;
    std::vector<uint8_t> output;  // the library's bytes, code page 949
};

struct WebSession {
    Explorer explorer;
    std::vector<uint8_t> pending_output;  // written to stdout since the latest step
    std::vector<RecordedStep> steps;
    LineResult result;
    std::string checked;  // the latest web_check_argument answer
    std::string list;     // the latest web_list_json answer
    TraceReplay trace;
};

// The core calls this after each step, while the step's output is the latest
// written to stdout: flushing stdout hands it to web_capture_stdout.
void RecordStep(void* context, const Step* step)
{
    auto* session = static_cast<WebSession*>(context);
    std::fflush(stdout);
    session->steps.push_back({StepJson(*step), std::move(session->pending_output)});
    session->pending_output.clear();
}

WebSession* Session()
{
    static WebSession session{};
    if (session.explorer.sink.hook == nullptr) {
        ExplorerInit(&session.explorer, RecordStep, &session);
    }
    return &session;
}

const RecordedStep* StepAt(int32_t index)
{
    const std::vector<RecordedStep>& steps = Session()->steps;
    if (index < 0 || static_cast<size_t>(index) >= steps.size()) {
        return nullptr;
    }
    return &steps[static_cast<size_t>(index)];
}

// Replays every whole record fed, recording each one's step; false once
// the trace is found bad, the steps of the records before the bad one kept.
bool ReplayRecords(WebSession* session)
{
    session->steps.clear();
    Step step;
    for (;;) {
        const TraceOutcome outcome = TraceReplayNext(&session->trace, true, &step);
        if (outcome == TraceOutcome::NeedMore || outcome == TraceOutcome::End) {
            return true;
        }
        if (outcome != TraceOutcome::Record) {
            break;
        }
        RecordStep(session, &step);
    }
    // What the library wrote for the bad record belongs to no step.
    std::fflush(stdout);
    session->pending_output.clear();
    return false;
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
    return Session()->result.error.c_str();
}

const char* web_list_json()
{
    WebSession* const session = Session();
    Step step = BeginStep(&session->explorer.list);
    step.after = CaptureState(&session->explorer.list);
    session->list = StepJson(step);
    return session->list.c_str();
}

int32_t web_step_count()
{
    return static_cast<int32_t>(Session()->steps.size());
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
    TraceReplayInit(&Session()->trace, false);
}

int32_t web_trace_feed(const char* bytes, int32_t size)
{
    WebSession* const session = Session();
    TraceReplayFeed(&session->trace, {bytes, static_cast<size_t>(size)});
    return ReplayRecords(session) ? 1 : 0;
}

int32_t web_trace_end()
{
    WebSession* const session = Session();
    TraceReplayEndInput(&session->trace);
    return ReplayRecords(session) ? 1 : 0;
}

const char* web_trace_error()
{
    return Session()->trace.error.c_str();
}

void web_capture_stdout(const uint8_t* bytes, int32_t size)
{
    std::vector<uint8_t>& pending = Session()->pending_output;
    pending.insert(pending.end(), bytes, bytes + size);
}
