#include "step_view.h"

#include <cstdio>

#include "display_width.h"
#include "message.h"
#include "picture.h"
#include "text.h"
#include "translation.h"

namespace {

// The line of source without the blanks around it.
std::string_view Trimmed(std::string_view text)
{
    const size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        return {};
    }
    return text.substr(start, text.find_last_not_of(" \t\r") + 1 - start);
}

// A line of source, or what stands in for it, under the step's header.
constexpr std::string_view kIndent = "    ";

// The lines, each ending in a newline, indented.
std::string Indented(const std::string& lines)
{
    std::string indented;
    for (size_t start = 0; start < lines.size();) {
        const size_t end = lines.find('\n', start);
        indented += std::string(kIndent) + lines.substr(start, end + 1 - start);
        start = end + 1;
    }
    return indented;
}

// A replay's step of no call: the trace's cut record.
bool IsCallless(const Step& step)
{
    return step.number > 0 && step.site.line == 0;
}

// Adds the list the step acted on, as the call named it, with its number
// when a replay has met several: ", on to (list 2)", ", on *list"; ", list 2"
// when the trace gave no name.
void AppendListText(std::string* out, const Step& step)
{
    const std::string number = std::to_string(step.list);
    if (!step.list_name.empty()) {
        const std::string name = Printable(step.list_name);
        out->append(step.list > 0 ? FormatMessage(Tr(", on %1$s (list %2$s)"), {name, number})
                                  : FormatMessage(Tr(", on %1$s"), {name}));
    } else if (step.list > 0) {
        out->append(FormatMessage(Tr(", list %1$s"), {number}));
    }
}

// Adds "step 3: examples/list.c:13, in main, on to (list 2)", "step 4,
// thread 2: ..." when the trace names the threads of its records,
// "demo_run.cpp:84" or, for a replay's step of no call, "step 7", then the
// line of source, if at hand, or the hint given for it.
void AppendSiteText(std::string* out, const Step& step, std::string_view hint)
{
    const CallSite& site = step.site;
    std::string& text = *out;
    const std::string number = std::to_string(step.number);
    if (site.line == 0) {
        if (IsCallless(step)) {
            text.append(FormatMessage(Tr("step %1$s"), {number})).append("\n");
        }
        return;
    }
    std::string place = Printable(site.file) + ":" + std::to_string(site.line);
    if (!site.function.empty()) {
        place = FormatMessage(Tr("%1$s, in %2$s"), {place, Printable(site.function)});
    }
    if (step.number == 0) {
        text.append(place);
    } else if (step.thread == 0) {
        text.append(FormatMessage(Tr("step %1$s: %2$s"), {number, place}));
    } else {
        text.append(FormatMessage(Tr("step %1$s, thread %2$s: %3$s"),
                                  {number, std::to_string(step.thread), place}));
    }
    AppendListText(&text, step);
    text.append("\n");
    const std::string_view source = Trimmed(site.text);
    if (!source.empty()) {
        text.append(kIndent);
        AppendPrintable(&text, source, false);
        text.append("\n");
    } else if (!hint.empty()) {
        text.append(Indented(
            WrappedToColumns("(" + Printable(hint) + ")", kSentenceWidth - kIndent.size())));
    }
}

// What a learner must hear first, added to out.
void AppendNotes(std::string* out, const Step& step)
{
    const bool replayed = step.number > 0;
    for (const std::string& note : step.notes) {
        AppendWrappedToColumns(out,
                               FormatMessage(Tr("Note: %1$s"), {replayed ? Printable(note) : note}),
                               kSentenceWidth);
    }
}

// The calls from first up to end with their results, added to out: a
// replay's hold its program's words, shown as they are but for their
// control bytes.
void AppendCalls(std::string* out, const Step& step, size_t first, size_t end)
{
    for (size_t index = first; index < end; index++) {
        out->append("  ");
        if (step.number > 0) {
            AppendPrintable(out, step.calls[index], false);
        } else {
            out->append(step.calls[index]);
        }
        out->append("\n");
    }
}

// Shows the calls, made in text: the explorer's own, which hold the demo's
// code page 949, converted, a replay's as they are; and among them, as it
// is, the explorer's line for the calls left out.
void ShowCalls(KoreanOutput* output, const Step& step, std::string* text)
{
    const bool converted = step.number == 0;
    const size_t left_out_at =
        step.calls_left_out > 0 ? static_cast<size_t>(step.calls_left_out_at) : step.calls.size();
    text->clear();
    AppendCalls(text, step, 0, left_out_at);
    ShowTaken(output, *text, converted);
    if (step.calls_left_out == 0) {
        return;
    }
    text->assign("  ").append(LeftOutCallsText(step.calls_left_out)).append("\n");
    ShowTaken(output, *text, false);
    text->clear();
    AppendCalls(text, step, left_out_at, step.calls.size());
    ShowTaken(output, *text, converted);
}

// What the step says after its calls, added to out: the picture, or a point
// operation's points, and the sentence.
void AppendOutcome(std::string* out, const Step& step, bool colour, PictureCells* kept)
{
    const bool replayed = step.number > 0;
    if (!step.points.empty()) {
        if (replayed) {
            AppendPrintable(out, step.points, false);
        } else {
            out->append(step.points);
        }
        out->append("\n");
    } else if (!IsCallless(step)) {
        AppendPicture(out, step, colour, kept);
    }
    if (replayed) {
        AppendWrappedToColumns(out, Printable(step.sentence), kSentenceWidth);
    } else {
        AppendWrappedToColumns(out, step.sentence, kSentenceWidth);
    }
    out->append("\n");
}

}  // namespace

void WriteStep(StepView* view, const Step& step, std::string_view hint)
{
    KoreanOutput* const output = view->output;
    const std::string written = TakeWritten(output);
    std::string& text = view->text;
    text.clear();
    AppendSiteText(&text, step, hint);
    ShowTaken(output, text, false);
    if (!written.empty()) {
        ShowTaken(output, written, true);
    }
    // The explorer's sentences are UTF-8, as are a replay's texts, which
    // hold its program's words in the encoding of its source; the explorer's
    // own calls hold the demo's code page 949, converted. Made in the view's
    // own room, which a long replay then needs to make once.
    text.clear();
    AppendNotes(&text, step);
    ShowTaken(output, text, false);
    ShowCalls(output, step, &text);
    text.clear();
    AppendOutcome(&text, step, view->colour, &view->picture);
    ShowTaken(output, text, false);
    if (output->terminal) {
        FlushKoreanOutput(output);
    }
}
