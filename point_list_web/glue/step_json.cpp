#include "step_json.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "prediction.h"
#include "text.h"

namespace {

// The text's bytes as a JSON string, one character for each byte: quotes
// and backslashes escaped, and every other byte outside printable ASCII as
// the character of its value, \u00XX, which the page turns back into bytes
// to decode as UTF-8: a traced program's names need not be.
std::string JsonString(const std::string& text)
{
    std::string json = "\"";
    for (const char byte : text) {
        if (byte == '"' || byte == '\\') {
            json += '\\';
            json += byte;
        } else if (const auto value = static_cast<unsigned char>(byte); !IsPrintableAscii(value)) {
            json += "\\u00" + HexDigits(value);
        } else {
            json += byte;
        }
    }
    return json + "\"";
}

// The items, comma-separated, between open and close.
std::string Joined(const std::vector<std::string>& items, const char* open, const char* close)
{
    std::string joined = open;
    for (size_t i = 0; i < items.size(); i++) {
        joined += (i == 0 ? "" : ",") + items[i];
    }
    return joined + close;
}

std::string Number(int32_t value)
{
    return std::to_string(value);
}

// Where the step's call was made: {"file": ..., "line": N, "function": ...,
// "text": ...}, line 0 when not known; the file as the trace names it, by
// which the page finds it.
std::string SiteJson(const CallSite& site)
{
    return Joined({"\"file\":" + JsonString(site.file), "\"line\":" + Number(site.line),
                   "\"function\":" + ShownJson(site.function), "\"text\":" + ShownJson(site.text)},
                  "{", "}");
}

// A slot's point: [x, y], null for a null reference, and "unreadable" for a
// reference whose point the traced program's tracer could not read.
std::string SlotJson(const ListState& state, int32_t slot)
{
    if (state.null_at[slot]) {
        return "null";
    }
    if (state.unreadable_at[slot]) {
        return "\"unreadable\"";
    }
    const P& point = state.points[slot];
    return Joined({Number(point.x), Number(point.y)}, "[", "]");
}

// The list's points, slot by slot; none for a list that is not valid.
std::string PointsJson(const ListState& state)
{
    std::vector<std::string> points;
    for (int32_t slot = 0; !state.invalid && slot < state.count; slot++) {
        points.push_back(SlotJson(state, slot));
    }
    return Joined(points, "[", "]");
}

// The question asked before the step, if it has one, as a member: "question":
// {"kind": ..., "place": ..., "text": ..., "choices": [...], "answer": I, "right": ...,
// "wrong": ..., "reason": ..., "before": {"count": N, "cursor": C, "points":
// [...]}}, before the list as the call found it.
void AddQuestionJson(const Step& step, int32_t number, const Language& language,
                     std::vector<std::string>* fields)
{
    Question question;
    if (!StepQuestion(step, &question)) {
        return;
    }
    const auto said = [&language](const Phrase& phrase) {
        return JsonString(Say(phrase, language));
    };
    std::vector<std::string> choices(question.choices.size());
    std::transform(question.choices.begin(), question.choices.end(), choices.begin(), said);
    fields->push_back(
        "\"question\":" +
        Joined({"\"kind\":" + JsonString(std::string(KindName(question.kind))),
                "\"place\":" + ShownJson(Say(QuestionPlace(step, number), language)),
                "\"text\":" + said(question.text), "\"choices\":" + Joined(choices, "[", "]"),
                "\"answer\":" + Number(question.answer),
                "\"right\":" + JsonString(Translated(language, kRightVerdict)),
                "\"wrong\":" + said(WrongVerdict(question)), "\"reason\":" + said(question.reason),
                "\"before\":" + Joined({"\"count\":" + Number(step.before.count),
                                        "\"cursor\":" + Number(step.before.cursor),
                                        "\"points\":" + PointsJson(step.before)},
                                       "{", "}")},
               "{", "}"));
}

// The calls a long step left out, if it left out any, as a member:
// "leftOut": {"at": I, "text": "... 289 more calls ..."}, the line that
// stands for them in the language, to go before calls[I].
void AddLeftOutJson(const Step& step, const Language& language, std::vector<std::string>* fields)
{
    if (step.calls_left_out == 0) {
        return;
    }
    fields->push_back(
        "\"leftOut\":" +
        Joined({"\"at\":" + Number(step.calls_left_out_at),
                "\"text\":" + JsonString(Say(LeftOutCallsText(step.calls_left_out), language))},
               "{", "}"));
}

}  // namespace

std::string ShownJson(const std::string& text)
{
    std::string shown;
    AppendPrintable(&shown, text, true);
    return JsonString(shown);
}

std::string StepJson(const Step& step, int32_t number, const Language& language)
{
    std::vector<std::string> calls(step.calls.size());
    std::transform(step.calls.begin(), step.calls.end(), calls.begin(), ShownJson);
    std::vector<std::string> notes(step.notes.size());
    std::transform(step.notes.begin(), step.notes.end(), notes.begin(),
                   [&language](const Phrase& note) { return ShownJson(Say(note, language)); });
    std::vector<std::string> fields = {
        "\"calls\":" + Joined(calls, "[", "]"),
        "\"sentence\":" + ShownJson(Say(step.sentence, language)),
        "\"count\":" + Number(step.after.count),
        "\"cursor\":" + Number(step.after.cursor),
        std::string("\"valid\":") + (step.after.invalid ? "false" : "true"),
        "\"points\":" + PointsJson(step.after),
        "\"appendedFrom\":" + Number(step.marks.appended_from),
        "\"movedFrom\":" + Number(step.marks.moved_from),
        "\"cursorBefore\":" + Number(step.marks.cursor_before),
        "\"site\":" + SiteJson(step.site),
        "\"number\":" + Number(step.number),
        "\"thread\":" + Number(step.thread),
        "\"list\":" + Number(step.list),
        "\"listName\":" + ShownJson(step.list_name),
        "\"pointsText\":" + ShownJson(step.points),
        "\"notes\":" + Joined(notes, "[", "]"),
    };
    AddLeftOutJson(step, language, &fields);
    AddQuestionJson(step, number, language, &fields);
    return Joined(fields, "{", "}");
}
