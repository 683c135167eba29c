// The explorer shows the Korean of the library's lines, and of the demo's
// calls, as the user's system reads it: on Linux in the encoding of the
// locale, here UTF-8, piped as on a terminal, the C locale of an unset LANG
// included; on Windows, redirected to a file, as the code page 949 bytes the
// library writes. --quiet writes the library's bytes whatever the locale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "expected_report.h"
#include "explorer_run.h"
#include "list_model.h"

namespace {

// The Korean texts as the explorer is to show them here.
#ifdef _WIN32
constexpr char kCountText[] = "\xB5\xA5\xC0\xCC\xC5\xCD \xBC\xF6:";     // 데이터 수:
constexpr char kRemovedText[] = "\xBB\xE8\xC1\xA6\xBF\xCF\xB7\xE1 : ";  // 삭제완료 :
constexpr char kFullText[] =
    "\xC0\xFA\xC0\xE5 \xB0\xF8\xB0\xA3 \xC3\xCA\xB0\xFA";  // 저장 공간 초과
#else
constexpr char kCountText[] = "데이터 수:";
constexpr char kRemovedText[] = "삭제완료 : ";
constexpr char kFullText[] = "저장 공간 초과";
#endif

size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        count++;
    }
    return count;
}

// The text without the Korean texts, which must leave no byte from 0x80 up.
bool OnlyAsciiBesides(std::string text, const std::vector<std::string>& korean)
{
    for (const std::string& part : korean) {
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part)) {
            text.erase(at, part.size());
        }
    }
    return std::all_of(text.begin(), text.end(),
                       [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

#ifndef _WIN32
// The locale variables of the explorers a test starts: LANG alone, or none
// when lang is null. The test's own are put back after.
struct LocaleVariables {
    std::vector<std::pair<std::string, std::string>> saved;
};

LocaleVariables SetLocaleVariables(const char* lang)
{
    LocaleVariables variables;
    for (const char* name : {"LANG", "LC_ALL", "LC_CTYPE"}) {
        if (const char* value = std::getenv(name); value != nullptr) {
            variables.saved.emplace_back(name, value);
        }
        unsetenv(name);
    }
    if (lang != nullptr) {
        setenv("LANG", lang, 1);
    }
    return variables;
}

void RestoreLocaleVariables(const LocaleVariables& variables)
{
    unsetenv("LANG");
    for (const auto& [name, value] : variables.saved) {
        setenv(name.c_str(), value.c_str(), 1);
    }
}
#endif

struct Setting {
    const char* name;
    const char* lang;  // LANG on Linux; null: no locale variable at all
};

#ifdef _WIN32
constexpr Setting kSettings[] = {{"redirected to a file", nullptr}};
#else
constexpr Setting kSettings[] = {{"LANG=C.UTF-8", "C.UTF-8"}, {"no LANG at all", nullptr}};
#endif

ExplorerRun RunWith(const Setting& setting, const std::string& options, const std::string& script)
{
#ifdef _WIN32
    static_cast<void>(setting);
    return RunExplorer(options, script);
#else
    const LocaleVariables variables = SetLocaleVariables(setting.lang);
    ExplorerRun run = RunExplorer(options, script);
    RestoreLocaleVariables(variables);
    return run;
#endif
}

// After demo 3 4: (1,2) (2,3) (4,5) (5,6); fill 100 then stores 96 and
// refuses 4 with the full-list line.
TEST(ExplorerKorean, TheStepsShowTheLibrarysLinesAndTheCallsInTheSystemsEncoding)
{
    const std::string count = kCountText;
    const std::string removed = kRemovedText;
    const std::string full = kFullText;
    // Each of the demo's Korean lines under the line of demo_run.cpp that its
    // step shows, and the call that wrote it below them; the full-list lines
    // open the step of the fill that wrote them, which has no line of source.
    const std::string count_line = "    calls->printf(kCountText, calls->LCount(list));\n";
    const std::vector<std::string> shown_lines = {
        AsWritten(count_line + count + "5\n\n  printf(\"" + count + "%d\\n\\n\", 5)\n"),
        AsWritten("    calls->printf(kRemovedText, target->x, target->y);\n" + removed +
                  "3 4\n  printf(\"" + removed + "%d %d\\n\", 3, 4)\n"),
        AsWritten(count_line + count + "4\n\n  printf(\"" + count + "%d\\n\\n\", 4)\n"),
        AsWritten("\n\n" + full + "\n" + full + "\n" + full + "\n" + full +
                  "\n  point = malloc(sizeof(P))\n"),
    };
    for (const Setting& setting : kSettings) {
        SCOPED_TRACE(setting.name);
        const ExplorerRun run = RunWith(setting, "", "demo 3 4\nfill 100\n");
        for (const std::string& lines : shown_lines) {
            EXPECT_NE(run.out.find(lines), std::string::npos) << lines;
        }
        EXPECT_EQ(Occurrences(run.out, count), 4U);
        EXPECT_EQ(Occurrences(run.out, removed), 2U);
        EXPECT_EQ(Occurrences(run.out, full), 4U);
        EXPECT_TRUE(OnlyAsciiBesides(run.out, {count, removed, full}));
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.exit_status, 0);
    }
}

// The explorer's own line for the calls a long step leaves out goes among
// the calls, which are converted, as it is.
TEST(ExplorerKorean, ALongStepShowsTheLineForTheCallsLeftOutAmongItsCalls)
{
    const std::string expected =
        "  point = malloc(sizeof(P))\n"
        "  SetP(point, 1, 2)\n"
        "  LInSert(&list, point)\n"
        "  point = malloc(sizeof(P))\n"
        "  SetP(point, 2, 3)\n"
        "  LInSert(&list, point)\n"
        "  point = malloc(sizeof(P))\n"
        "  SetP(point, 3, 4)\n"
        "  ... 49 more calls ...\n"
        "  point = malloc(sizeof(P))\n"
        "  SetP(point, 20, 21)\n"
        "  LInSert(&list, point)\n"
        "count 20, cursor at -1 (before the first element)\n"
        ">-1 start       0 (1,2)+      1 (2,3)+      2 (3,4)+      3 (4,5)+\n"
        "  4 (5,6)+      5 (6,7)+      6 (7,8)+      7 (8,9)+      8 (9,10)+\n"
        "  9 (10,11)+   10 (11,12)+   11 (12,13)+   12 (13,14)+   13 (14,15)+\n"
        " 14 (15,16)+   15 (16,17)+   16 (17,18)+   17 (18,19)+   18 (19,20)+\n"
        " 19 (20,21)+\n"
        "> cursor   + appended\n"
        "fill made 20 points, (1,2) to (20,21), and appended each with LInSert; 20 went\n"
        "into slots 0 to 19. The cursor did not move.\n"
        "\n";
    for (const Setting& setting : kSettings) {
        SCOPED_TRACE(setting.name);
        const ExplorerRun run = RunWith(setting, "", "fill 20\n");
        EXPECT_EQ(run.out, AsWritten(expected));
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.exit_status, 0);
    }
}

TEST(ExplorerKorean, QuietWritesTheLibrarysBytesWhateverTheLocale)
{
    for (const Setting& setting : kSettings) {
        SCOPED_TRACE(setting.name);
        const ExplorerRun run = RunWith(setting, "--quiet", "demo 3 4\nfill 101\n");
        std::string expected = ExpectedReport(3, 4);
        for (int refused = 0; refused < 5; refused++) {
            expected += FullListLine();
        }
        EXPECT_EQ(run.out, AsWritten(expected));
        EXPECT_EQ(run.exit_status, 0);
    }
}

}  // namespace
