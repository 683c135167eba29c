// libFuzzer harness: the input is a trace, fed to the trace reader in pieces
// whose sizes its first byte chooses, and each record read is replayed.
// Whatever the bytes, nothing may crash or leak, the reader holds no more
// than a line and a piece, each record's states are in range, and each step
// says a bounded amount.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>

#include "fuzz_target.h"
#include "replay.h"
#include "trace_reader.h"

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

// What a step says besides the names the trace gave, which are as long as
// the trace made them.
size_t Said(const Step& step)
{
    const auto add = [](size_t sum, const std::string& text) { return sum + text.size(); };
    const size_t bytes = step.sentence.size() + step.points.size();
    return std::accumulate(step.notes.begin(), step.notes.end(),
                           std::accumulate(step.calls.begin(), step.calls.end(), bytes, add), add);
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
    const std::string trace(data + 1, data + size);

    TraceReader reader;
    TraceReaderInit(&reader);
    Replay replay;
    ReplayInit(&replay);
    TraceRecord record;
    Step step;
    std::string error;
    size_t fed = 0;
    for (;;) {
        const TraceOutcome outcome = TraceNext(&reader, &record);
        Check(reader.pending.size() - reader.next_line <= kMaxTraceLineBytes + piece,
              "the reader holds more than a line and a piece");
        if (outcome == TraceOutcome::NeedMore) {
            if (fed < trace.size()) {
                const std::string_view next = std::string_view(trace).substr(fed, piece);
                TraceFeed(&reader, next);
                fed += next.size();
            } else {
                TraceEndInput(&reader);
            }
            continue;
        }
        if (outcome != TraceOutcome::Record) {
            Check(outcome == TraceOutcome::End || !reader.error.empty(),
                  "a failure that says nothing");
            break;
        }
        if (IsListCall(record.call)) {
            CheckState(record.after);
            if (record.call != TraceCall::ListInit) {
                CheckState(record.before);
            }
        }
        if (!ReplayNext(&replay, record, true, &step, &error)) {
            break;
        }
        Check(Said(step) <= kMostBytesPerStep, "too much said for one step");
        Check(replay.latest.size() <= static_cast<size_t>(kMaxTracedLists),
              "more lists followed than the bound");
    }
    return 0;
}
