// The explorer's --check as a program, on an exercise folder made here: the
// options it cannot go with refused, a folder that is not an exercise's
// refused before anything runs, and a program that hangs, crashes, calls
// past the trace limit, makes no traced call or exits with a status,
// reported on each input within the limits, with nothing of its runs left
// running and their folders removed. POSIX: the folders are made with
// mkdir, and the program forks and dies of a signal.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "explorer_run.h"
#include "trace_format.h"

namespace {

constexpr char kUsage[] =
    "usage: point_list_explorer [--quiet | --predict] [FILE | --replay TRACE]\n"
    "       point_list_explorer [--predict] --run PROGRAM [ARGS...]\n"
    "       point_list_explorer [--quiet] --compare EXPECTED_TRACE TRACE\n"
    "       point_list_explorer [--quiet] --check EXERCISE PROGRAM...\n";

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The names in the folder, "." and ".." left out.
std::vector<std::string> Listing(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* const listing = opendir(folder.c_str());
    if (listing == nullptr) {
        return names;
    }
    // The test reads the folder on one thread, on a stream of its own, where
    // POSIX makes readdir safe.
    // cppcheck-suppress readdirCalled
    for (const dirent* entry = readdir(listing); entry != nullptr; entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    closedir(listing);
    return names;
}

// Removes the file, or the folder and all it holds.
void RemoveAll(const std::string& path)
{
    if (unlink(path.c_str()) == 0) {
        return;
    }
    for (const std::string& name : Listing(path)) {
        RemoveAll(std::string(path).append("/").append(name));
    }
    rmdir(path.c_str());
}

// A folder of the running test's own, in the folder the explorer runs in,
// removed with what it holds when the test ends.
struct Folder {
    std::string path;
    explicit Folder(const char* what)
        : path(std::string("check_") +
               testing::UnitTest::GetInstance()->current_test_info()->name() + "." + what)
    {
        RemoveAll(path);
        mkdir(path.c_str(), 0700);
    }
    ~Folder() { RemoveAll(path); }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    Folder(Folder&&) = delete;
    Folder& operator=(Folder&&) = delete;
};

// Whether the process is still running: there, and not a zombie.
bool Running(long pid)
{
    const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    const size_t state = stat.rfind(')');
    return state != std::string::npos && state + 2 < stat.size() && stat[state + 2] != 'Z';
}

TEST(ExplorerCheck, IsRefusedWithoutItsExerciseAndProgramAndWithTheOptionsItCannotGoWith)
{
    const struct {
        const char* options;
        const char* message;
    } refused[] = {
        {"--check", "--check needs an EXERCISE and a PROGRAM"},
        {"--check exercise", "--check needs an EXERCISE and a PROGRAM"},
        {"--check exercise ./a --quiet", "--check takes the options before it, not among its "
                                         "PROGRAMs: --quiet"},
        {"--replay a.trace --check exercise ./a", "--check cannot be used with --replay"},
        {"--compare a.trace b.trace --check exercise ./a", "--check cannot be used with --compare"},
        {"--predict --check exercise ./a", "--predict cannot be used with --check"},
        {"commands --check exercise ./a", "--check takes no FILE of commands"},
    };
    for (const auto& refusal : refused) {
        SCOPED_TRACE(refusal.options);
        const ExplorerRun run = RunExplorer(std::string(refusal.options) + " <", "");
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, std::string("point_list_explorer: ") + refusal.message + "\n" + kUsage);
        EXPECT_EQ(run.exit_status, 2);
    }
}

TEST(ExplorerCheck, AFolderThatIsNotAnExercisesExitsTwoBeforeAnythingRuns)
{
    const Folder empty("empty");
    const Folder untraced("untraced");
    WriteFile(untraced.path + "/1.input", "3 4\n");
    const Folder bad("bad");
    WriteFile(bad.path + "/1.input", "3 4\n");
    WriteFile(bad.path + "/1.trace", "not a trace\n");
    const Folder file("file");
    const std::string not_a_folder = file.path + "/task";
    WriteFile(not_a_folder, "a task\n");
    const struct {
        std::string exercise;
        std::string message;
    } bad_folders[] = {
        {"no_such_exercise", "cannot read no_such_exercise: No such file or directory"},
        {not_a_folder, "cannot read " + not_a_folder + ": Not a directory"},
        {empty.path, empty.path +
                         " holds no 1.input: an exercise's folder holds its inputs and its traces "
                         "of them, 1.input and 1.trace, 2.input and 2.trace, and so on"},
        {untraced.path, "cannot read " + untraced.path + "/1.trace: No such file or directory"},
        {bad.path + "/", bad.path +
                             "/1.trace: line 1: not a point_list trace: its first line is "
                             "not " +
                             TRACE_FORMAT_HEADER_LINE},
    };
    // A program that would say it ran.
    const Folder ran("ran");
    const std::string program = ran.path + "/program";
    WriteFile(program, "#!/bin/sh\necho ran\n");
    chmod(program.c_str(), 0700);
    for (const auto& bad_folder : bad_folders) {
        SCOPED_TRACE(bad_folder.exercise);
        for (const char* quiet : {"", "--quiet "}) {
            const ExplorerRun run = RunExplorer(
                std::string(quiet) + "--check " + bad_folder.exercise + " " + program + " <", "");
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, "point_list_explorer: " + bad_folder.message + "\n");
            EXPECT_EQ(run.exit_status, 2);
        }
    }
}

// An exercise of five inputs, each naming how the program goes wrong, with
// the exercise trace of remove_matches for each, which no run agrees with.
// Each run may take a second, after which it is killed; the traces hold
// 1000 calls at most. Its runs' folders go in a folder of the test's own.
struct Misbehaving {
    Folder exercise{"exercise"};
    Folder temporary{"temporary"};
    std::string pids;

    Misbehaving() : pids(exercise.path + "/pids")
    {
        const std::string trace = ReadFile(std::string(EXERCISES) + "/remove_matches/1.trace");
        const char* const inputs[] = {"endless", "crashes", "calls", "untraced", "returns"};
        for (size_t number = 1; number <= std::size(inputs); number++) {
            const std::string stem = exercise.path + "/" + std::to_string(number);
            WriteFile(stem + ".input", std::string(inputs[number - 1]) + " " +
                                           (number == 1 ? pids : std::string("-")) + "\n");
            WriteFile(stem + ".trace", trace);
        }
        setenv("POINT_LIST_CHECK_SECONDS", "1", 1);
        setenv("TMPDIR", temporary.path.c_str(), 1);
    }
    ~Misbehaving()
    {
        unsetenv("POINT_LIST_CHECK_SECONDS");
        unsetenv("TMPDIR");
    }
    Misbehaving(const Misbehaving&) = delete;
    Misbehaving& operator=(const Misbehaving&) = delete;
    Misbehaving(Misbehaving&&) = delete;
    Misbehaving& operator=(Misbehaving&&) = delete;

    // That the endless program and its child, which both wrote their ids,
    // were killed, and that no run's folder is left.
    void ExpectNothingLeft() const
    {
        std::ifstream ids(pids);
        int written = 0;
        for (long pid = 0; ids >> pid; written++) {
            EXPECT_FALSE(Running(pid)) << pid;
            kill(static_cast<pid_t>(pid), SIGKILL);  // should the test fail, ends it all the same
        }
        EXPECT_EQ(written, 2);
        EXPECT_EQ(Listing(temporary.path), std::vector<std::string>{});
    }
};

TEST(ExplorerCheck, AProgramThatHangsCrashesOrCallsTooOftenIsReportedOnEachInput)
{
    const Misbehaving misbehaving;
    const ExplorerRun run =
        RunExplorer("--quiet --check " + misbehaving.exercise.path + " " + MISBEHAVES + " <", "");
    EXPECT_EQ(run.out, "input 1: killed at the time limit of 1 s\n"
                       "input 2: killed by SIGSEGV\n"
                       "input 3: its trace was cut at the limit of 1000 calls\n"
                       "input 4: made no traced call of the list library\n"
                       "input 5: departs at change 2; exited with status 3\n");
    EXPECT_EQ(run.exit_status, 1) << run.err;
    misbehaving.ExpectNothingLeft();
}

TEST(ExplorerCheck, SeveralProgramsMakeATableOfEachProgramAndInput)
{
    const Misbehaving misbehaving;
    const ExplorerRun run = RunExplorer(
        "--check " + misbehaving.exercise.path + " " + MISBEHAVES + " ./no_such_program <", "");
    const std::string program = MISBEHAVES;
    EXPECT_EQ(run.out, "program\tinput\tresult\tdetail\n" + program + "\t1\ttimed out\t1 s\n" +
                           program + "\t2\tsignal\tSIGSEGV\n" + program +
                           "\t3\tcut at the trace limit\t1000 calls\n" + program +
                           "\t4\tno calls\t\n" + program +
                           "\t5\tdeparts\tchange 2; exit status 3\n"
                           "./no_such_program\t1\tcannot run\t\n"
                           "./no_such_program\t2\tcannot run\t\n"
                           "./no_such_program\t3\tcannot run\t\n"
                           "./no_such_program\t4\tcannot run\t\n"
                           "./no_such_program\t5\tcannot run\t\n");
    const std::string cannot = "point_list_explorer: cannot run ./no_such_program: No such file or "
                               "directory\n";
    EXPECT_NE(run.err.find(cannot), std::string::npos) << run.err;
    EXPECT_EQ(run.exit_status, 2);
    misbehaving.ExpectNothingLeft();
}

}  // namespace
