#include "step_view.h"

#include <cstdio>

#include "picture.h"
#include "text.h"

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

// "step 3: examples/list.c:13, in main, list 2", or "demo_run.cpp:84",
// then the line of source, if at hand.
std::string SiteText(const Step& step)
{
    const CallSite& site = step.site;
    if (site.line == 0) {
        return "";
    }
    std::string text = step.number > 0 ? "step " + std::to_string(step.number) + ": " : "";
    text += Printable(site.file) + ":" + std::to_string(site.line);
    if (!site.function.empty()) {
        text += ", in " + Printable(site.function);
    }
    if (step.list > 0) {
        text += ", list " + std::to_string(step.list);
    }
    text += "\n";
    const std::string_view source = Trimmed(site.text);
    if (!source.empty()) {
        text += "    " + Printable(source) + "\n";
    }
    return text;
}

// What the step says below where it ran.
std::string StepText(const Step& step, bool colour)
{
    std::string shown;
    for (const std::string& note : step.notes) {
        shown += Wrapped("Note: " + note, kSentenceWidth);
    }
    for (const std::string& call : step.calls) {
        shown += "  " + call + "\n";
    }
    shown += step.points.empty() ? Picture(step, colour) : step.points + "\n";
    return shown + Wrapped(step.sentence, kSentenceWidth);
}

}  // namespace

void WriteStep(KoreanOutput* output, const Step& step, bool colour)
{
    ShowAsItIs(output, SiteText(step));
    ShowConverted(output, StepText(step, colour) + "\n");
    FlushKoreanOutput(output);
}
