// The text of each call as a step shows it, with the explorer's names for
// its arguments and with a program's own texts in their places.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "call_text.h"

namespace {

// Holds the text builders to the strings a step shows. Each row pairs a string built by one call
// with the exact text it must equal, and a single loop compares them, so another call form needs
// only another row. The builders all run while the table is filled, before the first comparison.
struct Case {
    std::string built;
    const char* expected;
};

TEST(CallText, EachCallWithTheExplorersArgumentsAndWithAProgramsOwn)
{
    // The LFirst and LNext rows fix when the point is shown: a result of 0 drops it even if one is
    // passed, so "(9,9)" vanishes after "-> 0". With 1, a receiver "&point" reads as "point =
    // (1,2)", while a plain pointer "pp" reads as "*pp = (5,6)".
    const std::vector<Case> cases = {
        {SetPCall(kPointArgument, "1", "2"), "SetP(point, 1, 2)"},
        {SetPCall(kNullArgument, "x", "y"), "SetP(NULL, x, y)"},
        {ShowPCall(kPointArgument), "ShowP(point)"},
        {PCompCall(kPointArgument, "&target", 0), "PComp(point, &target) -> 0"},
        {PCompCall("first", "second", 3), "PComp(first, second) -> 3"},
        {ListInitCall(kListArgument), "ListInit(&list)"},
        {InsertCall(kListArgument, kPointArgument), "LInSert(&list, point)"},
        {InsertCall("&to", "LRemove(&from)"), "LInSert(&to, LRemove(&from))"},
        {CountCall(kListArgument, 5), "LCount(&list) -> 5"},
        {RemoveCall(kListArgument, "(3,4)"), "LRemove(&list) -> (3,4)"},
        {RemoveCall("lists[1]", "null"), "LRemove(lists[1]) -> null"},
        {FirstCall(kListArgument, kReceiverArgument, 1, "(1,2)"),
         "LFirst(&list, &point) -> 1, point = (1,2)"},
        {FirstCall(kListArgument, kReceiverArgument, 0, ""), "LFirst(&list, &point) -> 0"},
        {NextCall(kListArgument, kReceiverArgument, 1, "null"),
         "LNext(&list, &point) -> 1, point = null"},
        {NextCall("&l", "&cur", 0, "(9,9)"), "LNext(&l, &cur) -> 0"},
        {NextCall("list", "pp", 1, "(5,6)"), "LNext(list, pp) -> 1, *pp = (5,6)"},
        {MallocCall(kPointArgument), "point = malloc(sizeof(P))"},
        {FreeCall("list.items[12]"), "free(list.items[12])"},
        {CallText("srand", {CallText("time", {kNullArgument})}), "srand(time(NULL))"},
        {CallText("f", {}), "f()"},
        {CallText("SetP", {"&target", "rand() % 7 + 1", "rand() % 7 + 1"}, "(3,4)"),
         "SetP(&target, rand() % 7 + 1, rand() % 7 + 1) -> (3,4)"},
    };
    for (const Case& call : cases) {
        // A mismatch does not end the loop, so one run reports every wrong row.
        EXPECT_EQ(call.built, call.expected);
    }
}

}  // namespace
