#include "narrate.h"

namespace {

std::string Slot(int32_t slot)
{
    return "slot " + std::to_string(slot);
}

// "(4,5)", "(4,5) and (5,6)", "(4,5), (5,6) and 93 more".
std::string PointsFrom(const ListState& state, int32_t from)
{
    const int32_t total = state.count - from;
    std::string text = SlotText(state, from);
    if (total == 2) {
        text += " and " + SlotText(state, from + 1);
    } else if (total > 2) {
        text += ", " + SlotText(state, from + 1) + " and " + std::to_string(total - 2) + " more";
    }
    return text;
}

// What the next LNext does from the state after a step.
std::string WhatNextDelivers(const ListState& state)
{
    if (state.cursor + 1 < state.count) {
        return "the next LNext delivers " + SlotText(state, state.cursor + 1);
    }
    return "the next LNext returns 0";
}

std::string Elements(int32_t count)
{
    return std::to_string(count) + (count == 1 ? " element" : " elements");
}

std::string Comparison(int32_t result)
{
    switch (result) {
    case 0:
        return "equal";
    case 1:
        return "only x is equal, so they differ";
    case 2:
        return "only y is equal, so they differ";
    default:
        return "neither coordinate is equal";
    }
}

std::string ListName(int32_t list)
{
    return list == 0 ? "the list" : "list " + std::to_string(list);
}

// "count 32767, cursor 1".
std::string CountAndCursor(const ListState& state)
{
    return "count " + std::to_string(state.count) + ", cursor " + std::to_string(state.cursor);
}

// What changed in the list itself, its count, cursor or references, or ""
// when only the points it refers to did.
std::string ListChange(const ListState& previous, const ListState& now)
{
    if (previous.invalid != now.invalid) {
        return previous.invalid ? "it was not valid and now is, with " + CountAndCursor(now)
                                : "it was valid and now is not, with " + CountAndCursor(now);
    }
    if (previous.count != now.count) {
        return "its count went from " + std::to_string(previous.count) + " to " +
               std::to_string(now.count);
    }
    if (previous.cursor != now.cursor) {
        return "its cursor went from " +
               (previous.invalid ? std::to_string(previous.cursor) : CursorPlace(previous.cursor)) +
               " to " + (now.invalid ? std::to_string(now.cursor) : CursorPlace(now.cursor));
    }
    for (int32_t slot = 0; !now.invalid && slot < now.count; slot++) {
        if (previous.null_at[slot] != now.null_at[slot]) {
            return Slot(slot) + " went from " + SlotText(previous, slot) + " to " +
                   SlotText(now, slot);
        }
    }
    return "";
}

// The slots whose points differ: "slot 1 went from (2,3) to (9,9)", with
// how many more did.
std::string PointChange(const ListState& previous, const ListState& now)
{
    std::string first;
    int32_t more = 0;
    for (int32_t slot = 0; slot < now.count; slot++) {
        const P& was = previous.points[slot];
        const P& becomes = now.points[slot];
        if (was.x == becomes.x && was.y == becomes.y) {
            continue;
        }
        if (first.empty()) {
            first = Slot(slot) + " went from " + PointText(was) + " to " + PointText(becomes);
        } else {
            more++;
        }
    }
    if (more > 0) {
        first += ", and " + std::to_string(more) + (more == 1 ? " more slot" : " more slots") +
                 " changed";
    }
    return first;
}

}  // namespace

std::string CursorPlace(int32_t cursor)
{
    return cursor < 0 ? "-1 (before the first element)" : Slot(cursor);
}

std::string SlotText(const ListState& state, int32_t slot)
{
    return state.null_at[slot] ? "null" : PointText(state.points[slot]);
}

std::string CursorPointText(const ListState& state)
{
    return state.cursor < 0 ? "" : SlotText(state, state.cursor);
}

std::string DescribeSetP(int32_t x, int32_t y)
{
    return "SetP stored " + std::to_string(x) + " in x and " + std::to_string(y) +
           " in y of the point.";
}

std::string DescribeShowP(const P& point)
{
    return "ShowP wrote the point line " + PointText(point) + ".";
}

std::string DescribePComp(const P& first, const P& second, int32_t result)
{
    return "PComp compared " + PointText(first) + " with " + PointText(second) + ": " +
           Comparison(result) + ".";
}

std::string DescribeNullPoint(std::string_view call)
{
    return std::string(call) +
           " was given a null reference: it goes through it to the point, which is undefined "
           "and usually crashes the program.";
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

std::string DescribeInsert(const ListState& before, const ListState& after, const P* point)
{
    const std::string appended = point == nullptr ? "null" : PointText(*point);
    if (after.count == before.count) {
        return "LInSert refused " + appended +
               ": the list already holds 100 elements, so it wrote the full-list line and "
               "stored nothing.";
    }
    return "LInSert appended " + appended + " in " + Slot(before.count) + "; the cursor stays at " +
           CursorPlace(after.cursor) + ", so " + WhatNextDelivers(after) + ".";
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
    return "LFirst moved the cursor to slot 0 and delivered " + SlotText(after, 0) + ".";
}

std::string DescribeNext(const ListState& before, const ListState& after, int32_t result)
{
    if (result == 1) {
        return "LNext moved the cursor from " + CursorPlace(before.cursor) + " to " +
               Slot(after.cursor) + " and delivered " + SlotText(after, after.cursor) + ".";
    }
    if (after.count == 0) {
        return "LNext returned 0: the list is empty, so nothing was delivered.";
    }
    return "LNext returned 0: no element follows " + Slot(after.cursor) +
           ", the last, so the cursor stays there and nothing was delivered.";
}

std::string DescribeRemove(const ListState& before, const ListState& after)
{
    if (after.count == before.count) {
        return "LRemove returned null: the cursor is at " + CursorPlace(before.cursor) +
               ", on no element, so nothing was removed.";
    }
    const int32_t slot = before.cursor;
    std::string moved = slot < after.count ? "; " + PointsFrom(after, slot) + " moved down one slot"
                                           : "; no element followed it, so none moved";
    return "LRemove took " + SlotText(before, slot) + " out of " + Slot(slot) + moved +
           "; the cursor stepped back to " + CursorPlace(after.cursor) + ", so " +
           WhatNextDelivers(after) + ".";
}

std::string DescribeInvalid(std::string_view call, const ListState& before)
{
    return std::string(call) + " was called on a list that is not valid, with " +
           CountAndCursor(before) +
           ": a list that ListInit set up has a count from 0 to 100 and a cursor from -1 to "
           "count - 1. Was it used before ListInit?";
}

std::string DescribeChange(const ListState& previous, const ListState& now, int32_t since,
                           int32_t list)
{
    const std::string when = "Between step " + std::to_string(since) + " and this call, ";
    const std::string in_list = ListChange(previous, now);
    if (!in_list.empty()) {
        return when + ListName(list) + " changed without the library: " + in_list +
               ". The program wrote into the list itself.";
    }
    return when + "a point " + ListName(list) +
           " refers to changed: " + PointChange(previous, now) +
           ". The list holds references, so it shows what was written into its points since.";
}
