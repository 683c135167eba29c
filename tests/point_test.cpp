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
    for (const auto& c : cases) {
        const P before = c.point;
        EXPECT_EQ(ShowPOutput(c.point), c.line);
        EXPECT_EQ(c.point.x, before.x);
        EXPECT_EQ(c.point.y, before.y);
    }
}

TEST(PComp, TellsWhichCoordinatesAreEqualWhicheverWayRound)
{
    const struct {
        P first;
        P second;
        int32_t result;
    } cases[] = {
        {{1, 2}, {1, 2}, 0},   {{1, 2}, {1, 3}, 1},   {{1, 2}, {4, 2}, 2},
        {{1, 2}, {3, 4}, -1},  {{-5, 7}, {-5, 7}, 0}, {{-5, 7}, {5, 7}, 2},
        {{-5, 7}, {-5, -7}, 1}, {{0, 0}, {0, 0}, 0},
    };
    for (const auto& c : cases) {
        const P first = c.first;
        const P second = c.second;
        EXPECT_EQ(PComp(&first, &second), c.result) << first.x << ',' << first.y;
        EXPECT_EQ(PComp(&second, &first), c.result) << "swapped";
        EXPECT_EQ(PComp(&first, &first), 0) << "itself";
        EXPECT_EQ(first.x, c.first.x);
        EXPECT_EQ(first.y, c.first.y);
        EXPECT_EQ(second.x, c.second.x);
        EXPECT_EQ(second.y, c.second.y);
    }
}

}  // namespace
