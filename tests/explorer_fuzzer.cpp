// libFuzzer harness: the input is a script, split at newlines, applied line
// by line to the explorer's core. Whatever the bytes, nothing may crash or
// leak, the list's invariants hold after every line, and each line reports a
// bounded amount.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "explorer.h"
#include "fuzz_target.h"

namespace {

// A demo makes about 80 steps, fill 1000 one step of a dozen calls.
constexpr size_t kMostStepsPerLine = 100;
constexpr size_t kMostBytesPerLine = size_t{64} * 1024;

struct Reported {
    size_t steps = 0;
    size_t bytes = 0;
};

void Count(void* context, const Step* step)
{
    auto* reported = static_cast<Reported*>(context);
    reported->steps++;
    reported->bytes += Say(step->sentence, kEnglish).size() + step->result.size();
    for (const std::string& call : step->calls) {
        reported->bytes += call.size();
    }
}

void Check(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "explorer_fuzzer: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The library writes point lines to stdout: into a file that each input
    // starts again from its beginning.
    static const bool redirected = std::freopen("explorer_fuzzer.stdout", "w", stdout) != nullptr;
    Check(redirected, "cannot redirect stdout");
    std::rewind(stdout);

    Reported reported;
    Explorer explorer;
    ExplorerInit(&explorer, {Count, &reported, {}});
    const std::string script(data, data + size);
    size_t start = 0;
    while (start < script.size()) {
        const size_t end = std::min(script.find('\n', start), script.size());
        reported = {};
        const LineResult result =
            ExplorerRunLine(&explorer, std::string_view(script).substr(start, end - start));
        const List& list = explorer.list;
        Check(list.count >= 0 && list.count <= LIST_CAPACITY, "count out of range");
        Check(list.cursor >= -1 && list.cursor < list.count, "cursor out of range");
        Check(reported.steps <= kMostStepsPerLine, "too many steps for one line");
        Check(reported.bytes <= kMostBytesPerLine, "too much reported for one line");
        Check(explorer.undo.size() <= kUndoDepth, "history beyond its depth");
        if (result.outcome == LineOutcome::Quit) {
            break;
        }
        start = end + 1;
    }
    ExplorerRelease(&explorer);
    return 0;
}
