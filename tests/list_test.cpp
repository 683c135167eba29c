#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "list_model.h"
#include "point_list.h"

namespace {

class CursorList : public testing::Test {
protected:
    void SetUp() override { ListInit(&list); }

    // Appends the first count of a b c d e.
    void Append(int count)
    {
        for (int i = 0; i < count; i++) {
            LInSert(&list, &points[static_cast<size_t>(i)]);
        }
    }

    // Walks from the first element until the cursor rests on slot.
    void WalkTo(int slot)
    {
        ASSERT_EQ(LFirst(&list, &delivered), 1);
        for (int i = 0; i < slot; i++) {
            ASSERT_EQ(LNext(&list, &delivered), 1);
        }
        ASSERT_EQ(list.cursor, slot);
    }

    std::vector<P*> Elements() const { return {list.items, list.items + list.count}; }

    List list{};
    std::array<P, 5> points{{{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}}};
    P* const a = &points.at(0);
    P* const b = &points.at(1);
    P* const c = &points.at(2);
    P* const d = &points.at(3);
    P* const e = &points.at(4);
    P sentinel{0, 0};
    P* delivered = &sentinel;
};

// The list is its array of 100 references and two 32-bit integers, and
// nothing more.
static_assert(std::is_same_v<decltype(List::items), P* [100]>);
static_assert(sizeof(List) == sizeof(List::items) + 2 * sizeof(int32_t));

TEST_F(CursorList, FreshListIsEmptyAndDeliversNothing)
{
    EXPECT_EQ(LCount(&list), 0);
    EXPECT_EQ(list.cursor, -1);
    EXPECT_EQ(LNext(&list, &delivered), 0);
    EXPECT_EQ(LFirst(&list, &delivered), 0);
    EXPECT_EQ(delivered, &sentinel);
    EXPECT_EQ(list.cursor, -1);
}

TEST_F(CursorList, LNextAloneWalksAFreshListInAppendOrder)
{
    Append(5);
    EXPECT_EQ(list.cursor, -1) << "appending leaves the cursor";
    for (const P* expected : {a, b, c, d, e}) {
        ASSERT_EQ(LNext(&list, &delivered), 1);
        EXPECT_EQ(delivered, expected);
    }
    EXPECT_EQ(LNext(&list, &delivered), 0);
    EXPECT_EQ(delivered, e);
    EXPECT_EQ(list.cursor, 4);
    EXPECT_EQ(LNext(&list, &delivered), 0) << "an ended walk stays ended";
    EXPECT_EQ(list.cursor, 4);
}

TEST_F(CursorList, LFirstRestartsTheWalkWhereverTheCursorStood)
{
    Append(5);
    WalkTo(3);
    ASSERT_EQ(LFirst(&list, &delivered), 1);
    EXPECT_EQ(delivered, a);
    EXPECT_EQ(list.cursor, 0);
    ASSERT_EQ(LNext(&list, &delivered), 1);
    EXPECT_EQ(delivered, b);
}

TEST_F(CursorList, ElementAppendedAfterAnEndedWalkIsDeliveredNext)
{
    // before: a b, cursor on b (walk ended); after: a b c, cursor on c
    Append(2);
    WalkTo(1);
    ASSERT_EQ(LNext(&list, &delivered), 0);
    LInSert(&list, c);
    EXPECT_EQ(list.cursor, 1);
    ASSERT_EQ(LNext(&list, &delivered), 1);
    EXPECT_EQ(delivered, c);
}

TEST_F(CursorList, AcceptsRepeatedAndNullReferences)
{
    LInSert(&list, a);
    LInSert(&list, a);
    LInSert(&list, nullptr);
    EXPECT_EQ(Elements(), (std::vector<P*>{a, a, nullptr}));
    std::vector<P*> walked;
    while (LNext(&list, &delivered) != 0) {
        walked.push_back(delivered);
    }
    EXPECT_EQ(walked, Elements());
}

TEST_F(CursorList, ListInitAgainEmptiesTheListAndLeavesThePoints)
{
    Append(3);
    WalkTo(2);
    ListInit(&list);
    EXPECT_EQ(LCount(&list), 0);
    EXPECT_EQ(list.cursor, -1);
    EXPECT_EQ(LFirst(&list, &delivered), 0);
    EXPECT_EQ(c->x, 3);
    EXPECT_EQ(c->y, 4);
}

TEST_F(CursorList, HoldsAHundredAndRefusesEachFurtherAppendWithOneLine)
{
    for (int i = 0; i < LIST_CAPACITY - 1; i++) {
        LInSert(&list, a);
    }
    WalkTo(2);
    testing::internal::CaptureStdout();
    LInSert(&list, b);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "the 100th append fits";
    ASSERT_EQ(LCount(&list), 100);
    EXPECT_EQ(list.items[99], b);
    const std::vector<P*> full = Elements();

    for (int refused = 1; refused <= 3; refused++) {
        testing::internal::CaptureStdout();
        LInSert(&list, c);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), FullListLine())
            << "append " << 100 + refused;
        EXPECT_EQ(LCount(&list), 100);
        EXPECT_EQ(list.cursor, 2);
        EXPECT_EQ(Elements(), full);
    }
}

TEST_F(CursorList, LRemoveTakesTheCursorElementAndTheWalkGoesOnAfterIt)
{
    const struct {
        int count;
        int slot;
        P* removed;
        std::vector<P*> left;
        P* next;  // what the following LNext delivers, null for none
    } cases[] = {
        // before: a b c d e, cursor on a; after: b c d e, cursor before b
        {5, 0, a, {b, c, d, e}, b},
        // before: a b c d e, cursor on b; after: a c d e, cursor on a
        {5, 1, b, {a, c, d, e}, c},
        // before: a b c d e, cursor on e; after: a b c d, cursor on d
        {5, 4, e, {a, b, c, d}, nullptr},
        // before: a, cursor on a; after: empty, cursor before the start
        {1, 0, a, {}, nullptr},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << "count " << test.count << ", slot " << test.slot);
        ListInit(&list);
        Append(test.count);
        WalkTo(test.slot);
        EXPECT_EQ(LRemove(&list), test.removed);
        EXPECT_EQ(Elements(), test.left);
        EXPECT_EQ(LCount(&list), test.count - 1);
        EXPECT_EQ(list.cursor, test.slot - 1);
        delivered = &sentinel;
        EXPECT_EQ(LNext(&list, &delivered), test.next != nullptr ? 1 : 0);
        EXPECT_EQ(delivered, test.next != nullptr ? test.next : &sentinel);
    }
}

TEST_F(CursorList, TwoRemovesInARowTakeTheCursorElementThenTheOneBefore)
{
    // before: a b c d e, cursor on c; after: a d e, cursor before a
    Append(5);
    WalkTo(2);
    EXPECT_EQ(LRemove(&list), c);
    EXPECT_EQ(LRemove(&list), b);
    EXPECT_EQ(Elements(), (std::vector<P*>{a, d, e}));
    EXPECT_EQ(list.cursor, 0);
}

TEST_F(CursorList, WalkThatRemovesEveryElementMeetsEachOnceAndEmptiesTheList)
{
    Append(5);
    std::vector<P*> met;
    for (int more = LFirst(&list, &delivered); more != 0; more = LNext(&list, &delivered)) {
        met.push_back(delivered);
        EXPECT_EQ(LRemove(&list), delivered);
    }
    EXPECT_EQ(met, (std::vector<P*>{a, b, c, d, e}));
    EXPECT_EQ(LCount(&list), 0);
    EXPECT_EQ(list.cursor, -1);
    EXPECT_EQ(LFirst(&list, &delivered), 0);
}

TEST_F(CursorList, WalkThatRemovesSomeElementsStillMeetsEveryOne)
{
    // before: a b c d e; the walk removes b, c and e; after: a d
    Append(5);
    std::vector<P*> met;
    for (int more = LFirst(&list, &delivered); more != 0; more = LNext(&list, &delivered)) {
        met.push_back(delivered);
        if (delivered == b || delivered == c || delivered == e) {
            EXPECT_EQ(LRemove(&list), delivered);
        }
    }
    EXPECT_EQ(met, (std::vector<P*>{a, b, c, d, e}));
    EXPECT_EQ(Elements(), (std::vector<P*>{a, d}));
    EXPECT_EQ(list.cursor, 1);
}

TEST_F(CursorList, LRemoveWithTheCursorOnNoElementReturnsNullAndChangesNothing)
{
    // Fresh list, emptied list, and cursor back before the first element.
    struct Case {
        const char* name;
        std::function<void()> prepare;
    };
    const Case cases[] = {
        {"fresh", [] {}},
        {"appended, not walked", [this] { Append(5); }},
        {"emptied",
         [this] {
             Append(1);
             WalkTo(0);
             LRemove(&list);
         }},
        {"first element just removed",
         [this] {
             Append(5);
             WalkTo(0);
             LRemove(&list);
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ListInit(&list);
        test.prepare();
        const List before = list;
        EXPECT_EQ(LRemove(&list), nullptr);
        EXPECT_EQ(list.count, before.count);
        EXPECT_EQ(list.cursor, before.cursor);
        EXPECT_EQ(Elements(), std::vector<P*>(before.items, before.items + before.count));
    }
}

}  // namespace
