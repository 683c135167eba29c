// Times the cursor list against std::vector<P*> walked by iterators on the
// same work, and prints the list/vector ratio of each case.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "point_list.h"

namespace {

constexpr int32_t kElements = 100;

std::array<P, kElements> MakePoints()
{
    std::array<P, kElements> points{};
    for (int32_t i = 0; i < kElements; i++) {
        SetP(&points[static_cast<size_t>(i)], i + 1, i + 2);
    }
    return points;
}

std::array<P, kElements> points = MakePoints();

List FilledList()
{
    List list;
    ListInit(&list);
    for (P& point : points) {
        LInSert(&list, &point);
    }
    return list;
}

std::vector<P*> FilledVector()
{
    std::vector<P*> vector;
    for (P& point : points) {
        vector.push_back(&point);
    }
    return vector;
}

void FillList(benchmark::State& state)
{
    for (auto _ : state) {
        List list;
        ListInit(&list);
        for (P& point : points) {
            LInSert(&list, &point);
        }
        benchmark::DoNotOptimize(list);
    }
}

void FillVector(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<P*> vector;
        for (P& point : points) {
            vector.push_back(&point);
        }
        benchmark::DoNotOptimize(vector.data());
    }
}

void WalkList(benchmark::State& state)
{
    List list = FilledList();
    for (auto _ : state) {
        int64_t sum = 0;
        P* point = nullptr;
        for (int32_t more = LFirst(&list, &point); more != 0; more = LNext(&list, &point)) {
            sum += point->x;
        }
        benchmark::DoNotOptimize(sum);
    }
}

void WalkVector(benchmark::State& state)
{
    const std::vector<P*> vector = FilledVector();
    for (auto _ : state) {
        int64_t sum = 0;
        for (auto it = vector.begin(); it != vector.end(); ++it) {
            sum += (*it)->x;
        }
        benchmark::DoNotOptimize(sum);
    }
}

// Both copy a filled container first: a record copy for the list, a copy
// into capacity already there for the vector, so neither allocates.
void RemoveAllList(benchmark::State& state)
{
    const List filled = FilledList();
    for (auto _ : state) {
        List list = filled;
        P* point = nullptr;
        for (int32_t more = LFirst(&list, &point); more != 0; more = LNext(&list, &point)) {
            benchmark::DoNotOptimize(LRemove(&list));
        }
        benchmark::DoNotOptimize(list);
    }
}

void RemoveAllVector(benchmark::State& state)
{
    const std::vector<P*> filled = FilledVector();
    std::vector<P*> vector;
    for (auto _ : state) {
        vector = filled;
        for (auto it = vector.begin(); it != vector.end();) {
            benchmark::DoNotOptimize(*it);
            it = vector.erase(it);
        }
        benchmark::DoNotOptimize(vector.data());
    }
}

void RemoveTargetList(benchmark::State& state)
{
    const P target = points[static_cast<size_t>(state.range(0))];
    const List filled = FilledList();
    for (auto _ : state) {
        List list = filled;
        P* point = nullptr;
        for (int32_t more = LFirst(&list, &point); more != 0; more = LNext(&list, &point)) {
            if (PComp(point, &target) == 0) {
                LRemove(&list);
            }
        }
        benchmark::DoNotOptimize(list);
    }
}

void RemoveTargetVector(benchmark::State& state)
{
    const P target = points[static_cast<size_t>(state.range(0))];
    const std::vector<P*> filled = FilledVector();
    std::vector<P*> vector;
    for (auto _ : state) {
        vector = filled;
        for (auto it = vector.begin(); it != vector.end();) {
            if (PComp(*it, &target) == 0) {
                it = vector.erase(it);
            } else {
                ++it;
            }
        }
        benchmark::DoNotOptimize(vector.data());
    }
}

BENCHMARK(FillList);
BENCHMARK(FillVector);
BENCHMARK(WalkList);
BENCHMARK(WalkVector);
BENCHMARK(RemoveAllList);
BENCHMARK(RemoveAllVector);
BENCHMARK(RemoveTargetList)->Arg(0)->Arg(kElements / 2)->Arg(kElements - 1);
BENCHMARK(RemoveTargetVector)->Arg(0)->Arg(kElements / 2)->Arg(kElements - 1);

// Keeps each run's time per iteration, keyed by its name without the
// container, so that the list and vector runs of one case meet.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            std::string name = run.benchmark_name();
            for (const char* container : {"List", "Vector"}) {
                const size_t at = name.find(container);
                if (at != std::string::npos) {
                    name.erase(at, std::string(container).size());
                    times[name][container] = run.GetAdjustedRealTime();
                }
            }
        }
    }

    void PrintRatios() const
    {
        std::printf("\n%-20s %12s\n", "case", "list/vector");
        for (const auto& [name, by_container] : times) {
            std::printf("%-20s %12.2f\n", name.c_str(),
                        by_container.at("List") / by_container.at("Vector"));
        }
    }

private:
    std::map<std::string, std::map<std::string, double>> times;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    std::printf("\nsizeof(List) = %zu bytes: %d references of %zu bytes and two of %zu\n",
                sizeof(List), LIST_CAPACITY, sizeof(P*), sizeof(int32_t));
    benchmark::Shutdown();
    return 0;
}
