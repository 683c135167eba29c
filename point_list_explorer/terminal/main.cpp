// point_list_explorer: applies list commands one line at a time and shows
// what each did, as the calls it made, a picture of the list and a sentence;
// with --quiet, only the results, as the library and the demo write them.
// With --replay it shows the calls a traced program made, the same way;
// with --run it runs a traced program first, and shows its output too;
// with --compare, where a learner's run departs from an exercise's; with
// --check, where programs run on an exercise's inputs depart from it.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "check_session.h"
#include "command.h"
#include "compare_session.h"
#include "explorer.h"
#include "line_reader.h"
#include "message.h"
#include "output_writer.h"
#include "prediction_prompt.h"
#include "program_run.h"
#include "replay_session.h"
#include "step.h"
#include "step_view.h"
#include "terminal.h"
#include "terminal_port.h"
#include "text.h"
#include "user_language.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include "catalogue.h"
#endif

namespace {

constexpr const char* kProgram = "point_list_explorer";
constexpr const char* kPrompt = "list> ";
constexpr const char* kGreeting = N_("Type help for the commands, quit to leave.\n");

struct Options {
    bool quiet = false;
    bool help = false;
    bool version = false;
    bool predict = false;
    const char* file = nullptr;      // null: standard input
    const char* trace = nullptr;     // --replay's trace, or --compare's learner's, if any
    const char* expected = nullptr;  // --compare's exercise trace, if any
    bool replay = false;             // --replay was given
    std::vector<std::string> run;    // --run's program and its arguments, if any
    const char* exercise = nullptr;  // --check's exercise folder, if any
    std::vector<std::string> check;  // --check's programs
    std::string error;               // a usage error, if any
};

struct CommandSession {
    bool quiet = false;
    bool interactive = false;
    bool touring = false;  // the line being applied is a demo command
    LineReader reader{};
    OutputWriter* output = nullptr;
    StepView view{};                          // shows the steps through output
    PredictionPrompt* predictions = nullptr;  // null: no questions
    bool answers_in_input = false;            // the answers are lines of the commands' input
};

constexpr const char* kUsageLine =
    N_("usage: point_list_explorer [--quiet | --predict] [FILE | --replay TRACE]\n"
       "       point_list_explorer [--predict] --run PROGRAM [ARGS...]\n"
       "       point_list_explorer [--quiet] --compare EXPECTED_TRACE TRACE\n"
       "       point_list_explorer [--quiet] --check EXERCISE PROGRAM...\n");

constexpr const char* kAbout =
    N_("\n"
       "Applies list commands, one per line, from FILE or from standard input, to a\n"
       "cursor list of point references, and shows after each the library calls it\n"
       "made, a picture of the list and what happened. On a terminal it prompts,\n"
       "with line editing and history.\n"
       "\n"
       "  --quiet          write only the results, as the library and the demo write\n"
       "                   them\n"
       "  --replay TRACE   show each call that a traced program made, from its trace,\n"
       "                   with the line of source that made it; on a terminal, wait\n"
       "                   after each: Enter for the next, b for the one before, a\n"
       "                   number to go to that step, q for the rest. With --quiet,\n"
       "                   write what the library wrote in the traced run\n"
       "  --run PROGRAM [ARGS...]\n"
       "                   run PROGRAM, built against the tracer, with ARGS and this\n"
       "                   standard input, keeping its trace and its standard output\n"
       "                   aside, then replay it as --replay does, each line it wrote\n"
       "                   after the step it followed, and last how it ended\n"
       "  --compare EXPECTED_TRACE TRACE\n"
       "                   compare the run of TRACE with that of EXPECTED_TRACE, an\n"
       "                   exercise's on the same input, by what each did to its\n"
       "                   lists and had the library write; show how many changes\n"
       "                   agree, then where the runs depart, side by side. On a\n"
       "                   terminal, wait: Enter for each run's next change, b for\n"
       "                   the changes before, q to end. With --quiet, write \"same\"\n"
       "                   or \"departs at change N (FILE:LINE)\"\n"
       "  --check EXERCISE PROGRAM...\n"
       "                   run each PROGRAM, built against the tracer, on each input\n"
       "                   N.input of the exercise's folder EXERCISE, and compare its\n"
       "                   run with N.trace as --compare does; write a line for each\n"
       "                   input, \"input N: same\", where it departs or how the\n"
       "                   program failed, then the first departure in full. A run is\n"
       "                   killed after 10 seconds (POINT_LIST_CHECK_SECONDS sets\n"
       "                   another limit) and its trace cut at ten times the\n"
       "                   exercise's calls, 1000 at least. With --quiet, the lines\n"
       "                   alone, in English. Of several programs, a table: a line of\n"
       "                   PROGRAM, N, the result and its detail, between tabs, for\n"
       "                   each program and input, after a header line\n"
       "  --predict        before each step of LFirst, LNext, LRemove or LInSert, ask\n"
       "                   what it will do, read the number of a choice, then show\n"
       "                   the step with the verdict; at the end, the score. Answers\n"
       "                   come one a line from standard input when it is not a\n"
       "                   terminal, after the command that raised them\n"
       "  --help           write this help and exit\n"
       "  --version        write the version and exit\n"
       "\n"
       "Commands:\n");

constexpr const char* kExitStatuses =
    N_("\n"
       "Exit status: 0 when every line was applied, 1 when a line was refused or\n"
       "the output could not be written, 2 for a bad option or an unreadable FILE.\n"
       "A replay: 0 for a whole trace, 1 after a bad record, 2 for a file that is\n"
       "not a trace or cannot be read; with --run, also 2 for a PROGRAM that cannot\n"
       "be run, whatever the status it exits with. A comparison: 0 when the runs\n"
       "agree, 1 when they depart, 2 for a trace that is bad or cannot be read, or\n"
       "output that could not be written. A check: 0 when every run agrees and\n"
       "exits with status 0, 1 when one departs or fails, 2 for an EXERCISE that is\n"
       "not an exercise's folder or a PROGRAM that cannot be run.\n");

// --run: everything after it is the program's, which ends the options.
void ParseRun(int argc, char** argv, int index, Options* options)
{
    options->run.assign(argv + index + 1, argv + argc);
    if (options->run.empty()) {
        options->error = Tr("--run needs a PROGRAM");
    }
}

// --check: its exercise, then everything after it is programs, which ends
// the options.
void ParseCheck(int argc, char** argv, int index, Options* options)
{
    if (index + 2 >= argc) {
        options->error = Tr("--check needs an EXERCISE and a PROGRAM");
        return;
    }
    options->exercise = argv[index + 1];
    options->check.assign(argv + index + 2, argv + argc);
    const auto option =
        std::find_if(options->check.begin(), options->check.end(), [](const std::string& program) {
            return program.size() > 1 && program[0] == '-';
        });
    if (option != options->check.end()) {
        options->error =
            FormatMessage(Tr("--check takes the options before it, not among its PROGRAMs: %1$s"),
                          {Printable(*option)});
    }
}

// Takes the traces that --replay or --compare, at argv[*position], names,
// moving position past them; says when they are missing.
void ParseTraces(int argc, char** argv, int* position, Options* options)
{
    const bool compare = std::string(argv[*position]) == "--compare";
    const int traces = compare ? 2 : 1;
    if (*position + traces >= argc) {
        options->error = compare ? Tr("--compare needs an EXPECTED_TRACE and a TRACE")
                                 : Tr("--replay needs a TRACE");
        *position = argc;
        return;
    }
    if (compare) {
        options->expected = argv[++*position];
    }
    options->trace = argv[++*position];
    options->replay = options->replay || !compare;
}

// What is wrong with --check and the options before it, or "".
std::string RefusedWithCheck(const Options& options)
{
    if (options.file != nullptr) {
        return Tr("--check takes no FILE of commands");
    }
    if (options.expected != nullptr) {
        return Tr("--check cannot be used with --compare");
    }
    if (options.trace != nullptr) {
        return Tr("--check cannot be used with --replay");
    }
    if (options.predict) {
        return Tr("--predict cannot be used with --check");
    }
    return "";
}

// What is wrong with the options taken together, or "".
std::string RefusedTogether(const Options& options)
{
    if (options.exercise != nullptr) {
        return RefusedWithCheck(options);
    }
    if (options.trace != nullptr && options.file != nullptr) {
        return options.expected != nullptr ? Tr("--compare takes no FILE of commands")
                                           : Tr("--replay takes no FILE of commands");
    }
    if (!options.run.empty() &&
        (options.trace != nullptr || options.file != nullptr || options.quiet)) {
        return Tr("--run takes no FILE, no --replay and no --quiet");
    }
    if (options.expected != nullptr && options.replay) {
        return Tr("--compare cannot be used with --replay");
    }
    if (options.expected != nullptr && options.predict) {
        return Tr("--predict cannot be used with --compare");
    }
    if (options.predict && options.quiet) {
        return Tr("--predict cannot be used with --quiet");
    }
    return "";
}

Options ParseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        if (arg == "--run" || arg == "--check") {
            (arg == "--run" ? ParseRun : ParseCheck)(argc, argv, i, &options);
            break;
        }
        if (arg == "--quiet") {
            options.quiet = true;
        } else if (arg == "--help") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--predict") {
            options.predict = true;
        } else if (arg == "--replay" || arg == "--compare") {
            ParseTraces(argc, argv, &i, &options);
        } else if (arg.size() > 1 && arg[0] == '-') {
            options.error = FormatMessage(Tr("unknown option %1$s"), {Printable(arg)});
        } else if (options.file != nullptr) {
            options.error = Tr("more than one FILE");
        } else {
            options.file = argv[i];
        }
    }
    if (options.error.empty()) {
        options.error = RefusedTogether(options);
    }
    return options;
}

// Reads the next line, after showing all there is to show before a prompt.
bool ReadNextLine(CommandSession* session, const char* prompt, std::string* line)
{
    if (session->interactive) {
        FlushOutput(session->output);
    }
    return ReadLine(&session->reader, prompt, line);
}

// Between the steps of a demo: Enter shows the next, q (or the end of
// input) the rest without waiting.
void WaitForEnter(CommandSession* session)
{
    std::string reply;
    if (!ReadNextLine(session, Tr("(Enter: next step, q: all the rest) "), &reply) ||
        reply == "q") {
        session->touring = false;
        if (session->predictions != nullptr) {
            session->predictions->paused = true;
        }
    }
}

void ShowStep(void* context, const Step* step)
{
    auto* session = static_cast<CommandSession*>(context);
    if (session->quiet) {
        WriteLibraryBytes(session->output, step->output);
        if (!step->result.empty()) {
            WriteText(session->output, step->result + "\n");
        }
        return;
    }
    if (session->predictions != nullptr && !AskBeforeStep(session->predictions, *step)) {
        session->touring = false;  // the rest of a demo, as q runs it
    }
    WriteStep(&session->view, *step, "");
    if (session->touring && session->interactive) {
        WaitForEnter(session);
    }
}

bool IsDemoLine(const std::string& line)
{
    const ParsedLine parsed = ParseLine(line);
    return parsed.kind == LineKind::Command && parsed.command.kind == CommandKind::Demo;
}

// Before a line: its steps may be asked about, whatever a demo's q paused.
// Returns the answers' lines read so far.
long ReadyToAsk(CommandSession* session)
{
    PredictionPrompt* const predictions = session->predictions;
    if (predictions == nullptr) {
        return 0;
    }
    predictions->paused = false;
    return predictions->lines_read;
}

// After a line: the answers' lines read during it count among the input's,
// when they come from it. Returns false when the input ended while a
// question waited, which ends the session.
bool AnswersGoOn(const CommandSession& session, long answers_before, long* number)
{
    const PredictionPrompt* const predictions = session.predictions;
    if (predictions == nullptr) {
        return true;
    }
    if (session.answers_in_input) {
        *number += predictions->lines_read - answers_before;
    }
    return !predictions->ended;
}

// Applies every line; returns whether one was refused.
bool RunSession(Explorer* explorer, CommandSession* session)
{
    bool refused = false;
    std::string line;
    for (long number = 1; ReadNextLine(session, kPrompt, &line); number++) {
        session->touring = IsDemoLine(line);
        const long answers_before = ReadyToAsk(session);
        const LineResult result = ExplorerRunLine(explorer, line);
        if (result.outcome == LineOutcome::Refused) {
            FlushOutput(session->output);
            const std::string refusal =
                FormatMessage(Tr("%1$s: line %2$s: %3$s\n"),
                              {kProgram, std::to_string(number), Spoken(result.error)});
            std::fputs(refusal.c_str(), stderr);
            refused = true;
        } else if (result.outcome == LineOutcome::Help) {
            WriteText(session->output, HelpText(UserLanguage()));
        } else if (result.outcome == LineOutcome::Quit) {
            break;
        }
        if (!AnswersGoOn(*session, answers_before, &number)) {
            break;
        }
    }
    return refused;
}

// Whether everything written reached the output, and stdout was put back;
// if not, says why.
bool OutputWritten(OutputWriter* output, TerminalPort* port)
{
    errno = 0;
    const bool written = CloseOutputWriter(output);
    const int why_not = errno;
    const bool put_back = CloseTerminalPort(port);
    if (written && put_back) {
        return true;
    }
    errno = written ? errno : why_not;
    const std::string why = errno != 0 ? std::strerror(errno) : Tr("unknown");
    std::fputs(FormatMessage(Tr("%1$s: write error: %2$s\n"), {kProgram, why}).c_str(), stderr);
    return false;
}

// Writes the help or the version, which end the run: 0, or 1 when the text
// could not be written.
int WriteAndEnd(const std::string& text)
{
    TerminalPort port;
    OpenTerminalPort(&port, false);
    OutputWriter output;
    OpenOutputWriter(&output, stdout, false);
    WriteText(&output, text);
    return OutputWritten(&output, &port) ? 0 : 1;
}

// The questions of --predict, their answers read by answers, asked through
// the output.
void SetUpPredictions(PredictionPrompt* predictions, LineReader* answers, OutputWriter* output)
{
    predictions->answers = answers;
    predictions->output = output;
    predictions->colour = UseColour(output->stream);
}

// Replays the trace, of a program that ran when run is given; on a
// terminal it waits for a reply after each step.
int Replay(const Options& options, const ProgramRun* run)
{
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    TerminalPort port;
    OpenTerminalPort(&port, !options.quiet);
    OutputWriter output;
    OpenOutputWriter(&output, RealOutput(port), !options.quiet);
    const bool interactive = !options.quiet && IsTerminal(stdin) && IsTerminal(output.stream);
    LineReader keys{stdin, output.stream, true};
    LineReader answers{stdin, output.stream, IsTerminal(stdin)};
    PredictionPrompt predictions;
    SetUpPredictions(&predictions, interactive ? &keys : &answers, &output);
    ReplayOptions replay;
    replay.trace = options.trace;
    replay.quiet = options.quiet;
    replay.colour = predictions.colour;
    replay.keys = interactive ? &keys : nullptr;
    replay.output = &output;
    replay.port = PortOf(&port);
    replay.predictions = options.predict ? &predictions : nullptr;
    if (run != nullptr) {
        replay.trace = run->trace.c_str();
        replay.name = FormatMessage(Tr("the trace of %1$s"), {Printable(options.run[0])});
        replay.program_output = run->output.c_str();
        replay.program_end = ProgramEndOf(*run);
    }
    const int status = RunReplay(replay);
    if (options.predict) {
        WriteScore(&predictions);
    }
    return OutputWritten(&output, &port) ? status : std::max(status, 1);
}

// Runs the program, then replays its trace; 2 when it cannot be run.
int RunAndReplay(const Options& options)
{
    ProgramRun run;
    if (!RunTracedProgram({options.run, nullptr, {}}, &run)) {
        std::fprintf(stderr, "%s: %s\n", kProgram, run.error.c_str());
        return 2;
    }
    const int status = Replay(options, &run);
    ReleaseProgramRun(&run);
    return status;
}

// Compares the learner's run with the exercise's, or checks the programs
// against the exercise; on a terminal it waits for a reply after showing
// where they depart.
int Compare(const Options& options)
{
    TerminalPort port;
    OpenTerminalPort(&port, !options.quiet);
    OutputWriter output;
    OpenOutputWriter(&output, RealOutput(port), !options.quiet);
    const bool interactive = !options.quiet && IsTerminal(stdin) && IsTerminal(output.stream);
    LineReader keys{stdin, output.stream, true};
    LineReader* const replies = interactive ? &keys : nullptr;
    const size_t columns = TerminalColumns(output.stream);
    const int status = options.exercise != nullptr
                           ? RunCheck({options.exercise, options.check, options.quiet, replies,
                                       &output, PortOf(&port), columns})
                           : RunComparison({options.expected, options.trace, options.quiet, replies,
                                            &output, PortOf(&port), columns});
    return OutputWritten(&output, &port) ? status : 2;
}

// The explorer's sentences in the language the user's locale chooses, where
// the locale's encoding is UTF-8, which the catalogues are read in; English
// elsewhere. Windows builds stay English: they have no gettext, and only a
// step's text reaches a console through its wide-character interface, while
// the help, the refusals on stderr and the prompts go out as bytes in the
// console's code page, and a file or a pipe keeps the library's code page
// 949, which UTF-8 sentences would mix with.
void SpeakTheUsersLanguage()
{
#ifndef _WIN32
    if (UserEncoding() == "UTF-8") {
        StartTranslations(CatalogueFolder(RunningProgram()));
    }
#endif
}

}  // namespace

int main(int argc, char** argv)
{
    SpeakTheUsersLanguage();
    const Options options = ParseOptions(argc, argv);
    if (!options.error.empty()) {
        std::fprintf(stderr, "%s: %s\n%s", kProgram, options.error.c_str(), Tr(kUsageLine));
        return 2;
    }
    if (options.help) {
        return WriteAndEnd(std::string(Tr(kUsageLine)) + Tr(kAbout) + HelpText(UserLanguage()) +
                           Tr(kExitStatuses));
    }
    if (options.version) {
        return WriteAndEnd(std::string(kProgram) + " " + POINT_LIST_VERSION + "\n");
    }
    if (options.expected != nullptr || options.exercise != nullptr) {
        return Compare(options);
    }
    if (options.trace != nullptr) {
        return Replay(options, nullptr);
    }
    if (!options.run.empty()) {
        return RunAndReplay(options);
    }
    FILE* input = stdin;
    if (options.file != nullptr) {
        input = std::fopen(options.file, "rb");
        if (input == nullptr) {
            const std::string why = std::strerror(errno);
            std::fputs(FormatMessage(Tr("%1$s: cannot read %2$s: %3$s\n"),
                                     {kProgram, Printable(options.file), why})
                           .c_str(),
                       stderr);
            return 2;
        }
    }
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    TerminalPort port;
    OpenTerminalPort(&port, !options.quiet);
    OutputWriter output;
    OpenOutputWriter(&output, RealOutput(port), !options.quiet);
    const bool interactive = options.file == nullptr && IsTerminal(stdin);
    CommandSession session{
        options.quiet, interactive, false, {input, output.stream, interactive}, &output};
    session.view = {&output, UseColour(output.stream), {}, {}};
    // The answers come from the terminal, or from standard input after the
    // command that raised them.
    LineReader answers{stdin, output.stream, IsTerminal(stdin)};
    PredictionPrompt predictions;
    SetUpPredictions(&predictions, options.file == nullptr ? &session.reader : &answers, &output);
    if (options.predict) {
        session.predictions = &predictions;
        session.answers_in_input = options.file == nullptr;
    }
    // A session on a terminal says once, before its first prompt, how to
    // get help and how to leave; a transcript of piped lines stays as it is.
    if (interactive && !options.quiet && IsTerminal(output.stream)) {
        WriteText(&output, Tr(kGreeting));
    }

    Explorer explorer;
    ExplorerInit(&explorer, {ShowStep, &session, PortOf(&port)});
    const bool refused = RunSession(&explorer, &session);
    ExplorerRelease(&explorer);
    if (options.predict) {
        WriteScore(&predictions);
    }
    if (input != stdin) {
        std::fclose(input);
    }
    return OutputWritten(&output, &port) && !refused ? 0 : 1;
}
