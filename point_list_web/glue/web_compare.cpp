#include "web_compare.h"

#include <string>
#include <vector>

#include "run_compare.h"
#include "step_json.h"
#include "trace_replay.h"
#include "web_port.h"
#include "web_translations.h"

namespace {

struct ComparedSide {
    TraceReplay trace;
    RunChanges changes;
};

struct WebComparison {
    ComparedSide sides[2];
    bool compared = false;
    Departure departure;
    ChangePairs pairs;
    std::string answer;  // the latest text returned, kept for the page to read
};

WebComparison* Comparison()
{
    static WebComparison comparison;
    return &comparison;
}

ComparedSide* Side(int32_t side)
{
    return &Comparison()->sides[side == 0 ? 0 : 1];
}

// The seq of each change of the run, as a JSON array.
std::string SeqsJson(const RunChanges& run)
{
    std::string json = "[";
    for (const RunChange& change : run.changes) {
        json += (json.size() > 1 ? "," : "") + std::to_string(change.seq);
    }
    return json + "]";
}

// Reads back bytes of the side's trace, which the page keeps.
bool ReadSide(void* context, int64_t offset, int32_t size, std::string* bytes)
{
    bytes->resize(static_cast<size_t>(size));
    return web_read_compared_trace(*static_cast<const int32_t*>(context),
                                   static_cast<double>(offset), size, bytes->data()) == 1;
}

// Reads every record fed: NeedMore, End, or the trace's failure.
TraceOutcome ReadFed(ComparedSide* side)
{
    return NoteRecordsFed(&side->changes, &side->trace);
}

}  // namespace

void web_compare_begin(int32_t side)
{
    WebComparison* const comparison = Comparison();
    comparison->compared = false;
    ComparedSide* const begun = Side(side);
    TraceReplayInit(&begun->trace, true, WebLibraryPort());
    RunChangesInit(&begun->changes);
}

int32_t web_compare_feed(int32_t side, const char* bytes, int32_t size)
{
    ComparedSide* const fed = Side(side);
    TraceReplayFeed(&fed->trace, {bytes, static_cast<size_t>(size)});
    const TraceOutcome outcome = ReadFed(fed);
    return outcome == TraceOutcome::NeedMore || outcome == TraceOutcome::End ? 1 : 0;
}

int32_t web_compare_end(int32_t side)
{
    ComparedSide* const ended = Side(side);
    TraceReplayEndInput(&ended->trace);
    return ReadFed(ended) == TraceOutcome::End ? 1 : 0;
}

const char* web_compare_error(int32_t side)
{
    WebComparison* const comparison = Comparison();
    comparison->answer = Say(Side(side)->trace.error, WebLanguage());
    return comparison->answer.c_str();
}

const char* web_compare_json()
{
    WebComparison* const comparison = Comparison();
    const RunChanges& expected = comparison->sides[0].changes;
    const RunChanges& yours = comparison->sides[1].changes;
    if (!comparison->compared) {
        comparison->departure = CompareRuns(expected, yours);
        comparison->pairs = PairsOf(comparison->departure, expected, yours);
        comparison->compared = true;
    }
    const Departure& departure = comparison->departure;
    const ChangePairs& pairs = comparison->pairs;
    const Language& language = WebLanguage();
    comparison->answer =
        std::string("{\"departs\":") + (departure.departs ? "true" : "false") +
        ",\"summary\":" + ShownJson(Say(ComparisonSummary(departure, expected, yours), language)) +
        ",\"difference\":" + ShownJson(Say(departure.difference, language)) +
        ",\"pairs\":" + std::to_string(pairs.count) +
        ",\"departure\":" + std::to_string(pairs.departure) +
        ",\"expectedBehind\":" + std::to_string(pairs.expected_behind) +
        ",\"yoursBehind\":" + std::to_string(pairs.yours_behind) +
        ",\"expected\":" + SeqsJson(expected) + ",\"yours\":" + SeqsJson(yours) + "}";
    return comparison->answer.c_str();
}

const char* web_compare_step_json(int32_t side, int32_t seq)
{
    WebComparison* const comparison = Comparison();
    int32_t which = side == 0 ? 0 : 1;
    const TraceBytes bytes = {ReadSide, &which};
    Step step;
    const bool made = TraceReplayStepAgain(&Side(side)->trace, seq, &bytes, &step);
    comparison->answer = made ? StepJson(step, WebLanguage()) : "";
    return comparison->answer.c_str();
}
