// Drives the real list and a reference model through long random sequences
// of operations and checks after every step that they agree.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "list_model.h"

namespace {

constexpr int kSequences = 4000;
constexpr int kMaxSteps = 600;

// Each sequence draws its own mix, so that some fill the list past its
// capacity, some empty it often and some walk it at length.
std::discrete_distribution<int> DrawMix(std::mt19937& rng)
{
    const int append = std::array{2, 6, 20}[rng() % 3];
    const int init = static_cast<int>(rng() % 2);
    // Weights in the order of ListOp: Init, Append, Count, First, Next, Remove.
    return {static_cast<double>(init), static_cast<double>(append), 1, 2, 6, 3};
}

TEST(ListModel, AgreesWithTheListOverRandomSequences)
{
    std::mt19937 rng(20261220);
    std::array<P, 4> points{{{1, 2}, {2, 3}, {1, 2}, {-5, 7}}};
    std::array<P*, 5> references{&points.at(0), &points.at(1), &points.at(2), &points.at(3),
                                 nullptr};
    ModelCoverage coverage;
    long refusals_seen = 0;

    for (int sequence = 0; sequence < kSequences; sequence++) {
        List list{};
        ListInit(&list);
        ListModel model;
        auto mix = DrawMix(rng);
        const int steps = 1 + static_cast<int>(rng() % kMaxSteps);
        const long refused_before = coverage.refused_appends;

        testing::internal::CaptureStdout();
        std::string failure;
        int step = 0;
        for (; step < steps && failure.empty(); step++) {
            const ListStep next{static_cast<ListOp>(mix(rng)),
                                references[rng() % references.size()]};
            failure = ApplyStep(&list, &model, next, &coverage);
        }
        const std::string written = testing::internal::GetCapturedStdout();
        ASSERT_EQ(failure, "") << "sequence " << sequence << ", step " << step;

        std::string expected;
        for (long i = refused_before; i < coverage.refused_appends; i++) {
            expected += FullListLine();
        }
        ASSERT_EQ(written, expected) << "sequence " << sequence;
        refusals_seen += coverage.refused_appends - refused_before;
    }
    // The sequences must have reached the edges for the agreement to mean much.
    EXPECT_GT(refusals_seen, 1000);
    EXPECT_GT(coverage.removals, 10000);
    EXPECT_GT(coverage.removals_on_no_element, 1000);
}

}  // namespace
