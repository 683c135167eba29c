/*
 * Runs one operation on the real list and on a simple model, then reports every way in which they
 * differ. ApplyStep moves the model first, then the list, and measures stdout only around the call
 * on the list. Both sides start from the same marker pointer, so a step that delivers nothing
 * compares equal. State carries over between steps, so the list and the model must both start out
 * empty with the cursor at -1.
 */
#include "list_model.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace {

// 저장 공간 초과, with the newline puts adds.
constexpr char kFullLine[] = "\xC0\xFA\xC0\xE5 \xB0\xF8\xB0\xA3 \xC3\xCA\xB0\xFA\n";

}  // namespace

ModelResult StepModel(ListModel* model, ListStep step, P* unchanged)
{
    auto& items = model->items;
    const int size = static_cast<int>(items.size());
    ModelResult want;
    want.delivered = unchanged;
    switch (step.op) {
    case ListOp::Init:
        items.clear();
        model->cursor = -1;
        break;
    case ListOp::Append:
        // An append at 99 elements still fits and makes 100; from then on it changes neither the
        // elements nor the cursor.
        want.refused = size == 100;
        if (!want.refused) {
            items.push_back(step.point);
        }
        break;
    case ListOp::Count:
        want.result = size;
        break;
    case ListOp::First:
        if (size > 0) {
            model->cursor = 0;
            want = {1, items[0], false};
        }
        break;
    case ListOp::Next:
        // The cursor moves only if an element follows, so an ended walk rests on the last one.
        // With two elements and cursor 1 nothing is delivered, but a later append makes slot 2
        // reachable.
        if (model->cursor + 1 < size) {
            model->cursor++;
            want = {1, items[static_cast<size_t>(model->cursor)], false};
        }
        break;
    case ListOp::Remove:
        if (model->cursor >= 0 && model->cursor < size) {
            want.delivered = items[static_cast<size_t>(model->cursor)];
            items.erase(items.begin() + model->cursor);
            // Stepping back makes the next walk step deliver the element that slid into the gap:
            // removing slot 1 of a b c leaves a c with cursor 0, and Next then gives c.
            model->cursor--;
        } else {
            // A removal returns its pointer instead of filling in an argument, so finding no
            // element yields null, not the marker.
            want.delivered = nullptr;
        }
        break;
    }
    return want;
}

namespace {

// The refused flag is never set here, since LInSert reports nothing back; ApplyStep detects a
// refusal by the bytes written.
ModelResult ApplyToList(List* list, ListStep step, P* unchanged)
{
    ModelResult got;
    got.delivered = unchanged;
    switch (step.op) {
    case ListOp::Init:
        ListInit(list);
        break;
    case ListOp::Append:
        LInSert(list, step.point);
        break;
    case ListOp::Count:
        got.result = LCount(list);
        break;
    case ListOp::First:
        got.result = LFirst(list, &got.delivered);
        break;
    case ListOp::Next:
        got.result = LNext(list, &got.delivered);
        break;
    case ListOp::Remove:
        got.delivered = LRemove(list);
        break;
    }
    return got;
}

// What a newline becomes on stdout: text mode writes CR LF on Windows.
#ifdef _WIN32
constexpr long kNewlineBytes = 2;
#else
constexpr long kNewlineBytes = 1;
#endif
// What one refused append adds to stdout: the text, less its newline and
// terminating null, and the newline as stdout writes it.
constexpr long kFullLineBytes = static_cast<long>(sizeof kFullLine) - 2 + kNewlineBytes;

long StdoutPosition()
{
    // Flushing sends pending text to the file before the position is read. On a stream that cannot
    // seek, ftell gives -1 both times, so the difference would hide a refusal's output.
    std::fflush(stdout);
    return std::ftell(stdout);
}

}  // namespace

std::string FullListLine()
{
    return kFullLine;
}

std::string ApplyStep(List* list, ListModel* model, ListStep step, ModelCoverage* coverage)
{
    // A reference no list holds, to tell "left unchanged" from a delivery.
    static P unchanged_marker{};
    P* const unchanged = &unchanged_marker;

    // This must be read before StepModel moves the cursor: removing slot 0 leaves -1, which would
    // look like a removal on no element.
    const bool cursor_on_element =
        model->cursor >= 0 && model->cursor < static_cast<int>(model->items.size());
    const ModelResult want = StepModel(model, step, unchanged);
    const long before = StdoutPosition();
    const ModelResult got = ApplyToList(list, step, unchanged);
    const long written = StdoutPosition() - before;

    if (step.op == ListOp::Append && want.refused) {
        coverage->refused_appends++;
    }
    if (step.op == ListOp::Remove) {
        (cursor_on_element ? coverage->removals : coverage->removals_on_no_element)++;
    }

    std::ostringstream diff;
    if (got.result != want.result) {
        diff << "result " << got.result << ", model " << want.result << "; ";
    }
    if (got.delivered != want.delivered) {
        diff << "delivered a different reference; ";
    }
    // With a one-byte newline the refusal line is 16 - 2 + 1 = 15 bytes; any other step must write
    // nothing.
    if (written != (want.refused ? kFullLineBytes : 0)) {
        diff << "wrote " << written << " bytes, model " << (want.refused ? "one line" : "none")
             << "; ";
    }
    // Slots are compared only when the counts match, so the comparison stays within the live ones.
    if (list->count != static_cast<int32_t>(model->items.size())) {
        diff << "count " << list->count << ", model " << model->items.size() << "; ";
    } else if (!std::equal(model->items.begin(), model->items.end(), list->items)) {
        diff << "live slots differ; ";
    }
    if (list->cursor != model->cursor) {
        diff << "cursor " << list->cursor << ", model " << model->cursor << "; ";
    }
    return diff.str();
}
