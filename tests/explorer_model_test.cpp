// Drives the explorer with random scripts and compares every byte it writes
// in --quiet mode with what the list model says each command yields.
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>

#include "expected_report.h"
#include "explorer_run.h"
#include "list_model.h"

namespace {

// Fewer scripts under wine, where each run costs a Windows process start.
#ifdef _WIN32
constexpr int kScripts = 12;
#else
constexpr int kScripts = 150;
#endif
constexpr int kMaxCommands = 400;

struct Expected {
    std::string out;
    std::string err;
    long refused_appends = 0;
    long removals_on_no_element = 0;
    long backs = 0;
};

// The model, the points its references refer to, and its past states.
struct ScriptModel {
    ListModel list;
    std::deque<P> points;  // never shrinks, so references stay valid
    std::deque<ListModel> undo;
    P unchanged{};
};

std::string PointLine(const P* point)
{
    return "(" + std::to_string(point->x) + "," + std::to_string(point->y) + ")";
}

ModelResult Step(ScriptModel* model, ListOp operation, P* point = nullptr)
{
    return StepModel(&model->list, {operation, point}, &model->unchanged);
}

void Append(ScriptModel* model, int32_t x, int32_t y, Expected* expected)
{
    model->points.push_back({x, y});
    if (Step(model, ListOp::Append, &model->points.back()).refused) {
        expected->out += FullListLine();
        expected->refused_appends++;
    }
}

void Walk(ScriptModel* model, Expected* expected)
{
    for (ModelResult step = Step(model, ListOp::First); step.result == 1;
         step = Step(model, ListOp::Next)) {
        expected->out += PointLine(step.delivered) + "\n";
    }
}

// The demo's run, told as model steps: fill, walk by LNext, walk removing
// the target, walk again.
void Demo(ScriptModel* model, int32_t x, int32_t y, Expected* expected)
{
    Step(model, ListOp::Init);
    for (int32_t i = 1; i <= 5; i++) {
        Append(model, i, i + 1, expected);
    }
    while (Step(model, ListOp::Next).result == 1) {
    }
    for (ModelResult step = Step(model, ListOp::First); step.result == 1;
         step = Step(model, ListOp::Next)) {
        if (step.delivered->x == x && step.delivered->y == y) {
            Step(model, ListOp::Remove);
        }
    }
    while (Step(model, ListOp::Next).result == 1) {
    }
    expected->out += ExpectedReport(x, y);
}

std::string Delivered(const ModelResult& step)
{
    return step.result == 1 ? "1 " + PointLine(step.delivered) + "\n" : "0\n";
}

int32_t Coordinate(std::mt19937& rng)
{
    const int32_t extremes[] = {INT32_MIN, INT32_MAX, 0, -1};
    return rng() % 8 == 0 ? extremes[rng() % 4] : static_cast<int32_t>(rng() % 21) - 10;
}

// What one command of a script needs to write its line and apply itself to
// the model.
struct Draw {
    std::mt19937* rng;
    ScriptModel* model;
    Expected* expected;
    bool long_name;  // spelt with the library's name
    int line_number;
};

std::string Name(const Draw& draw, const char* library_name, const char* short_name)
{
    return draw.long_name ? library_name : short_name;
}

std::string DrawInsert(const Draw& draw)
{
    const int32_t x = Coordinate(*draw.rng);
    const int32_t y = Coordinate(*draw.rng);
    Append(draw.model, x, y, draw.expected);
    return Name(draw, "LInSert", "insert") + " " + std::to_string(x) + " " + std::to_string(y);
}

std::string DrawCount(const Draw& draw)
{
    draw.expected->out += std::to_string(draw.model->list.items.size()) + "\n";
    return Name(draw, "LCount", "count");
}

std::string DrawFirst(const Draw& draw)
{
    draw.expected->out += Delivered(Step(draw.model, ListOp::First));
    return Name(draw, "LFirst", "first");
}

std::string DrawNext(const Draw& draw)
{
    draw.expected->out += Delivered(Step(draw.model, ListOp::Next));
    return Name(draw, "LNext", "next");
}

std::string DrawRemove(const Draw& draw)
{
    draw.expected->removals_on_no_element += draw.model->list.cursor < 0 ? 1 : 0;
    const ModelResult step = Step(draw.model, ListOp::Remove);
    draw.expected->out += step.delivered == nullptr ? "null\n" : PointLine(step.delivered) + "\n";
    return Name(draw, "LRemove", "remove");
}

std::string DrawFill(const Draw& draw)
{
    const auto count = static_cast<int32_t>((*draw.rng)() % 60);
    for (int32_t j = 1; j <= count; j++) {
        Append(draw.model, j, j + 1, draw.expected);
    }
    return "fill " + std::to_string(count);
}

std::string DrawWalk(const Draw& draw)
{
    Walk(draw.model, draw.expected);
    return "walk";
}

std::string DrawInit(const Draw& draw)
{
    Step(draw.model, ListOp::Init);
    return Name(draw, "ListInit", "init");
}

std::string DrawDemo(const Draw& draw)
{
    const auto x = static_cast<int32_t>((*draw.rng)() % 7) + 1;
    const auto y = static_cast<int32_t>((*draw.rng)() % 7) + 1;
    Demo(draw.model, x, y, draw.expected);
    return "demo " + std::to_string(x) + " " + std::to_string(y);
}

std::string DrawBack(const Draw& draw)
{
    ScriptModel* const model = draw.model;
    if (model->undo.empty()) {
        draw.expected->err += "point_list_explorer: line " + std::to_string(draw.line_number) +
                              ": back: nothing to undo\n";
    } else {
        model->list = model->undo.back();
        model->undo.pop_back();
        draw.expected->backs++;
    }
    return "back";
}

// Each command with its weight in a hundred; back comes last, as the only
// one that is not itself undone.
const struct {
    int32_t weight;
    std::string (*draw)(const Draw&);
} kCommandMix[] = {{25, DrawInsert}, {7, DrawCount}, {10, DrawFirst}, {18, DrawNext},
                   {15, DrawRemove}, {5, DrawFill},  {5, DrawWalk},   {2, DrawInit},
                   {3, DrawDemo},    {10, DrawBack}};

// Draws one command, applies it to the model and returns its line; some are
// spelt with extra blanks or a CR.
std::string NextCommand(std::mt19937& rng, ScriptModel* model, int line_number, Expected* expected)
{
    const Draw draw{&rng, model, expected, rng() % 3 == 0, line_number};
    auto pick = static_cast<int32_t>(rng() % 100);
    size_t command = 0;
    while (pick >= kCommandMix[command].weight) {
        pick -= kCommandMix[command].weight;
        command++;
    }
    if (kCommandMix[command].draw != DrawBack) {
        model->undo.push_back(model->list);
    }
    const std::string line = kCommandMix[command].draw(draw);
    const auto spelling = static_cast<int32_t>(rng() % 10);
    return spelling == 0 ? "  " + line + "\t" : spelling == 1 ? line + "\r" : line;
}

TEST(ExplorerModel, QuietOutputAgreesWithTheModelOverRandomScripts)
{
    std::mt19937 rng(20261220);
    Expected totals;
    for (int script_number = 0; script_number < kScripts; script_number++) {
        ScriptModel model;
        Expected expected;
        std::string script;
        const int commands = 1 + static_cast<int>(rng() % kMaxCommands);
        for (int line = 1; line <= commands; line++) {
            script += NextCommand(rng, &model, line, &expected) + "\n";
        }
        const ExplorerRun run = RunExplorer("--quiet", script);
        ASSERT_EQ(run.out, AsWritten(expected.out)) << "script " << script_number << ":\n"
                                                    << script;
        ASSERT_EQ(run.err, AsWritten(expected.err)) << "script " << script_number;
        ASSERT_EQ(run.exit_status, expected.err.empty() ? 0 : 1) << "script " << script_number;
        totals.refused_appends += expected.refused_appends;
        totals.removals_on_no_element += expected.removals_on_no_element;
        totals.backs += expected.backs;
    }
    // The scripts must have reached the edges for the agreement to mean much.
    EXPECT_GT(totals.refused_appends, kScripts);
    EXPECT_GT(totals.removals_on_no_element, kScripts);
    EXPECT_GT(totals.backs, kScripts * 5);
}

}  // namespace
