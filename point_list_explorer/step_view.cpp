#include "step_view.h"

#include <cstdio>

#include "display_width.h"
#include "message.h"
#include "picture.h"
#include "text.h"
#include "translation.h"

namespace {

// The text with its control bytes shown as escapes, a tab as a space, so
// that a name or a line of source from a trace cannot steer the terminal.
std::string Printable(std::string_view text)
{
    constexpr unsigned char kDelete = 0x7F;
    std::string shown;
    for (const char byte : text) {
        const auto value = static_cast<unsigned char>(byte);
        if (byte == '\t') {
            shown += ' ';
        } else if (value < ' ' || value == kDelete) {
            shown += "\\x" + HexDigits(value);
        } else {
            shown += byte;
        }
    }
    return shown;
}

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

// The list the step acted on, as the call named it, with its number when a
// replay has met several: ", on to (list 2)", ", on *list"; ", list 2" when
// the trace gave no name.
std::string ListText(const Step& step)
{
    const std::string number = std::to_string(step.list);
    if (!step.list_name.empty()) {
        const std::string name = Printable(step.list_name);
        return step.list > 0 ? FormatMessage(Tr(", on %1$s (list %2$s)"), {name, number})
                             : FormatMessage(Tr(", on %1$s"), {name});
    }
    return step.list > 0 ? FormatMessage(Tr(", list %1$s"), {number}) : "";
}

// "step 3: examples/list.c:13, in main, on to (list 2)", "demo_run.cpp:84"
// or, for a replay's step of no call, "step 7", then the line of source, if
// at hand, or the hint given for it.
std::string SiteText(const Step& step, std::string_view hint)
{
    const CallSite& site = step.site;
    if (site.line == 0) {
        return IsCallless(step)
                   ? FormatMessage(Tr("step %1$s"), {std::to_string(step.number)}) + "\n"
                   : "";
    }
    std::string text = Printable(site.file) + ":" + std::to_string(site.line);
    if (!site.function.empty()) {
        text = FormatMessage(Tr("%1$s, in %2$s"), {text, Printable(site.function)});
    }
    if (step.number > 0) {
        text = FormatMessage(Tr("step %1$s: %2$s"), {std::to_string(step.number), text});
    }
    text += ListText(step) + "\n";
    const std::string_view source = Trimmed(site.text);
    if (!source.empty()) {
        text += std::string(kIndent) + Printable(source) + "\n";
    } else if (!hint.empty()) {
        text += Indented(
            WrappedToColumns("(" + Printable(hint) + ")", kSentenceWidth - kIndent.size()));
    }
    return text;
}

// What the step says after its calls: the picture, or a point operation's
// points, and the sentence.
std::string Outcome(const Step& step, bool colour, const std::string& points,
                    const std::string& sentence)
{
    std::string shown;
    if (!points.empty()) {
        shown += points + "\n";
    } else if (!IsCallless(step)) {
        shown += Picture(step, colour);
    }
    return shown + WrappedToColumns(sentence, kSentenceWidth);
}

}  // namespace

void WriteStep(KoreanOutput* output, const Step& step, bool colour, std::string_view hint)
{
    const std::string written = TakeWritten(output);
    ShowAsItIs(output, SiteText(step, hint));
    ShowConverted(output, written);
    // The explorer's sentences are UTF-8, as are a replay's texts, which hold
    // its program's words, shown but for their control bytes; the
    // explorer's own calls hold the demo's code page 949, as the library's
    // lines do.
    const bool replayed = step.number > 0;
    const auto shown_as = [replayed](const std::string& text) {
        return replayed ? Printable(text) : text;
    };
    std::string notes;
    for (const std::string& note : step.notes) {
        notes +=
            WrappedToColumns(FormatMessage(Tr("Note: %1$s"), {shown_as(note)}), kSentenceWidth);
    }
    ShowAsItIs(output, notes);
    std::string calls;
    for (const std::string& call : step.calls) {
        calls += "  " + shown_as(call) + "\n";
    }
    if (replayed) {
        ShowAsItIs(output, calls);
    } else {
        ShowConverted(output, calls);
    }
    ShowAsItIs(output,
               Outcome(step, colour, shown_as(step.points), shown_as(step.sentence)) + "\n");
    FlushKoreanOutput(output);
}
