#include "narrate.h"

namespace {

std::string Slot(int32_t slot)
{
    return "slot " + std::to_string(slot);
}

const P& At(const ListState& state, int32_t slot)
{
    return state.points[slot];
}

// "(4,5)", "(4,5) and (5,6)", "(4,5), (5,6) and 93 more".
std::string PointsFrom(const ListState& state, int32_t from)
{
    const int32_t total = state.count - from;
    std::string text = PointText(At(state, from));
    if (total == 2) {
        text += " and " + PointText(At(state, from + 1));
    } else if (total > 2) {
        text +=
            ", " + PointText(At(state, from + 1)) + " and " + std::to_string(total - 2) + " more";
    }
    return text;
}

// What the next LNext does from the state after a step.
std::string WhatNextDelivers(const ListState& state)
{
    if (state.cursor + 1 < state.count) {
        return "the next LNext delivers " + PointText(At(state, state.cursor + 1));
    }
    return "the next LNext returns 0";
}

std::string Elements(int32_t count)
{
    return std::to_string(count) + (count == 1 ? " element" : " elements");
}

}  // namespace

std::string CursorPlace(int32_t cursor)
{
    return cursor < 0 ? "-1 (before the first element)" : Slot(cursor);
}

std::string DescribeInit(int32_t released)
{
    std::string sentence =
        "ListInit emptied the list and put the cursor at -1, before the first element";
    if (released > 0) {
        sentence += "; the " + std::to_string(released) + (released == 1 ? " point" : " points") +
                    " it referred to " + (released == 1 ? "was" : "were") + " freed first";
    }
    return sentence + ".";
}

std::string DescribeInsert(const ListState& before, const ListState& after, const P& point)
{
    if (after.count == before.count) {
        return "LInSert refused " + PointText(point) +
               ": the list already holds 100 elements, so it wrote the full-list line and "
               "stored nothing.";
    }
    return "LInSert appended " + PointText(point) + " in " + Slot(before.count) +
           "; the cursor stays at " + CursorPlace(after.cursor) + ", so " +
           WhatNextDelivers(after) + ".";
}

std::string DescribeCount(int32_t count)
{
    return "LCount returned " + std::to_string(count) + ": the list holds " + Elements(count) + ".";
}

std::string DescribeFirst(const ListState& after, int32_t result)
{
    if (result == 0) {
        return "LFirst returned 0: the list is empty, so nothing was delivered and the cursor "
               "stays at -1.";
    }
    return "LFirst moved the cursor to slot 0 and delivered " + PointText(At(after, 0)) + ".";
}

std::string DescribeNext(const ListState& before, const ListState& after, int32_t result)
{
    if (result == 1) {
        return "LNext moved the cursor from " + CursorPlace(before.cursor) + " to " +
               Slot(after.cursor) + " and delivered " + PointText(At(after, after.cursor)) + ".";
    }
    if (after.count == 0) {
        return "LNext returned 0: the list is empty, so nothing was delivered.";
    }
    return "LNext returned 0: no element follows " + Slot(after.cursor) +
           ", the last, so the cursor stays there and nothing was delivered.";
}

std::string DescribeRemove(const ListState& before, const ListState& after, const P* removed)
{
    if (removed == nullptr) {
        return "LRemove returned null: the cursor is at " + CursorPlace(before.cursor) +
               ", on no element, so nothing was removed.";
    }
    const int32_t slot = before.cursor;
    std::string moved = slot < after.count ? "; " + PointsFrom(after, slot) + " moved down one slot"
                                           : "; no element followed it, so none moved";
    return "LRemove took " + PointText(*removed) + " out of " + Slot(slot) + moved +
           "; the cursor stepped back to " + CursorPlace(after.cursor) + ", so " +
           WhatNextDelivers(after) + ".";
}

std::string FirstCall(int32_t result, const ListState& after)
{
    return result == 0 ? "LFirst(&list, &point) -> 0"
                       : "LFirst(&list, &point) -> 1, point = " + PointText(At(after, 0));
}

std::string NextCall(int32_t result, const ListState& after)
{
    return result == 0 ? "LNext(&list, &point) -> 0"
                       : "LNext(&list, &point) -> 1, point = " + PointText(At(after, after.cursor));
}

std::string RemoveCall(const P* removed)
{
    return std::string("LRemove(&list) -> ") + (removed == nullptr ? "null" : PointText(*removed));
}
