/*
 * Tells the page which lines a step needs, keeps the lines it hands over, and serves them back as
 * trace bytes. StepLines gives offsets and sizes, HoldLine stores the bytes under their offset,
 * and ReadHeldLine finds them by that offset. HeldBytes passes on a pointer to the same HeldLines,
 * which must outlive the TraceBytes.
 */
#include "held_lines.h"

namespace {

// The index of the held line from offset, or kHeldLines when none is.
size_t HeldAt(const HeldLines& lines, int64_t offset)
{
    size_t index = 0;
    // Empty entries are skipped because their offset means nothing: a fresh one has offset 0,
    // which would match the trace's first line.
    while (index < kHeldLines &&
           (lines.held[index].bytes.empty() || lines.held[index].offset != offset)) {
        index++;
    }
    return index;
}

bool ReadHeldLine(void* context, int64_t offset, int32_t size, std::string* bytes)
{
    const HeldLines& lines = *static_cast<const HeldLines*>(context);
    const size_t index = HeldAt(lines, offset);
    if (index == kHeldLines || lines.held[index].bytes.size() != static_cast<size_t>(size)) {
        return false;
    }
    *bytes = lines.held[index].bytes;
    return true;
}

}  // namespace

void ForgetHeldLines(HeldLines* lines)
{
    for (HeldLine& line : lines->held) {
        line.bytes.clear();
    }
}

const double* StepLines(HeldLines* lines, const TraceReplay* replay, int32_t seq)
{
    int32_t records[kHeldLines] = {};
    const int32_t count = replay != nullptr ? TraceReplayStepRecords(replay, seq, records) : 0;
    int32_t held = 0;
    for (int32_t at = 0; at < count; at++) {
        // The step that says a trace ends with no end record has no line.
        const RecordPlace& place = replay->places[static_cast<size_t>(records[at]) - 1];
        if (place.offset >= 0) {
            // The first line fills elements 1 and 2, the second 3 and 4; element 0 is the count.
            lines->lines[1 + 2 * held] = static_cast<double>(place.offset);
            lines->lines[2 + 2 * held] = place.size;
            held++;
        }
    }
    lines->lines[0] = held;
    return lines->lines;
}

void HoldLine(HeldLines* lines, double offset, const char* bytes, int32_t size)
{
    const auto start = static_cast<int64_t>(offset);
    size_t index = HeldAt(*lines, start);
    // A line already held is overwritten in place, so no offset is held twice. With A in 0 and B
    // in 1, handing over A again sets next to 1, and a new line then replaces B.
    index = index < kHeldLines ? index : lines->next;
    lines->next = (index + 1) % kHeldLines;
    lines->held[index] = {start, std::string(bytes, static_cast<size_t>(size))};
}

TraceBytes HeldBytes(HeldLines* lines)
{
    return {ReadHeldLine, lines};
}
