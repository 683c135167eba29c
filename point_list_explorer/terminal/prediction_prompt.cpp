#include "prediction_prompt.h"

#include "display_width.h"
#include "message.h"
#include "picture.h"
#include "step_view.h"
#include "text.h"
#include "user_language.h"

namespace {

// The list as a step that changed nothing draws it.
std::string UnmarkedPicture(const ListState& state, bool colour)
{
    Step unmarked;
    unmarked.after = state;
    unmarked.marks = {-1, -1, state.cursor};
    return Picture(unmarked, colour);
}

// Which list the step acted on and how it stood, as the terminal showed it.
std::string ShownList(const Step& step, const ListState& state)
{
    return std::to_string(step.list) + " " + step.list_name + "\n" + UnmarkedPicture(state, false);
}

// What the question before step number is about, the step, its list and
// where its call was made, with that line of source.
std::string PlaceText(const Step& step, int32_t number)
{
    std::string text = Printable(Spoken(QuestionPlace(step, number))) + "\n";
    AppendSourceLine(&text, step.site.text);
    return text;
}

std::string QuestionText(const Question& question)
{
    std::string text = Spoken(question.text) + "\n";
    for (size_t index = 0; index < question.choices.size(); index++) {
        text += "  " + std::to_string(index + 1) + ") " + Spoken(question.choices[index]) + "\n";
    }
    return text;
}

// Writes the text at once, between the library's call and the step it makes.
void ShowNow(OutputWriter* output, const std::string& text)
{
    WriteText(output, text);
    FlushOutput(output);
}

// The index of the choice a line names, or -1 when it names none.
int32_t ChosenIndex(std::string line, size_t choices)
{
    const size_t start = line.find_first_not_of(" \t");
    const size_t end = line.find_last_not_of(" \t\r");
    line = start == std::string::npos ? "" : line.substr(start, end + 1 - start);
    constexpr size_t kMostDigits = 2;
    if (line.empty() || line.size() > kMostDigits || line[0] < '1' || line[0] > '9' ||
        (line.size() == 2 && (line[1] < '0' || line[1] > '9'))) {
        return -1;
    }
    const auto chosen = static_cast<size_t>(std::stoi(line));
    return chosen <= choices ? static_cast<int32_t>(chosen) - 1 : -1;
}

// Whether the line is q, which leaves the questions as it leaves a wait.
bool IsQuit(const std::string& line)
{
    const size_t start = line.find_first_not_of(" \t");
    return start != std::string::npos && line.compare(start, 1, "q") == 0 &&
           line.find_first_not_of(" \t\r", start + 1) == std::string::npos;
}

// Reads lines until one names a choice; -1 when the input ends first, or
// at q.
int32_t ReadAnswer(PredictionPrompt* prompt, const Question& question)
{
    const std::string count = std::to_string(question.choices.size());
    const std::string asked = FormatMessage(Tr("(1 to %1$s) "), {count});
    std::string line;
    while (ReadLine(prompt->answers, asked.c_str(), &line)) {
        prompt->lines_read++;
        if (IsQuit(line)) {
            return -1;
        }
        const int32_t chosen = ChosenIndex(line, question.choices.size());
        if (chosen >= 0) {
            return chosen;
        }
        ShowNow(prompt->output,
                FormatMessage(Tr("(answer with a number from 1 to %1$s)"), {count}) + "\n" +
                    QuestionText(question));
    }
    return -1;
}

}  // namespace

bool AskBeforeStep(PredictionPrompt* prompt, const Step& step)
{
    prompt->steps++;
    Question question;
    const int32_t number = step.number > 0 ? step.number : prompt->steps;
    const bool asks =
        !prompt->ended && !prompt->paused && QuestionToAsk(prompt->round, step, number, &question);
    if (asks) {
        const bool list_shown = ShownList(step, step.before) == prompt->last_shown;
        const std::string list = list_shown ? "" : UnmarkedPicture(step.before, prompt->colour);
        ShowNow(prompt->output, PlaceText(step, number) + list + QuestionText(question));
        const int32_t chosen = ReadAnswer(prompt, question);
        if (chosen < 0) {
            prompt->ended = true;
            return false;
        }
        const Phrase verdict = Answer(&prompt->round, question, number, chosen);
        // A blank line keeps the verdict apart from the step shown after it.
        ShowNow(prompt->output, Spoken(verdict) + "\n" +
                                    WrappedToColumns(Spoken(question.reason), kSentenceWidth) +
                                    "\n");
    }
    prompt->last_shown = ShownList(step, step.after);
    return true;
}

void WriteScore(PredictionPrompt* prompt)
{
    const std::string missed = Spoken(MissedLine(prompt->round.score));
    ShowNow(prompt->output, Spoken(ScoreLine(prompt->round.score)) + "\n" +
                                (missed.empty() ? "" : WrappedToColumns(missed, kSentenceWidth)));
}
