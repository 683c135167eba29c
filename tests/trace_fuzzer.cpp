// libFuzzer harness: the input is a trace, fed to a replay in pieces whose
// sizes its first byte chooses, and each record read is replayed. Whatever
// the bytes, nothing may crash or leak, the reader holds no more than a line
// and a piece, each record's states are in range, each step says a bounded
// amount, and each step made again from its place says what it said first.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

#include "fuzz_target.h"
#include "trace_replay.h"

namespace {

constexpr size_t kMostBytesPerStep = size_t{16} * 1024;

void Check(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "trace_fuzzer: %s\n", what);
        std::abort();
    }
}

void CheckState(const ListState& state)
{
    Check(state.invalid || (state.count >= 0 && state.count <= LIST_CAPACITY &&
                            state.cursor >= -1 && state.cursor < state.count),
          "a valid state out of range");
}

std::string English(const Phrase& phrase)
{
    return Say(phrase, kEnglish);
}

// The step's notes in English.
std::vector<std::string> Notes(const Step& step)
{
    std::vector<std::string> notes;
    std::transform(step.notes.begin(), step.notes.end(), std::back_inserter(notes), English);
    return notes;
}

// What a step says besides the names the trace gave, which are as long as
// the trace made them.
size_t Said(const Step& step)
{
    const auto add = [](size_t sum, const std::string& text) { return sum + text.size(); };
    const std::vector<std::string> notes = Notes(step);
    const size_t bytes = English(step.sentence).size() + step.points.size();
    return std::accumulate(notes.begin(), notes.end(),
                           std::accumulate(step.calls.begin(), step.calls.end(), bytes, add), add);
}

// Reads back the input's trace, which the fuzzer keeps whole.
bool ReadKept(void* context, int64_t offset, int32_t size, std::string* bytes)
{
    const auto* trace = static_cast<const std::string*>(context);
    if (offset < 0 || size < 0 ||
        static_cast<size_t>(offset) + static_cast<size_t>(size) > trace->size()) {
        return false;
    }
    *bytes = trace->substr(static_cast<size_t>(offset), static_cast<size_t>(size));
    return true;
}

void CheckMadeAgain(const TraceReplay& replay, std::string* trace, const Step& step)
{
    const TraceBytes bytes{ReadKept, trace};
    Step again;
    Check(TraceReplayStepAgain(&replay, step.number, &bytes, &again), "a step not made again");
    Check(again.calls == step.calls && English(again.sentence) == English(step.sentence) &&
              Notes(again) == Notes(step) && again.points == step.points && again.list == step.list,
          "a step made again differs");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // ShowP writes point lines to stdout: into a file that each input
    // starts again from its beginning.
    static const bool redirected = std::freopen("trace_fuzzer.stdout", "w", stdout) != nullptr;
    Check(redirected, "cannot redirect stdout");
    std::rewind(stdout);
    if (size == 0) {
        return 0;
    }
    const size_t piece = data[0] % 64 + 1;
    std::string trace(data + 1, data + size);  // read back by the steps made again

    static TraceReplay replay;  // large: its record holds two lists' states
    TraceReplayInit(&replay, true, {});
    const TraceReader& reader = replay.reader;
    const TraceRecord& record = replay.record;
    Step step;
    size_t fed = 0;
    for (;;) {
        const TraceOutcome outcome = TraceReplayNext(&replay, true, &step);
        Check(reader.pending.size() - reader.next_line <= kMaxTraceLineBytes + piece,
              "the reader holds more than a line and a piece");
        if (outcome == TraceOutcome::NeedMore) {
            if (fed < trace.size()) {
                const std::string_view next = std::string_view(trace).substr(fed, piece);
                TraceReplayFeed(&replay, next);
                fed += next.size();
            } else {
                TraceReplayEndInput(&replay);
            }
            continue;
        }
        if (outcome != TraceOutcome::Record) {
            Check(outcome == TraceOutcome::End || !SaysNothing(replay.error),
                  "a failure that says nothing");
            break;
        }
        const ObservedCall& call = record.observed;
        if (IsListCall(call.call)) {
            CheckState(call.after);
            if (call.call != LibraryCall::ListInit) {
                CheckState(call.before);
            }
        }
        Check(Said(step) <= kMostBytesPerStep, "too much said for one step");
        Check(replay.lists.latest.size() <= static_cast<size_t>(kMaxTracedLists),
              "more lists followed than the bound");
        CheckMadeAgain(replay, &trace, step);
    }
    return 0;
}
