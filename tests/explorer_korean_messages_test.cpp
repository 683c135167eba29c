// Under a Korean locale the explorer says in Korean what is wrong with a
// trace it cannot replay, on stderr, as a whole sentence whose particles
// agree with the words before them, and exits as it does in English.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "control_bytes_test.h"
#include "explorer_run.h"

namespace {

// The explorers a test starts read Korean from the catalogue; the test's own
// locale variables are put back after.
class KoreanLocale : public testing::Test {
protected:
    // Runs before each test. The explorers inherit this process's environment, so the change has
    // to be made here, before RunExplorer starts one.
    void SetUp() override
    {
        // Both values are copied into strings before the variables change, since setenv and
        // unsetenv may invalidate what getenv returned.
        const char* const all = std::getenv("LC_ALL");
        const char* const language = std::getenv("LANGUAGE");
        saved_all_ = all != nullptr ? all : "";
        saved_language_ = language != nullptr ? language : "";
        had_all_ = all != nullptr;
        had_language_ = language != nullptr;
        // LC_ALL overrides LANG and the other LC_ variables, so whatever the machine sets for
        // those has no effect.
        setenv("LC_ALL", "ko_KR.UTF-8", 1);
        // GNU gettext prefers LANGUAGE to the locale when it picks a catalogue, so a value left in
        // it could bring up another language.
        unsetenv("LANGUAGE");
    }

    // googletest calls this after a failed test body too, so the Korean locale does not leak into
    // later tests.
    void TearDown() override
    {
        Restore("LC_ALL", had_all_, saved_all_);
        Restore("LANGUAGE", had_language_, saved_language_);
    }

private:
    // A variable that was unset is removed again, not set to "", because the two are different
    // states of the environment.
    static void Restore(const char* name, bool had, const std::string& value)
    {
        if (had) {
            setenv(name, value.c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    std::string saved_all_;
    std::string saved_language_;
    // These flags tell an unset variable from an empty one, as the saved string is "" for both.
    bool had_all_ = false;
    bool had_language_ = false;
};

// The first line of a trace. The version is a parameter so that a case can ask for one the
// explorer does not read, such as 9.
std::string Header(int version)
{
    return "{\"format\": \"point_list trace\", \"version\": " + std::to_string(version) + "}\n";
}

// A valid first record: list 1, just initialised and empty. Its seq is fixed at 1, so using it
// twice gives the out-of-order case, where 2 was due.
std::string Init()
{
    return "{\"seq\": 1, \"file\": \"a.c\", \"line\": 3, \"function\": \"main\", "
           "\"call\": \"ListInit\", \"list\": 1, \"after\": {\"count\": 0, "
           "\"cursor\": -1, \"points\": []}}\n";
}

// The second record's line, with these fields after its site.
std::string Second(const std::string& fields)
{
    return "{\"seq\": 2, \"file\": \"a.c\", \"line\": 4, \"function\": \"main\", " + fields + "}\n";
}

TEST_F(KoreanLocale, ABadTraceIsRefusedInKorean)
{
    const struct {
        const char* name;
        std::string trace;
        std::string message;  // after "point_list_explorer: TRACE: "
        int exit_status;
    } cases[] = {
        {"an empty file", "", "1번째 줄: 비어 있어서 point_list 트레이스가 아닙니다", 2},
        {"no header", "hello\n",
         "1번째 줄: point_list 트레이스가 아닙니다. 첫 줄이 "
         "{\"format\": \"point_list trace\", \"version\": 4}가 아닙니다",
         2},
        {"a later version", Header(9),
         "1번째 줄: 트레이스 형식의 버전이 9입니다. 이 프로그램은 버전 1부터 4까지만 읽습니다", 2},
        {"another format", "{\"format\": \"list\", \"version\": 1}\n",
         "1번째 줄: 형식 \"list\"는 \"point_list trace\"가 아닙니다", 2},
        {"a seq out of order", Header(1) + Init() + Init(),
         "3번째 줄: seq가 1입니다. 다음 차례는 2입니다", 1},
        {"an unknown call", Header(1) + Init() + Second(R"("call": "LPop", "list": 1)"),
         "3번째 줄: 알 수 없는 호출 \"LPop\"", 1},
        {"a missing field", Header(1) + Init() + Second(R"("call": "LCount", "list": 1)"),
         "3번째 줄: LCount: \"result\"가 없습니다", 1},
        {"a result out of range",
         Header(1) + Init() +
             Second(R"("call": "LFirst", "list": 1, "result": 3, "before": )"
                    R"({"count": 0, "cursor": -1, "points": []}, "after": )"
                    R"({"count": 0, "cursor": -1, "points": []})"),
         "3번째 줄: LFirst: result 3은 0도 1도 아닙니다", 1},
        {"too few points",
         Header(1) + Init() +
             Second(R"("call": "LCount", "list": 1, "result": 0, "before": )"
                    R"({"count": 2, "cursor": -1, "points": [[1, 2]]}, "after": )"
                    R"({"count": 0, "cursor": -1, "points": []})"),
         "3번째 줄: before: count는 2인데 점은 1개입니다", 1},
        {"a coordinate that is no integer",
         Header(1) + Init() +
             Second(R"("call": "LCount", "list": 1, "result": 0, "before": )"
                    R"({"count": 1, "cursor": -1, "points": [[1.5, 2]]}, "after": )"
                    R"({"count": 0, "cursor": -1, "points": []})"),
         "3번째 줄: before.points[0]: x의 값 \"1.5\"는 십진 정수가 아닙니다", 1},
        {"a count the library contradicts",
         Header(1) + Init() +
             Second(R"("call": "LCount", "list": 1, "result": 5, "before": )"
                    R"({"count": 0, "cursor": -1, "points": []}, "after": )"
                    R"({"count": 0, "cursor": -1, "points": []})"),
         "3번째 줄: LCount: result가 before에서 나올 수 없는 값입니다", 1},
        {"a field twice", Header(1) + Init() + Second(R"("call": "LCount", "call": "LCount")"),
         "3번째 줄: 필드 \"call\"이 두 번 나옵니다", 1},
        {"an empty line", Header(1) + Init() + "\n",
         "3번째 줄: 레코드가 있어야 할 자리에 빈 줄이 있습니다", 1},
        {"cut short at the end", Header(1) + Init() + "{\"seq\": 2",
         "3번째 줄: 잘린 줄입니다. 트레이스가 줄바꿈 없이 이 줄 중간에서 끝납니다", 1},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.name);
        const ExplorerRun run = RunExplorer("--quiet --replay", bad.trace);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "point_list_explorer: " + run.file + ": " + bad.message + "\n");
        EXPECT_EQ(run.exit_status, bad.exit_status);
    }
}

TEST_F(KoreanLocale, ControlBytesReachTheTerminalAsEscapesInKorean)
{
    ExpectOnlyEscapesReachTheTerminal(true);
}

TEST_F(KoreanLocale, OptionsAndFilesAreRefusedInKorean)
{
    const ExplorerRun unknown = RunExplorer("--loud", "");
    EXPECT_EQ(unknown.err,
              "point_list_explorer: 알 수 없는 옵션 --loud\n"
              "사용법: point_list_explorer [--quiet | --predict] [FILE | --replay TRACE]\n"
              "        point_list_explorer [--predict] --run PROGRAM [ARGS...]\n"
              "        point_list_explorer [--quiet] --compare EXPECTED_TRACE TRACE\n"
              "        point_list_explorer [--quiet] --check EXERCISE PROGRAM...\n");
    EXPECT_EQ(unknown.exit_status, 2);
    const ExplorerRun two = RunExplorer("--replay a.trace", "");
    EXPECT_EQ(two.err, "point_list_explorer: --replay에는 명령 FILE을 함께 줄 수 없습니다\n"
                       "사용법: point_list_explorer [--quiet | --predict] [FILE | --replay TRACE]\n"
                       "        point_list_explorer [--predict] --run PROGRAM [ARGS...]\n"
                       "        point_list_explorer [--quiet] --compare EXPECTED_TRACE TRACE\n"
                       "        point_list_explorer [--quiet] --check EXERCISE PROGRAM...\n");
    EXPECT_EQ(two.exit_status, 2);
}

}  // namespace
