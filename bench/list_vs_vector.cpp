// Times the cursor list against std::vector<P*> walked by iterators on the
// same work, and prints the list/vector ratio of each case.
//
// Every case treats both containers alike: the removing walks first refill
// the container they work on (LInSert into the list, push_back into the
// vector's capacity, so neither allocates), and each case keeps copies of
// its results alive, never the container itself, so that the compiler may
// keep a walk's state in registers for either.
#include <benchmark/benchmark.h>

#include <algorithm>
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
        SetP(&points.at(static_cast<size_t>(i)), i + 1, i + 2);
    }
    return points;
}

std::array<P, kElements> points = MakePoints();

void Refill(List* list)
{
    ListInit(list);
    for (P& point : points) {
        LInSert(list, &point);
    }
}

void Refill(std::vector<P*>* vector)
{
    vector->clear();
    for (P& point : points) {
        vector->push_back(&point);
    }
}

// The element now in a slot, or null past the end.
P* ElementAt(const List& list, int32_t slot)
{
    return slot < LCount(&list) ? list.items[slot] : nullptr;
}

P* ElementAt(const std::vector<P*>& vector, int32_t slot)
{
    return static_cast<size_t>(slot) < vector.size() ? vector[static_cast<size_t>(slot)] : nullptr;
}

void FillList(benchmark::State& state)
{
    for (auto _ : state) {
        List list;
        Refill(&list);
        benchmark::DoNotOptimize(ElementAt(list, kElements - 1));
    }
}

// A new vector each time, as a caller would make one: it allocates as it grows.
void FillVector(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<P*> vector;
        Refill(&vector);
        benchmark::DoNotOptimize(ElementAt(vector, kElements - 1));
    }
}

void WalkList(benchmark::State& state)
{
    List list;
    Refill(&list);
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
    std::vector<P*> vector;
    Refill(&vector);
    for (auto _ : state) {
        int64_t sum = 0;
        for (auto it = vector.begin(); it != vector.end(); ++it) {
            sum += (*it)->x;
        }
        benchmark::DoNotOptimize(sum);
    }
}

void RemoveAllList(benchmark::State& state)
{
    List list;
    for (auto _ : state) {
        Refill(&list);
        int64_t sum = 0;
        P* point = nullptr;
        for (int32_t more = LFirst(&list, &point); more != 0; more = LNext(&list, &point)) {
            sum += LRemove(&list)->x;
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(LCount(&list));
    }
}

void RemoveAllVector(benchmark::State& state)
{
    std::vector<P*> vector;
    for (auto _ : state) {
        Refill(&vector);
        int64_t sum = 0;
        for (auto it = vector.begin(); it != vector.end();) {
            sum += (*it)->x;
            it = vector.erase(it);
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(vector.size());
    }
}

// state.range(0) is the slot of the element equal to the target.
void RemoveTargetList(benchmark::State& state)
{
    const auto slot = static_cast<int32_t>(state.range(0));
    const P target = points.at(static_cast<size_t>(slot));
    List list;
    for (auto _ : state) {
        Refill(&list);
        P* point = nullptr;
        for (int32_t more = LFirst(&list, &point); more != 0; more = LNext(&list, &point)) {
            if (PComp(point, &target) == 0) {
                LRemove(&list);
            }
        }
        benchmark::DoNotOptimize(LCount(&list));
        benchmark::DoNotOptimize(ElementAt(list, slot));
    }
}

void RemoveTargetVector(benchmark::State& state)
{
    const auto slot = static_cast<int32_t>(state.range(0));
    const P target = points.at(static_cast<size_t>(slot));
    std::vector<P*> vector;
    for (auto _ : state) {
        Refill(&vector);
        for (auto it = vector.begin(); it != vector.end();) {
            if (PComp(*it, &target) == 0) {
                it = vector.erase(it);
            } else {
                ++it;
            }
        }
        benchmark::DoNotOptimize(vector.size());
        benchmark::DoNotOptimize(ElementAt(vector, slot));
    }
}

// Each case runs ten times and counts its fastest run: on identical work the
// two containers then differ by less than the noise of a busy machine.
double Fastest(const std::vector<double>& times)
{
    return *std::min_element(times.begin(), times.end());
}

void Repeated(benchmark::internal::Benchmark* bench)
{
    bench->Repetitions(10)->ComputeStatistics("min", Fastest)->DisplayAggregatesOnly(true);
}

BENCHMARK(FillList)->Apply(Repeated);
BENCHMARK(FillVector)->Apply(Repeated);
BENCHMARK(WalkList)->Apply(Repeated);
BENCHMARK(WalkVector)->Apply(Repeated);
BENCHMARK(RemoveAllList)->Apply(Repeated);
BENCHMARK(RemoveAllVector)->Apply(Repeated);
BENCHMARK(RemoveTargetList)->Arg(0)->Arg(kElements / 2)->Arg(kElements - 1)->Apply(Repeated);
BENCHMARK(RemoveTargetVector)->Arg(0)->Arg(kElements / 2)->Arg(kElements - 1)->Apply(Repeated);

// Keeps the fastest time per iteration of each case, keyed by its name
// without the container, so that the list and vector runs of one case meet.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.aggregate_name != "min") {
                continue;
            }
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) {
                name += "/" + run.run_name.args;
            }
            for (const std::string container : {"List", "Vector"}) {
                const size_t at = name.find(container);
                if (at != std::string::npos) {
                    name.erase(at, container.size());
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
