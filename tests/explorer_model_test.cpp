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

ModelResult Step(ScriptModel* model, ListOp op, P* point = nullptr)
{
    return StepModel(&model->list, {op, point}, &model->unchanged);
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

// Draws one command, applies it to the model and returns its line; a few
// lines are spelt with the library's names, extra blanks or a CR.
std::string NextCommand(std::mt19937& rng, ScriptModel* model, int line_number, Expected* expected)
{
    const bool long_name = rng() % 3 == 0;
    std::string line;
    const int32_t pick = static_cast<int32_t>(rng() % 100);
    if (pick < 90) {  // every command but back can be undone
        model->undo.push_back(model->list);
    }
    if (pick < 25) {
        const int32_t x = Coordinate(rng);
        const int32_t y = Coordinate(rng);
        line = std::string(long_name ? "LInSert " : "insert ") + std::to_string(x) + " " +
               std::to_string(y);
        Append(model, x, y, expected);
    } else if (pick < 32) {
        line = long_name ? "LCount" : "count";
        expected->out += std::to_string(model->list.items.size()) + "\n";
    } else if (pick < 42) {
        line = long_name ? "LFirst" : "first";
        expected->out += Delivered(Step(model, ListOp::First));
    } else if (pick < 60) {
        line = long_name ? "LNext" : "next";
        expected->out += Delivered(Step(model, ListOp::Next));
    } else if (pick < 75) {
        line = long_name ? "LRemove" : "remove";
        const bool on_element = model->list.cursor >= 0;
        const ModelResult step = Step(model, ListOp::Remove);
        expected->out += step.delivered == nullptr ? "null\n" : PointLine(step.delivered) + "\n";
        expected->removals_on_no_element += on_element ? 0 : 1;
    } else if (pick < 80) {
        const int32_t count = static_cast<int32_t>(rng() % 60);
        line = "fill " + std::to_string(count);
        for (int32_t j = 1; j <= count; j++) {
            Append(model, j, j + 1, expected);
        }
    } else if (pick < 85) {
        line = "walk";
        Walk(model, expected);
    } else if (pick < 87) {
        line = long_name ? "ListInit" : "init";
        Step(model, ListOp::Init);
    } else if (pick < 90) {
        const int32_t x = static_cast<int32_t>(rng() % 7) + 1;
        const int32_t y = static_cast<int32_t>(rng() % 7) + 1;
        line = "demo " + std::to_string(x) + " " + std::to_string(y);
        Demo(model, x, y, expected);
    } else {
        line = "back";
        if (model->undo.empty()) {
            expected->err += "point_list_explorer: line " + std::to_string(line_number) +
                             ": back: nothing to undo\n";
        } else {
            model->list = model->undo.back();
            model->undo.pop_back();
            expected->backs++;
        }
    }
    const int32_t spelling = static_cast<int32_t>(rng() % 10);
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
