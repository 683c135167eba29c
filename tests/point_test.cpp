/*
 * Checks SetP, ShowP and PComp on single points, with no list. ShowP's text is caught from stdout
 * through ShowPOutput, while SetP is judged by the fields it leaves and PComp by what it returns.
 * The ShowP and PComp tests also compare the points with their first values afterwards, since
 * neither call may change its arguments.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "point_list.h"

namespace {

std::string ShowPOutput(const P& point)
{
    testing::internal::CaptureStdout();
    ShowP(&point);
    return testing::internal::GetCapturedStdout();
}

TEST(SetP, StoresBothCoordinatesAndReplacesEarlierOnes)
{
    P point{7, 7};
    SetP(&point, -3, 9);
    EXPECT_EQ(point.x, -3);
    EXPECT_EQ(point.y, 9);
    SetP(&point, 4, -8);
    EXPECT_EQ(point.x, 4);
    EXPECT_EQ(point.y, -8);
}

TEST(ShowP, WritesOneLineAtNaturalWidthAndLeavesPointAlone)
{
    const struct {
        P point;
        const char* line;
    } cases[] = {
        {{1, 2}, "(1,2)\n"},
        {{3, 4}, "(3,4)\n"},
        {{-5, 7}, "(-5,7)\n"},
        {{0, -10}, "(0,-10)\n"},
        {{INT32_MAX, INT32_MIN}, "(2147483647,-2147483648)\n"},
    };
    for (const auto& test : cases) {
        const P before = test.point;
        EXPECT_EQ(ShowPOutput(test.point), test.line);
        EXPECT_EQ(test.point.x, before.x);
        EXPECT_EQ(test.point.y, before.y);
    }
}

TEST(PComp, TellsWhichCoordinatesAreEqualWhicheverWayRound)
{
    // 1 means that only x is equal, 2 only y, 0 both and -1 neither: (1,2) and (4,2) share y, so
    // 2. The result is no ordering, so swapping the arguments must not change it.
    const struct {
        P first;
        P second;
        int32_t result;
    } cases[] = {
        {{1, 2}, {1, 2}, 0},   {{1, 2}, {1, 3}, 1},  {{1, 2}, {4, 2}, 2},    {{1, 2}, {3, 4}, -1},
        {{-5, 7}, {-5, 7}, 0}, {{-5, 7}, {5, 7}, 2}, {{-5, 7}, {-5, -7}, 1}, {{0, 0}, {0, 0}, 0},
    };
    for (const auto& test : cases) {
        const P first = test.first;
        const P second = test.second;
        EXPECT_EQ(PComp(&first, &second), test.result) << first.x << ',' << first.y;
        EXPECT_EQ(PComp(&second, &first), test.result) << "swapped";
        EXPECT_EQ(PComp(&first, &first), 0) << "itself";
        EXPECT_EQ(first.x, test.first.x);
        EXPECT_EQ(first.y, test.first.y);
        EXPECT_EQ(second.x, test.second.x);
        EXPECT_EQ(second.y, test.second.y);
    }
}

}  // namespace
