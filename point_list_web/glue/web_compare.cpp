/*
 * Compares two traces fed in pieces, holding all of its state in one static object that every
 * exported call reaches. For each side, begin sets up the replay, feed and end push bytes through
 * it while the changes are noted, and web_compare_json then compares the two sets of changes. A
 * single step is shown later in three calls: ask which lines it needs, hand those lines over, then
 * ask for its JSON.
 */
#include "web_compare.h"

#include <string>
#include <vector>

#include "held_lines.h"
#include "run_compare.h"
#include "step_json.h"
#include "trace_replay.h"
#include "web_port.h"
#include "web_translations.h"

namespace {

struct ComparedSide {
    TraceReplay trace;
    RunChanges changes;
    HeldLines held;  // the lines of its trace handed over
};

// departure and pairs hold a result only while compared is true. The texts returned all share
// answer, so each new one overwrites the last.
struct WebComparison {
    ComparedSide sides[2];
    bool compared = false;
    Departure departure;
    ChangePairs pairs;
    std::string answer;  // the latest text returned, kept for the page to read
};

WebComparison* Comparison()
{
    // Made on the first call and kept until the program ends, so pointers into it outlive the call
    // that returned them.
    static WebComparison comparison;
    return &comparison;
}

ComparedSide* Side(int32_t side)
{
    // Any side other than 0 counts as 1, which keeps the index within the array.
    return &Comparison()->sides[side == 0 ? 0 : 1];
}

// The seq of each change of the run, as a JSON array.
std::string SeqsJson(const RunChanges& run)
{
    std::string json = "[";
    for (const RunChange& change : run.changes) {
        // Only the opening bracket is there before the first seq, so a size above 1 means a comma
        // is due: 4 and 9 give [4,9].
        json += (json.size() > 1 ? "," : "") + std::to_string(change.seq);
    }
    return json + "]";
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
    // Starting either side over makes the comparison stale, but the other side's trace and changes
    // stay as they are.
    comparison->compared = false;
    ComparedSide* const begun = Side(side);
    TraceReplayInit(&begun->trace, true, WebLibraryPort());
    RunChangesInit(&begun->changes);
    ForgetHeldLines(&begun->held);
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
    // Here NeedMore gives 0, unlike in web_compare_feed: with the input ended, a record left
    // incomplete is a failure.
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
    // Changes noted after this has run are not compared until a begin clears the flag, so both
    // sides must be read to their end first.
    if (!comparison->compared) {
        comparison->departure = CompareRuns(expected, yours);
        comparison->pairs = PairsOf(comparison->departure, expected, yours);
        comparison->compared = true;
    }
    const Departure& departure = comparison->departure;
    const ChangePairs& pairs = comparison->pairs;
    const Language& language = WebLanguage();
    // Built anew on each call, even when the comparison is reused, so that the sentences follow a
    // switch of language.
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

const double* web_compare_step_lines(int32_t side, int32_t seq)
{
    ComparedSide* const compared = Side(side);
    return StepLines(&compared->held, &compared->trace, seq);
}

void web_compare_hold_line(int32_t side, double offset, const char* bytes, int32_t size)
{
    HoldLine(&Side(side)->held, offset, bytes, size);
}

const char* web_compare_step_json(int32_t side, int32_t seq)
{
    WebComparison* const comparison = Comparison();
    ComparedSide* const compared = Side(side);
    const TraceBytes bytes = HeldBytes(&compared->held);
    Step step;
    const bool made = TraceReplayStepAgain(&compared->trace, seq, &bytes, &step);
    comparison->answer = made ? StepJson(step, step.number, WebLanguage()) : "";
    return comparison->answer.c_str();
}
