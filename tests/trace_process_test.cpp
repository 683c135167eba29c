// Traced programs that do what real programs do around their calls, run as
// processes beside their untraced builds: threads, a fork, a trace on a
// pipe whose reader leaves or reads slowly while signals come, an output
// whose reader left, a list whose slots cannot all be read, texts longer
// than a record holds, more lists than a replay follows, and calls at exit.
// Each writes what its untraced build writes, but for the one line that the
// tracer documents, ends alike, and leaves a trace that the checker and the
// replay take whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "run_program.h"
#include "trace_check.h"
#include "trace_format.h"
#include "trace_runs.h"

namespace {

std::string Tracer(const std::string& trace, const std::string& what)
{
    return "point_list trace: " + trace + ": " + what + "\n";
}

void ExpectReplays(const std::string& trace)
{
    RunOptions options;
    options.args = {"--quiet", "--replay", trace};
    const RunResult replay = RunProgram({EXPLORER}, options);
    EXPECT_EQ(replay.err, "") << trace;
    EXPECT_EQ(replay.exit_status, 0) << trace;
}

// The calls of each thread, in the order the trace holds them.
std::map<int32_t, std::vector<std::string>> CallsByThread(const TraceCheck& check)
{
    std::map<int32_t, std::vector<std::string>> calls;
    for (size_t i = 0; i < check.calls.size(); i++) {
        calls[check.threads.at(i)].push_back(check.calls[i]);
    }
    return calls;
}

// What one thread of trace_threads own calls, round after round: it fills
// its list with 25 points, (0,i) to (24,i), and removes those of even x in
// a walk.
std::vector<std::string> OwnListCalls()
{
    std::vector<std::string> round = {"OwnList ListInit"};
    for (int i = 0; i < 25; i++) {
        round.insert(round.end(), {"OwnList SetP", "OwnList LInSert"});
    }
    round.insert(round.end(), {"RemoveMatching LFirst", "RemoveMatching LRemove"});
    for (int delivered_x = 1; delivered_x < 25; delivered_x++) {
        round.emplace_back("RemoveMatching LNext");
        if (delivered_x % 2 == 0) {
            round.emplace_back("RemoveMatching LRemove");
        }
    }
    round.insert(round.end(), {"RemoveMatching LNext", "OwnList LCount"});
    std::vector<std::string> calls;
    for (int i = 0; i < 20; i++) {
        calls.insert(calls.end(), round.begin(), round.end());
    }
    return calls;
}

// The main thread sets up the shared list before the threads start and
// counts it after they end; thread 1 is the main thread, and the trace
// names the threads from the first record of another on. Each record is
// whole and seq runs from 1 with no gap (CheckTrace), and on the shared list
// each record's before is the after of the one before it on the list, as
// the program's mutex orders the calls and the tracer writes each record
// before its call returns.
TEST(TracedThreads, WriteWhatTheUntracedBuildWritesAndATraceOfEachThreadsCallsInOrder)
{
    const std::vector<std::string> main_calls = {"main ListInit", "main LCount"};
    for (const char* mode : {"own", "shared"}) {
        for (const char* threads : {"2", "4"}) {
            SCOPED_TRACE(std::string(mode) + " " + threads);
            const std::string trace = TracePath(std::string("threads_") + mode + threads);
            const RunResult traced = RunTraced({TRACE_THREADS, mode, threads}, trace);
            const RunResult untraced = RunProgram({UNTRACED_THREADS, mode, threads});
            EXPECT_EQ(traced.out, untraced.out);
            EXPECT_EQ(traced.err, "");
            EXPECT_EQ(traced.exit_status, 0);
            const TraceCheck check = CheckTrace(trace, SOURCE_DIR);
            EXPECT_EQ(check.problems, std::vector<std::string>{});
            EXPECT_EQ(check.changed_between_calls, std::vector<int64_t>{});
            const auto calls = CallsByThread(check);
            ASSERT_EQ(calls.size(), static_cast<size_t>(std::stoi(threads)) + 1);
            EXPECT_EQ(calls.at(1), main_calls);
            for (int32_t thread = 2; thread <= std::stoi(threads) + 1; thread++) {
                SCOPED_TRACE(thread);
                if (std::string(mode) == "own") {
                    EXPECT_EQ(calls.at(thread), OwnListCalls());
                    continue;
                }
                // 20 rounds of 25 points appended and removed: how long
                // each walk is depends on the other threads.
                std::map<std::string, int> made;
                for (const std::string& call : calls.at(thread)) {
                    made[call]++;
                }
                EXPECT_EQ(made["SharedList SetP"], 500);
                EXPECT_EQ(made["SharedList LInSert"], 500);
                EXPECT_EQ(made["RemoveMatching LRemove"], 500);
                EXPECT_EQ(made["RemoveMatching LFirst"], 20);
            }
            ExpectReplays(trace);
        }
    }
}

// before: the parent's list (0,1) (1,2) (2,3); the child removes (0,1) from
// its copy; the parent's stays as it was.
TEST(TracedFork, TheChildsCallsGoToATraceOfItsOwnAndTheParentsTraceHoldsItsCallsAlone)
{
    const std::string trace = TracePath("fork");
    std::remove((trace + ".1").c_str());
    const RunResult traced = RunTraced({TRACE_FORK}, trace);
    const RunResult untraced = RunProgram({UNTRACED_FORK});
    EXPECT_EQ(traced.out, untraced.out);
    EXPECT_EQ(traced.out, "child: count 2\nthe child ended with status 3\nparent: count 3\n");
    EXPECT_EQ(traced.err, "");
    EXPECT_EQ(traced.exit_status, 0);
    const TraceCheck parent = CheckTrace(trace, SOURCE_DIR);
    EXPECT_EQ(parent.problems, std::vector<std::string>{});
    EXPECT_EQ(parent.calls, (std::vector<std::string>{"main ListInit", "main SetP", "main LInSert",
                                                      "main SetP", "main LInSert", "main SetP",
                                                      "main LInSert", "main LCount"}));
    const TraceCheck child = CheckTrace(trace + ".1", SOURCE_DIR);
    EXPECT_EQ(child.problems, std::vector<std::string>{});
    EXPECT_EQ(child.calls,
              (std::vector<std::string>{"main LFirst", "main LRemove", "main LCount"}));
    const std::string first = R"({"seq": 1, "file")";
    EXPECT_EQ(Records(trace + ".1").at(0).substr(0, first.size()), first);
    ExpectReplays(trace);
    ExpectReplays(trace + ".1");
}

// How a process ended.
struct Ending {
    int exit_status = -1;  // -1 when a signal ended it
    int signal = 0;
};

Ending EndingOf(int status)
{
    Ending ending;
    if (WIFEXITED(status)) {
        ending.exit_status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        ending.signal = WTERMSIG(status);
    }
    return ending;
}

struct PipedRun {
    Ending ending;
    std::string out;
    std::string err;
    std::string trace;  // what the reader read of the trace
};

// Reads the trace from the pipe's end as the process writes it, into trace.
using TraceReading = std::function<void(int pipe_end, pid_t process, std::string* trace)>;

// Starts the command with POINT_LIST_TRACE=/dev/fd/3, the write end of a
// pipe whose read end read is given, its stdout and stderr in files, and
// waits for it once read returns, the read end closed.
PipedRun RunWithTraceOnAPipe(const std::vector<std::string>& command, const TraceReading& read)
{
    const std::string out = TracePath("out");
    const std::string err = TracePath("err");
    int ends[2];
    EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0);
    std::fflush(nullptr);
    const pid_t process = fork();
    if (process == 0) {
        dup2(ends[1], 3);
        const int out_file = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err_file = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out_file, STDOUT_FILENO);
        dup2(err_file, STDERR_FILENO);
        setenv("POINT_LIST_TRACE", "/dev/fd/3", 1);
        std::vector<std::string> args = command;
        std::vector<char*> argv(args.size() + 1, nullptr);
        std::transform(args.begin(), args.end(), argv.begin(),
                       [](std::string& arg) { return arg.data(); });
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(ends[1]);
    PipedRun run;
    read(ends[0], process, &run.trace);
    close(ends[0]);
    int status = 0;
    waitpid(process, &status, 0);
    run.ending = EndingOf(status);
    run.out = ReadFile(out);
    run.err = ReadFile(err);
    return run;
}

// Reads the trace until its end.
void ReadToTheEnd(int pipe_end, std::string* trace)
{
    char piece[1 << 16];
    ssize_t got = 0;
    while ((got = read(pipe_end, piece, sizeof piece)) > 0 || (got < 0 && errno == EINTR)) {
        trace->append(piece, static_cast<size_t>(got > 0 ? got : 0));
    }
}

// The program makes 3000 calls, its trace some 8 MB, far more than the pipe
// holds: the reader reads 100 bytes and leaves, and a later write finds no
// reader.
TEST(TracePipe, AReaderThatLeavesEndsTheTraceSaidOnceAndTheProgramRunsOnToItsOwnStatus)
{
    const RunResult untraced = RunProgram({UNTRACED_EXIT_STATUS, "3000"});
    const PipedRun run = RunWithTraceOnAPipe(
        {TRACE_EXIT_STATUS, "3000"}, [](int pipe_end, pid_t, std::string* trace) {
            char first[100];
            const ssize_t got = read(pipe_end, first, sizeof first);
            trace->assign(first, static_cast<size_t>(got > 0 ? got : 0));
        });
    EXPECT_EQ(run.ending.signal, 0) << "no SIGPIPE";
    EXPECT_EQ(run.ending.exit_status, 7);
    EXPECT_EQ(run.ending.exit_status, untraced.exit_status);
    EXPECT_EQ(run.out, untraced.out);
    EXPECT_EQ(run.out, "made 3000 calls\n");
    EXPECT_EQ(run.err, Tracer("/dev/fd/3", std::strerror(EPIPE)));
    EXPECT_EQ(run.trace.substr(0, sizeof TRACE_FORMAT_HEADER_LINE),
              std::string(TRACE_FORMAT_HEADER_LINE) + "\n");
}

// Starts the command with its stdout on a pipe whose reader has left, and
// its trace in trace; returns how it ended.
Ending RunWithOutputToALeftPipe(const std::vector<std::string>& command, const std::string& trace)
{
    int ends[2];
    EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0);
    close(ends[0]);
    std::fflush(nullptr);
    const pid_t process = fork();
    if (process == 0) {
        dup2(ends[1], STDOUT_FILENO);
        setenv("POINT_LIST_TRACE", trace.c_str(), 1);
        execl(command.at(0).c_str(), command.at(0).c_str(), command.at(1).c_str(), nullptr);
        _exit(127);
    }
    close(ends[1]);
    int status = 0;
    waitpid(process, &status, 0);
    return EndingOf(status);
}

// Writing its last line, at exit, into a pipe that no one reads, the
// program dies of SIGPIPE traced as untraced: the tracer changed nothing of
// the program's own handling of the signal, and its trace is whole.
TEST(TracePipe, TheProgramsOwnSigpipeIsLeftAsItWas)
{
    const std::string trace = TracePath("exit_status");
    const Ending untraced = RunWithOutputToALeftPipe({UNTRACED_EXIT_STATUS, "100"}, trace);
    const Ending traced = RunWithOutputToALeftPipe({TRACE_EXIT_STATUS, "100"}, trace);
    EXPECT_EQ(untraced.signal, SIGPIPE);
    EXPECT_EQ(traced.signal, SIGPIPE);
    const TraceCheck check = CheckTrace(trace, SOURCE_DIR);
    EXPECT_EQ(check.problems, std::vector<std::string>{});
    EXPECT_EQ(check.records, 1 + 2 * 100 + 100);
}

// The process's state, as /proc/PID/stat gives it: 'S' while it sleeps,
// 'Z' once it has ended; 0 when it is gone.
char ProcessState(pid_t process)
{
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string text;
    std::getline(stat, text);
    const size_t name_end = text.rfind(')');
    return name_end == std::string::npos || name_end + 2 >= text.size() ? '\0' : text[name_end + 2];
}

// Whether the signal waits to be handled by the process, as
// /proc/PID/status gives what waits for a thread and for the process.
bool SignalWaits(pid_t process, int signal_number)
{
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    const unsigned long long bit = 1ULL << (signal_number - 1);
    for (std::string line; std::getline(status, line);) {
        if ((line.rfind("SigPnd:", 0) == 0 || line.rfind("ShdPnd:", 0) == 0) &&
            (std::stoull(line.substr(line.find(':') + 1), nullptr, 16) & bit) != 0) {
            return true;
        }
    }
    return false;
}

// Waits until the process, having written some of its trace, sleeps with
// no SIGUSR1 waiting: the one call it makes that sleeps is a write of the
// trace, on a pipe full with no one reading, within a record, and a
// SIGUSR1 sent before was handled. Returns false once it has ended.
bool WaitUntilBlockedWriting(int pipe_end, pid_t process)
{
    for (;;) {
        const char state = ProcessState(process);
        if (state == 'Z' || state == '\0') {
            return false;
        }
        int written = 0;
        if (state == 'S' && ioctl(pipe_end, FIONREAD, &written) == 0 && written > 0 &&
            !SignalWaits(process, SIGUSR1)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

// Reads the trace slowly, and while the program sleeps in a write of it,
// interrupts the write with SIGUSR1, three times, each once it sleeps
// again: the first write may have written some bytes and the second
// filled the last part of the pipe's last page, but the third has written
// none, and fails with EINTR. Then it reads some and does so again; then
// reads the rest.
void ReadSlowlyInterruptingTheWrites(int pipe_end, pid_t process, std::string* trace)
{
    for (int round = 0; round < 4; round++) {
        for (int signal = 0; signal < 3; signal++) {
            if (!WaitUntilBlockedWriting(pipe_end, process)) {
                break;
            }
            kill(process, SIGUSR1);
        }
        char piece[1 << 16];
        const ssize_t got = read(pipe_end, piece, sizeof piece);
        trace->append(piece, static_cast<size_t>(got > 0 ? got : 0));
    }
    ReadToTheEnd(pipe_end, trace);
}

// A SIGALRM every millisecond all along, and a SIGUSR1 whose handler calls
// LCount, sent only while a write of the trace sleeps: interrupted writes
// go on, and the handler's calls, each made while the tracer wrote a
// record, go untraced, said once. The trace holds every call of the program
// but the handler's, whole: 2 ListInit, 100 SetP and LInSert, 3000 LCount.
TEST(TracePipe, AWriteThatSignalsInterruptGoesOnAndCallsInTheHandlersAreSaidToGoUntraced)
{
    const RunResult untraced = RunProgram({UNTRACED_INTERRUPTED, "3000"});
    const PipedRun run =
        RunWithTraceOnAPipe({TRACE_INTERRUPTED, "3000"}, ReadSlowlyInterruptingTheWrites);
    EXPECT_EQ(run.ending.exit_status, 0);
    EXPECT_EQ(run.out, untraced.out);
    EXPECT_EQ(run.out, "made 3000 calls\n");
    EXPECT_EQ(untraced.err, "");
    EXPECT_EQ(run.err,
              Tracer("/dev/fd/3", "a call made in a signal handler while the tracer wrote a "
                                  "record went untraced"));
    const std::string trace = TracePath("interrupted");
    std::ofstream(trace, std::ios::binary) << run.trace;
    const TraceCheck check = CheckTrace(trace, SOURCE_DIR);
    EXPECT_EQ(check.problems, std::vector<std::string>{});
    EXPECT_EQ(check.records, 2 + 200 + 3000);
    EXPECT_FALSE(check.cut);
    ExpectReplays(trace);
}

// The list lies across two pages, the first of which cannot be read: slots
// 0 to 49 lie there, slot 50 refers to (7,8), slot 51 to the first page of
// memory, which cannot be read either, and slot 52 is null, which the
// first page's block holds too but is no point. The references of slots 0
// to 49 are not known: their identity is 0.
TEST(TracedSlots, SlotsThatCannotBeReadAreRecordedAsUnreadablePointsAndTheProgramRunsOn)
{
    const std::string trace = TracePath("slots");
    const RunResult traced = RunTraced({TRACE_SLOTS}, trace);
    const RunResult untraced = RunProgram({UNTRACED_SLOTS});
    EXPECT_EQ(traced.out, untraced.out);
    EXPECT_EQ(traced.out, "count 53\n");
    EXPECT_EQ(traced.err, "");
    EXPECT_EQ(traced.exit_status, 0);
    std::string points;
    std::string refs;
    for (int slot = 0; slot < 50; slot++) {
        points += "\"unreadable\", ";
        refs += "0, ";
    }
    const std::string state = R"({"count": 53, "cursor": -1, "points": [)" + points +
                              R"([7, 8], "unreadable", null], "refs": [)" + refs + "1, 2, null]}";
    EXPECT_EQ(Records(trace),
              (std::vector<std::string>{
                  R"({"seq": 1, "file": "tests/trace_programs/slots.c", "line": 33, )"
                  R"("function": "main", "call": "LCount", "args": ["list"], "list": 1, )"
                  R"("result": 53, "before": )" +
                      state + R"(, "after": )" + state + "}",
                  R"({"seq": 2, "end": "exit"})"}));
    ExpectReplays(trace);
}

// A text of n bytes as the record holds it: n bytes that the tracer cut.
std::string CutText(const std::string& kept)
{
    return kept + TRACE_FORMAT_CUT_MARK;
}

// An argument's text of 2 MiB, "Measured(&point, \"x" and then é, two
// bytes each, is cut at 4096 bytes, but the é that the cut would split;
// then a call of the tracer's entry point with every text 2 MiB of 0x01,
// the three arguments' given as one text, which the trace escapes to six
// bytes each, is the longest record that the tracer writes, and the reader
// reads it.
TEST(TracedTexts, ATextLongerThanARecordHoldsIsCutAndMarkedAndTheReplayReadsTheRecord)
{
    const std::string trace = TracePath("long_text");
    const RunResult traced = RunTraced({TRACE_LONG_TEXT}, trace);
    const RunResult untraced = RunProgram({UNTRACED_LONG_TEXT});
    EXPECT_EQ(traced.out, untraced.out);
    EXPECT_EQ(traced.out, "2097153 bytes\n");
    EXPECT_EQ(traced.err, "");
    EXPECT_EQ(traced.exit_status, 0);
    const std::vector<std::string> records = Records(trace);
    ASSERT_EQ(records.size(), 3U);
    rapidjson::Document measured;
    measured.Parse(records[0].c_str());
    ASSERT_FALSE(measured.HasParseError());
    std::string e_acute;
    for (int i = 0; i < 2038; i++) {
        e_acute += "\xC3\xA9";
    }
    EXPECT_EQ(measured["args"][0].GetString(), CutText("Measured(&point, \"x" + e_acute));
    EXPECT_EQ(measured["args"][1].GetString(), std::string("1"));
    rapidjson::Document longest;
    longest.Parse(records[1].c_str());
    ASSERT_FALSE(longest.HasParseError());
    const std::string cut = CutText(std::string(TRACE_FORMAT_MOST_TEXT_BYTES, '\x01'));
    EXPECT_EQ(longest["file"].GetString(), cut);
    EXPECT_EQ(longest["function"].GetString(), cut);
    for (rapidjson::SizeType i = 0; i < 3; i++) {
        EXPECT_EQ(longest["args"][i].GetString(), cut) << i;
    }
    for (const std::string& record : records) {
        EXPECT_LE(record.size(), static_cast<size_t>(TRACE_FORMAT_MOST_LINE_BYTES));
    }
    EXPECT_EQ(records[2], R"({"seq": 3, "end": "exit"})");
    ExpectReplays(trace);
}

// A C++ class whose members are named like the operations, with other
// arguments: int LCount() const, void LInSert(P* point), P* LRemove(),
// void ShowP() const. Traced unchanged, it writes what it writes untraced,
// and its trace holds the calls of the operations that the members make,
// exactly.
TEST(TracedCppClass, MembersNamedLikeTheOperationsBuildUnchangedAndTheTraceHoldsTheCallsExactly)
{
    const std::string trace = TracePath("point_bag");
    const RunResult traced = RunTraced({TRACE_POINT_BAG}, trace);
    const RunResult untraced = RunProgram({UNTRACED_POINT_BAG});
    EXPECT_EQ(traced.out, untraced.out);
    EXPECT_EQ(traced.out, "count 3\nremoved (0,0)\n(1,10)\n(2,20)\ncount 2\n");
    EXPECT_EQ(traced.err, "");
    EXPECT_EQ(traced.exit_status, 0);
    EXPECT_EQ(ReadFile(trace), ReadFile(EXPECTED_TRACES "/point_bag.trace"));
    const TraceCheck check = CheckTrace(trace, SOURCE_DIR);
    EXPECT_EQ(check.problems, std::vector<std::string>{});
    ExpectReplays(trace);
}

// Each of 2000 points gets the identity of its SetP, the next one, while the
// table of identities grows; the first, the last and the first again
// appended, and the first removed, keep theirs.
TEST(TracedIdentities, EachAddressKeepsItsIdentityAsTheTableGrows)
{
    const std::string trace = TracePath("identities");
    const RunResult run = RunTraced({TRACE_IDENTITIES}, trace);
    EXPECT_EQ(run.out, "removed (0,0), count 2\n");
    EXPECT_EQ(run.exit_status, 0);
    const std::vector<std::string> records = Records(trace);
    ASSERT_EQ(records.size(), 2008U);
    const auto ends_with = [&](size_t record, const std::string& end) {
        return records[record].size() >= end.size() &&
               records[record].compare(records[record].size() - end.size(), end.size(), end) == 0;
    };
    for (size_t i = 0; i < 2000; i++) {
        ASSERT_TRUE(ends_with(i, R"("point_ref": )" + std::to_string(i + 1) + "}")) << records[i];
    }
    // after: (0,0)#1; (0,0)#1 (1999,-1999)#2000; then #1 again; LRemove takes #1
    EXPECT_TRUE(ends_with(2001, R"("refs": [1]}})"));
    EXPECT_TRUE(ends_with(2002, R"("refs": [1, 2000]}})"));
    EXPECT_TRUE(ends_with(2003, R"("refs": [1, 2000, 1]}})"));
    EXPECT_NE(records[2005].find(R"("result": [0, 0], "result_ref": 1, )"), std::string::npos);
    EXPECT_TRUE(ends_with(2005, R"("refs": [2000, 1]}})"));
    const TraceCheck check = CheckTrace(trace, SOURCE_DIR);
    EXPECT_EQ(check.problems, std::vector<std::string>{});
}

// 1001 lists, each set up once: the trace holds the first 1000 and ends
// with the cut record.
TEST(TracedLists, OneListMoreThanAReplayFollowsEndsTheTraceThereAndTheRunGoesOn)
{
    const std::string trace = TracePath("many_lists");
    const RunResult traced = RunTraced({TRACE_MANY_LISTS}, trace);
    const RunResult untraced = RunProgram({UNTRACED_MANY_LISTS});
    EXPECT_EQ(traced.out, untraced.out);
    EXPECT_EQ(traced.out, "1001 lists\n");
    EXPECT_EQ(traced.err,
              Tracer(trace, "stopped recording at list 1001: a replay follows at most 1000 lists"));
    EXPECT_EQ(traced.exit_status, 0);
    const TraceCheck check = CheckTrace(trace, SOURCE_DIR);
    EXPECT_EQ(check.problems, std::vector<std::string>{});
    EXPECT_EQ(check.records, 1000);
    EXPECT_TRUE(check.cut);
    ExpectReplays(trace);
}

// The handler that the program registers with atexit before its first call
// runs before the tracer closes the trace: its LCount is the last record.
// A destructor runs after it: its LCount goes untraced, said once.
TEST(TracedExit, CallsOfAnAtexitHandlerAreTracedAndThoseAfterTheTraceClosedAreSaidToGoUntraced)
{
    const std::string trace = TracePath("at_exit");
    const RunResult traced = RunTraced({TRACE_AT_EXIT}, trace);
    const RunResult untraced = RunProgram({UNTRACED_AT_EXIT});
    EXPECT_EQ(traced.out, untraced.out);
    EXPECT_EQ(traced.out, "count at exit 1\ncount in a destructor 1\n");
    EXPECT_EQ(untraced.err, "");
    EXPECT_EQ(traced.err,
              "point_list trace: a call after the trace was closed at exit went untraced\n");
    EXPECT_EQ(traced.exit_status, 0);
    const TraceCheck check = CheckTrace(trace, SOURCE_DIR);
    EXPECT_EQ(check.problems, std::vector<std::string>{});
    EXPECT_EQ(check.calls, (std::vector<std::string>{"main ListInit", "main SetP", "main LInSert",
                                                     "CountAtExit LCount"}));
    ExpectReplays(trace);
}

}  // namespace
