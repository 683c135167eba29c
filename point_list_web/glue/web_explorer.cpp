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
#include "text.h"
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
    PredictionScore score;
    std::string score_text;  // the latest web_prediction_score or web_prediction_missed answer
    std::string list;        // the latest web_list_json answer
    TraceReplay trace;
};

// The text's bytes as a JSON string, one character for each byte: quotes
// and backslashes escaped, and every other byte outside printable ASCII as
// the character of its value, \u00XX. The calls hold the demo's code page
// 949 texts, which the page turns back into bytes to decode.
std::string JsonString(const std::string& text)
{
    std::string json = "\"";
    for (const char byte : text) {
        if (byte == '"' || byte == '\\') {
            json += '\\';
            json += byte;
        } else if (const auto value = static_cast<unsigned char>(byte); !IsPrintableAscii(value)) {
            json += "\\u00" + HexDigits(value);
        } else {
            json += byte;
        }
    }
    return json + "\"";
}

// The items, comma-separated, between open and close.
std::string Joined(const std::vector<std::string>& items, const char* open, const char* close)
{
    std::string joined = open;
    for (size_t i = 0; i < items.size(); i++) {
        joined += (i == 0 ? "" : ",") + items[i];
    }
    return joined + close;
}

std::string Number(int32_t value)
{
    return std::to_string(value);
}

// Where the step's call was made: {"file": ..., "line": N, "function": ...,
// "text": ...}, line 0 when not known.
std::string SiteJson(const CallSite& site)
{
    return Joined({"\"file\":" + JsonString(site.file), "\"line\":" + Number(site.line),
                   "\"function\":" + JsonString(site.function),
                   "\"text\":" + JsonString(site.text)},
                  "{", "}");
}

// The question asked before the step, if it has one, as a member: "question":
// {"kind": ..., "text": ..., "choices": [...], "answer": I, "right": ...,
// "wrong": ..., "reason": ...}.
void AddQuestionJson(const Step& step, std::vector<std::string>* fields)
{
    Question question;
    if (!StepQuestion(step, &question)) {
        return;
    }
    std::vector<std::string> choices(question.choices.size());
    std::transform(question.choices.begin(), question.choices.end(), choices.begin(), JsonString);
    fields->push_back(
        "\"question\":" +
        Joined({"\"kind\":" + JsonString(std::string(KindName(question.kind))),
                "\"text\":" + JsonString(question.text), "\"choices\":" + Joined(choices, "[", "]"),
                "\"answer\":" + Number(question.answer),
                "\"right\":" + JsonString(Tr(kRightVerdict)),
                "\"wrong\":" + JsonString(WrongVerdict(question)),
                "\"reason\":" + JsonString(question.reason)},
               "{", "}"));
}

std::string StepJson(const Step& step)
{
    std::vector<std::string> calls(step.calls.size());
    std::transform(step.calls.begin(), step.calls.end(), calls.begin(), JsonString);
    std::vector<std::string> points;
    // A list that is not valid has no points known; a null reference is null.
    for (int32_t slot = 0; !step.after.invalid && slot < step.after.count; slot++) {
        const P& point = step.after.points[slot];
        points.push_back(step.after.null_at[slot]
                             ? "null"
                             : Joined({Number(point.x), Number(point.y)}, "[", "]"));
    }
    std::vector<std::string> notes(step.notes.size());
    std::transform(step.notes.begin(), step.notes.end(), notes.begin(), JsonString);
    std::vector<std::string> fields = {
        "\"calls\":" + Joined(calls, "[", "]"),
        "\"sentence\":" + JsonString(step.sentence),
        "\"count\":" + Number(step.after.count),
        "\"cursor\":" + Number(step.after.cursor),
        std::string("\"valid\":") + (step.after.invalid ? "false" : "true"),
        "\"points\":" + Joined(points, "[", "]"),
        "\"appendedFrom\":" + Number(step.marks.appended_from),
        "\"movedFrom\":" + Number(step.marks.moved_from),
        "\"cursorBefore\":" + Number(step.marks.cursor_before),
        "\"site\":" + SiteJson(step.site),
        "\"number\":" + Number(step.number),
        "\"list\":" + Number(step.list),
        "\"pointsText\":" + JsonString(step.points),
        "\"notes\":" + Joined(notes, "[", "]"),
    };
    AddQuestionJson(step, &fields);
    return Joined(fields, "{", "}");
}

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
// the trace is found bad.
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
    session->steps.clear();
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
