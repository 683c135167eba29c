/*
 * Serves the demo's source text by line number or by content. Each lookup walks the embedded text
 * from its start with TakeLine, numbering lines from 1. The views returned point into that static
 * text, so they never expire.
 */
#include "demo_source.h"

#include <algorithm>
#include <cstddef>

// Defined in the source that the build writes from src/demo_run.cpp.
extern const char kDemoRunText[];
extern const size_t kDemoRunTextSize;

namespace {

// Takes the first line off rest and returns it, without its newline.
std::string_view TakeLine(std::string_view* rest)
{
    const size_t end = std::min(rest->find('\n'), rest->size());
    const std::string_view line = rest->substr(0, end);
    // Without a final newline, end is the size, and end + 1 would pass it, which remove_prefix
    // does not allow.
    rest->remove_prefix(std::min(end + 1, rest->size()));
    return line;
}

}  // namespace

std::string_view DemoRunText()
{
    return {kDemoRunText, kDemoRunTextSize};
}

std::string_view DemoRunLine(int32_t line)
{
    std::string_view rest = DemoRunText();
    for (int32_t number = 1; !rest.empty(); number++) {
        const std::string_view text = TakeLine(&rest);
        if (number == line) {
            return text;
        }
    }
    return {};
}

int32_t DemoRunLineHolding(std::string_view start, std::string_view text)
{
    std::string_view rest = DemoRunText();
    bool started = false;
    for (int32_t number = 1; !rest.empty(); number++) {
        const std::string_view line = TakeLine(&rest);
        // Once a line begins with start, the search stays open to the end of the text, beginning
        // with that line itself.
        started = started || line.substr(0, start.size()) == start;
        if (started && line.find(text) != std::string_view::npos) {
            return number;
        }
    }
    return 0;
}
