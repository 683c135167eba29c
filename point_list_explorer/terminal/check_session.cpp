#include "check_session.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "compare_session.h"
#include "exercise_folder.h"
#include "message.h"
#include "program_run.h"
#include "text.h"
#include "trace_input.h"
#include "user_language.h"

namespace {

constexpr const char* kProgram = "point_list_explorer";
constexpr const char* kSecondsVariable = "POINT_LIST_CHECK_SECONDS";

// How a program's run on an input went.
enum class Outcome : uint8_t {
    Same,
    Departs,
    NoCalls,
    Cut,
    BadTrace,
    TimedOut,
    Signalled,
    CannotRun
};

// What each outcome is called: the table's result, and the words of a line,
// whose %1$s is what the outcome says more.
struct OutcomeWords {
    const char* result;
    const char* line;
};

constexpr OutcomeWords kOutcomeWords[] = {
    {"same", nullptr},  // the comparison's own words
    {"departs", nullptr},
    {"no calls", N_("made no traced call of the list library")},
    {"cut at the trace limit", N_("its trace was cut at the limit of %1$s calls")},
    {"bad trace", N_("its trace cannot be read")},
    {"timed out", N_("killed at the time limit of %1$s s")},
    {"signal", N_("killed by %1$s")},
    {"cannot run", nullptr},  // said on stderr
};

// An input of the exercise, with the trace limit of a run on it.
struct CheckedInput {
    ExerciseInput input;
    int64_t trace_limit = 0;
};

struct InputResult {
    Outcome outcome = Outcome::CannotRun;
    ComparisonVerdict verdict;  // Same and Departs
    int32_t exit_status = 0;    // of a run that exited
    std::string more;           // what the outcome says more: a limit, a signal
};

struct Check {
    const CheckOptions* options = nullptr;
    std::vector<CheckedInput> inputs;
    int64_t seconds = kCheckSeconds;
};

// The time limit that POINT_LIST_CHECK_SECONDS sets, or kCheckSeconds;
// false, having said why, for a value that is not one.
bool ReadTimeLimit(int64_t* seconds)
{
    const char* const value = std::getenv(kSecondsVariable);
    Phrase error;
    if (value == nullptr ||
        ParseDecimal(kSecondsVariable, value, 1, kMostCheckSeconds, seconds, &error)) {
        return true;
    }
    std::fprintf(stderr, "%s: %s\n", kProgram, Spoken(error).c_str());
    return false;
}

// The exercise's inputs, each trace read whole to check it and to set the
// trace limit of a run on it; false, having said why, for a bad folder.
bool ReadInputs(Check* check)
{
    std::vector<ExerciseInput> inputs;
    if (!ReadExerciseInputs(check->options->exercise, &inputs)) {
        return false;
    }
    for (ExerciseInput& input : inputs) {
        int32_t calls = 0;
        if (!ReadTraceCalls(input.trace.c_str(), check->options->port, &calls)) {
            return false;
        }
        const int64_t limit = std::max(kLeastTraceLimit, kTraceLimitTimes * calls);
        check->inputs.push_back({std::move(input), limit});
    }
    return true;
}

// Runs the program on the input and judges its run, which run keeps.
InputResult CheckInput(const Check& check, const std::string& program, const CheckedInput& input,
                       ProgramRun* run)
{
    InputResult result;
    const RunLimits limits{check.seconds * 1000, input.trace_limit};
    if (!RunTracedProgram({{program}, &input.input.bytes, limits}, run)) {
        std::fprintf(stderr, "%s: %s\n", kProgram, run->error.c_str());
        return result;
    }
    if (run->end == RunEnd::TimedOut) {
        result.outcome = Outcome::TimedOut;
        result.more = std::to_string(check.seconds);
        return result;
    }
    if (run->end == RunEnd::Signalled) {
        result.outcome = Outcome::Signalled;
        result.more = SignalName(run->status);
        result.more = result.more.empty() ? "signal " + std::to_string(run->status) : result.more;
        return result;
    }
    result.exit_status = run->status;
    if (FileSize(run->trace.c_str()) == 0) {
        result.outcome = Outcome::NoCalls;
        return result;
    }
    const CompareOptions compared{input.input.trace.c_str(), run->trace.c_str(),  true, nullptr,
                                  check.options->output,     check.options->port, 0};
    if (!CompareQuietly(compared, &result.verdict)) {
        result.outcome = Outcome::BadTrace;
    } else if (result.verdict.yours_cut) {
        result.outcome = Outcome::Cut;
        result.more = std::to_string(input.trace_limit);
    } else {
        result.outcome = result.verdict.departs ? Outcome::Departs : Outcome::Same;
    }
    return result;
}

// A run that agrees and exited with status 0.
bool Agrees(const InputResult& result)
{
    return result.outcome == Outcome::Same && result.exit_status == 0;
}

const OutcomeWords& WordsOf(Outcome outcome)
{
    return kOutcomeWords[static_cast<size_t>(outcome)];
}

// The line of one program's input: "input N: same", or in the user's
// language when translated.
std::string InputLine(int32_t number, const InputResult& result, bool translated)
{
    const auto said = [translated](const char* message) {
        return translated ? Tr(message) : message;
    };
    const char* const words = WordsOf(result.outcome).line;
    std::string what = words == nullptr ? VerdictText(result.verdict, translated)
                                        : FormatMessage(said(words), {result.more});
    if (result.exit_status != 0) {
        what = FormatMessage(said(N_("%1$s; exited with status %2$s")),
                             {what, std::to_string(result.exit_status)});
    }
    return FormatMessage(said(N_("input %1$s: %2$s")), {std::to_string(number), what}) + "\n";
}

// The table's line of a program's input.
std::string TableLine(const std::string& program, int32_t number, const InputResult& result)
{
    std::string detail;
    if (result.outcome == Outcome::Departs) {
        detail = "change " + std::to_string(result.verdict.change);
        detail += result.verdict.site.empty() ? "" : " (" + result.verdict.site + ")";
    } else if (result.outcome == Outcome::Cut) {
        detail = result.more + " calls";
    } else if (result.outcome == Outcome::TimedOut) {
        detail = result.more + " s";
    } else {
        detail = result.more;
    }
    if (result.exit_status != 0) {
        detail += (detail.empty() ? "" : "; ") + std::string("exit status ") +
                  std::to_string(result.exit_status);
    }
    return Printable(program) + "\t" + std::to_string(number) + "\t" +
           WordsOf(result.outcome).result + "\t" + detail + "\n";
}

void WriteLine(const Check& check, const std::string& line)
{
    WriteText(check.options->output, line);
    FlushOutput(check.options->output);
}

// The status of a program's results: 0 when all agree, 1 when one does
// not, 2 when the program could not be run.
int StatusOf(const std::vector<InputResult>& results)
{
    int status = 0;
    for (const InputResult& result : results) {
        status = std::max(status, result.outcome == Outcome::CannotRun ? 2
                                  : Agrees(result)                     ? 0
                                                                       : 1);
    }
    return status;
}

// One program: its inputs' lines, then its first departure in full.
int CheckOneProgram(const Check& check)
{
    const CheckOptions& options = *check.options;
    const std::string& program = options.programs[0];
    std::vector<InputResult> results;
    ProgramRun departed;  // the run of the first input that departs, kept to be shown
    const CheckedInput* departed_input = nullptr;
    for (const CheckedInput& input : check.inputs) {
        ProgramRun run;
        results.push_back(CheckInput(check, program, input, &run));
        if (results.back().outcome == Outcome::CannotRun) {
            break;
        }
        WriteLine(check, InputLine(input.input.number, results.back(), !options.quiet));
        if (results.back().outcome == Outcome::Departs && departed_input == nullptr) {
            departed = run;
            departed_input = &input;
        } else {
            ReleaseProgramRun(&run);
        }
    }
    if (departed_input != nullptr && !options.quiet) {
        WriteText(options.output,
                  "\n" +
                      FormatMessage(Tr("On input %1$s:"),
                                    {std::to_string(departed_input->input.number)}) +
                      "\n");
        RunComparison({departed_input->input.trace.c_str(), departed.trace.c_str(), false,
                       options.keys, options.output, options.port, options.columns});
    }
    ReleaseProgramRun(&departed);
    return StatusOf(results);
}

// Several programs: the table, a line for each program and input; a
// program that cannot be run is run no more, and its inputs' lines say so.
int CheckPrograms(const Check& check)
{
    WriteLine(check, "program\tinput\tresult\tdetail\n");
    std::vector<InputResult> results;
    for (const std::string& program : check.options->programs) {
        bool runnable = true;
        for (const CheckedInput& input : check.inputs) {
            ProgramRun run;
            results.push_back(runnable ? CheckInput(check, program, input, &run) : InputResult{});
            ReleaseProgramRun(&run);
            runnable = results.back().outcome != Outcome::CannotRun;
            WriteLine(check, TableLine(program, input.input.number, results.back()));
        }
    }
    return StatusOf(results);
}

}  // namespace

int RunCheck(const CheckOptions& options)
{
    Check check;
    check.options = &options;
    if (!ReadTimeLimit(&check.seconds) || !ReadInputs(&check)) {
        return 2;
    }
    return options.programs.size() == 1 ? CheckOneProgram(check) : CheckPrograms(check);
}
