// The explorer's --predict as a program: refused with --quiet, its answers
// read from standard input after the command that raised them (or from it
// while the commands come from FILE), its refused lines numbered with the
// answers' lines counted, and the end of input while a question waits
// ending the session with the score.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "explorer_run.h"

namespace {

constexpr char kUsage[] =
    "usage: point_list_explorer [--quiet | --predict] [FILE | --replay TRACE]\n"
    "       point_list_explorer [--predict] --run PROGRAM [ARGS...]\n"
    "       point_list_explorer [--quiet] --compare EXPECTED_TRACE TRACE\n"
    "       point_list_explorer [--quiet] --check EXERCISE PROGRAM...\n";

// The lines of output that ask, judge and score, without the steps.
std::string Predictions(const std::string& out)
{
    std::string kept;
    for (size_t start = 0; start < out.size();) {
        const size_t end = out.find('\n', start);
        const std::string line = out.substr(start, end - start);
        const bool choice = line.size() > 4 && line.rfind("  ", 0) == 0 && line[3] == ')';
        if (line.rfind("Predict:", 0) == 0 || line.rfind("Right.", 0) == 0 ||
            line.rfind("Not quite", 0) == 0 || line.rfind("(answer", 0) == 0 ||
            line.rfind("Missed", 0) == 0 || choice) {
            kept += line + "\n";
        }
        start = end == std::string::npos ? out.size() : end + 1;
    }
    return kept;
}

TEST(ExplorerPredict, IsRefusedWithQuiet)
{
    for (const char* options : {"--predict --quiet", "--quiet --predict"}) {
        SCOPED_TRACE(options);
        const ExplorerRun run = RunExplorer(options, "count\n");
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err,
                  AsWritten(std::string("point_list_explorer: --predict cannot be used with "
                                        "--quiet\n") +
                            kUsage));
        EXPECT_EQ(run.exit_status, 2);
    }
}

// before: a b, cursor -1; after next: cursor on a; after remove: b, cursor -1
TEST(ExplorerPredict, AnswersFollowTheCommandThatRaisedThem)
{
    const ExplorerRun run =
        RunExplorer("--predict <", "fill 2\nnext\n3\nremove\n2\nbakc\ninsert 7 7\nslot 1\n2\n");
    EXPECT_EQ(Predictions(run.out),
              AsWritten("Predict: what will LNext deliver?\n"
                        "  1) (2,3)\n"
                        "  2) nothing: it returns 0\n"
                        "  3) (1,2)\n"
                        "Right.\n"
                        "Predict: where will the cursor be after LRemove?\n"
                        "  1) -1 (before the first element)\n"
                        "  2) slot 0\n"
                        "  3) slot 1\n"
                        "Not quite: the answer is 1) -1 (before the first element).\n"
                        "Predict: which slot will LInSert put (7,7) in?\n"
                        "  1) slot 0\n"
                        "  2) slot 1\n"
                        "(answer with a number from 1 to 2)\n"
                        "Predict: which slot will LInSert put (7,7) in?\n"
                        "  1) slot 0\n"
                        "  2) slot 1\n"
                        "Right.\n"
                        "Missed: where the cursor is after LRemove, at step 3.\n"));
    EXPECT_NE(run.out.find(AsWritten("\nPredictions: 2 of 3 right.\n")), std::string::npos);
    // The answers' lines are lines of the input: the refused one is line 6.
    EXPECT_EQ(run.err, AsWritten("point_list_explorer: line 6: unknown command \"bakc\"; did you "
                                 "mean \"back\"?\n"));
    EXPECT_EQ(run.exit_status, 1);
}

TEST(ExplorerPredict, TheEndOfInputWhileAQuestionWaitsEndsTheSession)
{
    // The commands come from FILE, the answers from standard input: one, so
    // that the input ends while LNext's question waits. The step is shown
    // without a verdict, and count is not applied.
    const std::string answers = "explorer_predict_answers.txt";
    std::ofstream(answers, std::ios::binary) << "3\n";
    const ExplorerRun run = RunExplorer("--predict <" + answers, "fill 2\nfirst\nnext\ncount\n");
    std::remove(answers.c_str());
    EXPECT_EQ(Predictions(run.out), AsWritten("Predict: what will LFirst deliver?\n"
                                              "  1) (2,3)\n"
                                              "  2) nothing: it returns 0\n"
                                              "  3) (1,2)\n"
                                              "Right.\n"
                                              "Predict: what will LNext deliver?\n"
                                              "  1) (2,3)\n"
                                              "  2) nothing: it returns 0\n"
                                              "  3) (1,2)\n"));
    const std::string ending = AsWritten("LNext moved the cursor from slot 0 to slot 1 and "
                                         "delivered (2,3).\n\nPredictions: 1 of 1 right.\n");
    ASSERT_GE(run.out.size(), ending.size());
    EXPECT_EQ(run.out.substr(run.out.size() - ending.size()), ending);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exit_status, 0);
}

// q at a question leaves the questions, as q at a wait leaves the waiting:
// the replay shows the rest of its steps without asking, and the score
// counts the one answer given.
TEST(ExplorerPredict, QAtAQuestionShowsTheRestWithoutAsking)
{
    const std::string trace = std::string(EXERCISES) + "/remove_matches/1.trace";
    const ExplorerRun run = RunExplorer("--predict --replay " + trace + " <", "1\n q \n1\n");
    const std::string asked = Predictions(run.out);
    size_t questions = 0;
    for (size_t at = asked.find("Predict:"); at != std::string::npos;
         at = asked.find("Predict:", at + 1)) {
        questions++;
    }
    EXPECT_EQ(questions, 2U) << asked;
    EXPECT_EQ(asked.find("(answer"), std::string::npos) << asked;
    const std::string ending =
        AsWritten("the program ended here: it returned from main or called exit\n\n"
                  "Predictions: 1 of 1 right.\n");
    ASSERT_GE(run.out.size(), ending.size());
    EXPECT_EQ(run.out.substr(run.out.size() - ending.size()), ending);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exit_status, 0);
}

}  // namespace
