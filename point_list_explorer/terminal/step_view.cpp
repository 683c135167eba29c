#include "step_view.h"

#include <cstdio>

#include "display_width.h"
#include "message.h"
#include "picture.h"
#include "text.h"
#include "user_language.h"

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

// What a learner must hear first, added to out.
void AppendNotes(std::string* out, const Step& step)
{
    for (const Phrase& note : step.notes) {
        AppendWrappedToColumns(out, FormatMessage(Tr("Note: %1$s"), {Printable(Spoken(note))}),
                               kSentenceWidth);
    }
}

// The calls from first up to end with their results, added to out, shown
// as they are but for their control bytes.
void AppendCalls(std::string* out, const Step& step, size_t first, size_t end)
{
    for (size_t index = first; index < end; index++) {
        out->append("  ");
        AppendPrintable(out, step.calls[index], false);
        out->append("\n");
    }
}

// The sentence, added to out.
void AppendSentence(std::string* out, const Step& step)
{
    AppendWrappedToColumns(out, Printable(Spoken(step.sentence)), kSentenceWidth);
    out->append("\n");
}

}  // namespace

// Adds "step 3: examples/list.c:13, in main, on to (list 2)", "step 4,
// thread 2: ..." when the trace names the threads of its records,
// "demo_run.cpp:84" or, for a replay's step of no call, "step 7", then the
// line of source, if at hand, and the hint given with it.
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
    AppendSourceLine(&text, site.text);
    if (!hint.empty()) {
        text.append(Indented(
            WrappedToColumns("(" + Printable(hint) + ")", kSentenceWidth - kIndent.size())));
    }
}

// The calls, and among them the explorer's line for the calls left out,
// added to out.
void AppendAllCalls(std::string* out, const Step& step)
{
    const size_t left_out_at =
        step.calls_left_out > 0 ? static_cast<size_t>(step.calls_left_out_at) : step.calls.size();
    AppendCalls(out, step, 0, left_out_at);
    if (step.calls_left_out == 0) {
        return;
    }
    out->append("  ").append(Spoken(LeftOutCallsText(step.calls_left_out))).append("\n");
    AppendCalls(out, step, left_out_at, step.calls.size());
}

// The picture, or a point operation's points, added to out.
void AppendListOrPoints(std::string* out, const Step& step, bool colour, PictureCells* kept)
{
    if (!step.points.empty()) {
        AppendPrintable(out, step.points, false);
        out->append("\n");
    } else if (!IsCallless(step)) {
        AppendPicture(out, step, colour, kept);
    }
}

void AppendSourceLine(std::string* out, std::string_view source)
{
    const std::string_view trimmed = Trimmed(source);
    if (trimmed.empty()) {
        return;
    }
    out->append(kIndent);
    AppendPrintable(out, trimmed, false);
    out->append("\n");
}

void WriteStep(StepView* view, const Step& step, std::string_view hint)
{
    OutputWriter* const output = view->output;
    std::string& text = view->text;
    text.clear();
    AppendSiteText(&text, step, hint);
    WriteText(output, text);
    if (!step.output.empty()) {
        WriteLibraryBytes(output, step.output);
    }
    // Made in the view's own room, which a long replay then needs to make
    // once.
    text.clear();
    AppendNotes(&text, step);
    AppendAllCalls(&text, step);
    AppendListOrPoints(&text, step, view->colour, &view->picture);
    AppendSentence(&text, step);
    WriteText(output, text);
    if (output->terminal) {
        FlushOutput(output);
    }
}
