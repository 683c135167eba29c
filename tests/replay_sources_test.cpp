// A replay shows lines of source from regular files alone: a file that a
// trace names but that is a FIFO, or the explorer's own standard input, is
// not opened to be read, so that the replay neither waits for ever for a
// writer nor takes the answers that --predict reads there. It counts as not
// found, with the hint.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "explorer_run.h"

namespace {

// A trace of ListInit, an LInSert of (1,2) and an LFirst that delivers it,
// each made at line 1 of file: --predict asks before the last two, and 1
// answers each right.
std::string Trace(const std::string& file)
{
    const std::string site = "\"file\": \"" + file + "\", \"line\": 1, \"function\": \"main\", ";
    const std::string empty = R"({"count": 0, "cursor": -1, "points": []})";
    const std::string one = R"({"count": 1, "cursor": -1, "points": [[1, 2]]})";
    const std::string on_one = R"({"count": 1, "cursor": 0, "points": [[1, 2]]})";
    return "{\"format\": \"point_list trace\", \"version\": 1}\n"
           "{\"seq\": 1, " +
           site + R"("call": "ListInit", "list": 1, "after": )" + empty + "}\n" + "{\"seq\": 2, " +
           site + R"("call": "LInSert", "list": 1, "point": [1, 2], "before": )" + empty +
           ", \"after\": " + one + "}\n" + "{\"seq\": 3, " + site +
           R"("call": "LFirst", "list": 1, "point": [1, 2], "result": 1, "before": )" + one +
           ", \"after\": " + on_one + "}\n";
}

// A FIFO whose writer, a child process, waits for a reader to hand it a
// line of source: were the replay that reader, it would show the line.
struct Fifo {
    std::string path;
    pid_t writer;
};

Fifo MakeFifo(const std::string& path)
{
    EXPECT_EQ(mkfifo(path.c_str(), S_IRUSR | S_IWUSR), 0);
    const pid_t writer = fork();
    if (writer == 0) {
        const int descriptor = open(path.c_str(), O_WRONLY);
        constexpr char kLine[] = "ListInit(&list); // from the FIFO\n";
        _exit(write(descriptor, kLine, sizeof kLine - 1) < 0 ? 1 : 0);
    }
    return {path, writer};
}

// Lets the writer go if it still waits for a reader, and removes the FIFO.
void RemoveFifo(const Fifo& fifo)
{
    const int reader = open(fifo.path.c_str(), O_RDONLY | O_NONBLOCK);
    int status = 0;
    waitpid(fifo.writer, &status, 0);
    close(reader);
    unlink(fifo.path.c_str());
}

TEST(ReplaySources, AFifoOrStandardInputIsNotReadAndPredictStillGetsItsAnswers)
{
    const std::string fifo_name = "replay_sources_fifo.c";
    const struct {
        std::string file;
        std::string hint;
    } cases[] = {
        {fifo_name,
         "    (" + fifo_name +
             " is neither beside the trace nor in the working\n"
             "    folder: replay from the folder the program was traced in, or put the file\n"
             "    beside the trace, to see the line of each call)\n"},
        {"/dev/stdin",
         "    (/dev/stdin cannot be read, so the lines of its calls are not shown)\n"},
    };
    const Fifo fifo = MakeFifo(fifo_name);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.file);
        const std::string trace = "replay_sources_" + std::to_string(&test - cases) + ".trace";
        std::ofstream(trace, std::ios::binary) << Trace(test.file);
        const ExplorerRun run = RunExplorer("--predict --replay " + trace + " |", "1\n1\n");
        const std::string opening = "step 1: " + test.file + ":1, in main\n" + test.hint;
        EXPECT_EQ(run.out.substr(0, opening.size()), opening);
        const std::string score = "Predictions: 2 of 2 right.\n";
        ASSERT_GE(run.out.size(), score.size());
        EXPECT_EQ(run.out.substr(run.out.size() - score.size()), score);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.exit_status, 0);
        std::remove(trace.c_str());
    }
    RemoveFifo(fifo);
}

}  // namespace
