#include "step.h"

#include <array>
#include <cstdlib>
#include <cstring>

#include "call_text.h"
#include "text.h"

namespace {

// A step that made more calls than this shows the first and the last few.
constexpr size_t kCallsShownFirst = 8;
constexpr size_t kCallsShownLast = 3;

void ShortenCalls(Step* step)
{
    std::vector<std::string>& calls = step->calls;
    // The 1 lets 12 calls stay whole, since a line standing for a single call would save nothing;
    // 13 calls become 8 and 3, with 2 left out.
    if (calls.size() <= kCallsShownFirst + kCallsShownLast + 1) {
        return;
    }
    const size_t left_out = calls.size() - kCallsShownFirst - kCallsShownLast;
    calls.erase(calls.begin() + kCallsShownFirst, calls.end() - kCallsShownLast);
    step->calls_left_out = static_cast<int32_t>(left_out);
    step->calls_left_out_at = static_cast<int32_t>(kCallsShownFirst);
}

}  // namespace

ListState CaptureState(const List* list)
{
    // Zeroed first, so unused slots and the flags have known values. The count must not exceed
    // LIST_CAPACITY.
    ListState state{};
    state.count = list->count;
    state.cursor = list->cursor;
    for (int32_t slot = 0; slot < list->count; slot++) {
        const P* const point = list->items[slot];
        state.null_at[slot] = point == nullptr;
        state.points[slot] = point == nullptr ? P{} : *point;
    }
    return state;
}

// A state read from a trace, or captured from a list, holds {0, 0} where
// its reference is null or its point could not be read, so that the slots
// compare as bytes: the replay compares two states at each step.
bool SameState(const ListState& first, const ListState& second)
{
    if (first.invalid != second.invalid || first.count != second.count ||
        first.cursor != second.cursor) {
        return false;
    }
    if (first.invalid) {
        return true;
    }
    const auto slots = static_cast<size_t>(first.count);
    return std::memcmp(first.points, second.points, slots * sizeof(P)) == 0 &&
           std::memcmp(first.null_at, second.null_at, slots) == 0 &&
           std::memcmp(first.unreadable_at, second.unreadable_at, slots) == 0;
}

std::string PointText(const P& point)
{
    // The length comes from the end PutPoint returns, so no terminator is needed.
    std::array<char, kMostPointBytes> text{};
    return {text.data(),
            static_cast<size_t>(PutPoint(text.data(), point.x, point.y) - text.data())};
}

Step BeginStep(const List* list)
{
    Step step{};
    step.marks = {-1, -1, list->cursor};
    return step;
}

std::string TakeLibraryOutput(const LibraryPort& port)
{
    return port.take_output == nullptr ? std::string() : port.take_output(port.context);
}

void FinishStep(const StepSink* sink, const List* list, Step* step)
{
    step->after = CaptureState(list);
    step->output += TakeLibraryOutput(sink->port);
    ShortenCalls(step);
    sink->hook(sink->context, step);
}

Phrase LeftOutCallsText(int32_t left_out)
{
    // TRANSLATORS: a line among a step's calls, in place of those it leaves
    // out between the first few and the last few; %1$s is how many.
    return Words(N_("... %1$s more calls ..."), {Number(left_out)});
}

void MarkAppended(Step* step, int32_t before_count, int32_t after_count)
{
    if (after_count > before_count) {
        step->marks.appended_from = before_count;
    }
}

int32_t ReleaseAndInit(List* list, Step* step)
{
    const int32_t released = LCount(list);
    for (int32_t slot = 0; slot < released; slot++) {
        // Each point must come from malloc and fill only one slot, or it would be freed twice.
        std::free(list->items[slot]);
        step->calls.push_back(FreeCall("list.items[" + std::to_string(slot) + "]"));
    }
    // Until this runs, the slots still hold freed pointers.
    ListInit(list);
    step->calls.push_back(ListInitCall(kListArgument));
    return released;
}
