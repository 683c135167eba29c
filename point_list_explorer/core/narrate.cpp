#include "narrate.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

std::string Slot(int32_t slot)
{
    return "slot " + std::to_string(slot);
}

// The point a slot refers to as a sentence names it: as SlotText gives it,
// but for one that cannot be read.
std::string SlotWords(const ListState& state, int32_t slot)
{
    return state.unreadable_at[slot] ? std::string(kUnreadableWords) : SlotText(state, slot);
}

// "(4,5)", "(4,5) and (5,6)", "(4,5), (5,6) and 93 more": the points of
// the slots from `from` to count - 1.
std::string PointsFrom(const ListState& state, int32_t from)
{
    const int32_t total = state.count - from;
    std::string text = SlotWords(state, from);
    if (total == 2) {
        text += " and " + SlotWords(state, from + 1);
    } else if (total > 2) {
        text += ", " + SlotWords(state, from + 1) + " and " + std::to_string(total - 2) + " more";
    }
    return text;
}

// "slot 2", "slots 2 and 3", "slots 2 to 9": the slots from first to last.
std::string SlotRange(int32_t first, int32_t last)
{
    if (first == last) {
        return Slot(first);
    }
    return "slots " + std::to_string(first) + (last == first + 1 ? " and " : " to ") +
           std::to_string(last);
}

// What the next LNext does from the state after a step.
std::string WhatNextDelivers(const ListState& state)
{
    if (state.cursor + 1 < state.count) {
        return "the next LNext delivers " + SlotWords(state, state.cursor + 1);
    }
    return "the next LNext returns 0";
}

// The text with its first letter a capital, to open a sentence.
std::string Capitalised(std::string text)
{
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') {
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    }
    return text;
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

// "count 32767, cursor 1".
std::string CountAndCursor(const ListState& state)
{
    return "count " + std::to_string(state.count) + ", cursor " + std::to_string(state.cursor);
}

// A count that changed by hand, with the slots it took in or left out:
// "its count went from 2 to 3, so slot 2 now refers to (3,3)".
std::string CountChange(const ListState& previous, const ListState& now)
{
    std::string change = "its count went from " + std::to_string(previous.count) + " to " +
                         std::to_string(now.count);
    if (now.invalid) {
        return change;
    }
    if (now.count > previous.count) {
        const bool one = now.count == previous.count + 1;
        return change + ", so " + SlotRange(previous.count, now.count - 1) +
               (one ? " now refers to " : " now refer to ") + PointsFrom(now, previous.count);
    }
    const bool one = previous.count == now.count + 1;
    return change + ", so " + SlotRange(now.count, previous.count - 1) + (one ? " is" : " are") +
           " no longer in it";
}

// A cursor that moved by hand, with the point it is on now, if any.
std::string CursorChange(const ListState& previous, const ListState& now)
{
    std::string change =
        "its cursor went from " +
        (previous.invalid ? std::to_string(previous.cursor) : CursorPlace(previous.cursor)) +
        " to " + (now.invalid ? std::to_string(now.cursor) : CursorPlace(now.cursor));
    if (!now.invalid && now.cursor >= 0) {
        change += ", which refers to " + SlotWords(now, now.cursor);
    }
    return change;
}

// Whether the slot's reference is of another kind in the two states: null,
// unreadable or a point.
bool ReferenceKindChanged(const ListState& previous, const ListState& now, int32_t slot)
{
    return previous.null_at[slot] != now.null_at[slot] ||
           previous.unreadable_at[slot] != now.unreadable_at[slot];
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
        return CountChange(previous, now);
    }
    if (previous.cursor != now.cursor) {
        return CursorChange(previous, now);
    }
    for (int32_t slot = 0; !now.invalid && slot < now.count; slot++) {
        if (ReferenceKindChanged(previous, now, slot)) {
            return Slot(slot) + " went from " + SlotWords(previous, slot) + " to " +
                   SlotWords(now, slot);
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

char* PutSlotText(const ListState& state, int32_t slot, char* out)
{
    const auto put = [out](std::string_view word) {
        return std::copy(word.begin(), word.end(), out);
    };
    if (state.unreadable_at[slot]) {
        return put("unreadable");
    }
    if (state.null_at[slot]) {
        return put("null");
    }
    return PutPoint(out, state.points[slot].x, state.points[slot].y);
}

std::string SlotText(const ListState& state, int32_t slot)
{
    std::array<char, kMostSlotBytes> text{};
    return {text.data(), static_cast<size_t>(PutSlotText(state, slot, text.data()) - text.data())};
}

std::string ListLabel(int32_t list, std::string_view name)
{
    const std::string number = "list " + std::to_string(list);
    if (name.empty()) {
        return list == 0 ? "the list" : number;
    }
    return "the list '" + std::string(name) + "'" + (list == 0 ? "" : " (" + number + ")");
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

std::string DescribeInsert(const ListState& before, const ListState& after,
                           std::string_view appended)
{
    if (after.count == before.count) {
        return "LInSert refused " + std::string(appended) +
               ": the list already holds 100 elements, so it wrote the full-list line and "
               "stored nothing.";
    }
    return "LInSert appended " + std::string(appended) + " in " + Slot(before.count) +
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
    return "LFirst moved the cursor to slot 0 and delivered " + SlotWords(after, 0) + ".";
}

std::string DescribeNext(const ListState& before, const ListState& after, int32_t result)
{
    if (result == 1) {
        return "LNext moved the cursor from " + CursorPlace(before.cursor) + " to " +
               Slot(after.cursor) + " and delivered " + SlotWords(after, after.cursor) + ".";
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
    return "LRemove took " + SlotWords(before, slot) + " out of " + Slot(slot) + moved +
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
                           std::string_view list)
{
    const std::string when = "Between step " + std::to_string(since) + " and this call, ";
    const std::string in_list = ListChange(previous, now);
    if (!in_list.empty()) {
        return when + std::string(list) + " changed without the library: " + in_list +
               ". The program wrote into the list itself.";
    }
    return when + "a point " + std::string(list) +
           " refers to changed: " + PointChange(previous, now) +
           ". The list holds references, so it shows what was written into its points since.";
}

std::string DescribeNotSetUp(std::string_view list, const ListState& before, int32_t told_at)
{
    if (told_at > 0) {
        return Capitalised(std::string(list)) + " is still used before any ListInit (step " +
               std::to_string(told_at) + " says more).";
    }
    return Capitalised(std::string(list)) +
           " is used before any ListInit: unless the program set it up some other way, its "
           "count, cursor and references are whatever its memory held, here count " +
           std::to_string(before.count) + " and cursor " + std::to_string(before.cursor) +
           ". Call ListInit on a list before anything else.";
}

std::string DescribeFullListLine(const ListState& before, bool set_up)
{
    return "LInSert wrote the full-list line because the count it found, " +
           std::to_string(before.count) + ", is 100 or more. It is not the count of a full list: " +
           (set_up ? "the program wrote it into the list itself."
                   : "no ListInit set the list up, so its count is whatever its memory held.");
}

std::string DescribeUnreadable(std::string_view list, const ListState& state, int32_t told_at)
{
    constexpr int32_t kSlotsNamed = 3;
    std::vector<int32_t> slots;
    for (int32_t slot = 0; !state.invalid && slot < state.count; slot++) {
        if (state.unreadable_at[slot]) {
            slots.push_back(slot);
        }
    }
    if (slots.empty()) {
        return "";
    }
    const auto count = static_cast<int32_t>(slots.size());
    const int32_t named = std::min(count, kSlotsNamed);
    std::string text = count == 1 ? "Slot " : "Slots ";
    for (int32_t index = 0; index < named; index++) {
        const bool last_named = index + 1 == named;
        text += index == 0 ? "" : (last_named && count == named ? " and " : ", ");
        text += std::to_string(slots[static_cast<size_t>(index)]);
    }
    if (count > named) {
        text += " and " + std::to_string(count - named) + " more";
    }
    text += " of " + std::string(list);
    if (told_at > 0) {
        return text + (count == 1 ? " refers to a point" : " refer to points") +
               " that cannot be read (step " + std::to_string(told_at) + " says why).";
    }
    text += (count == 1 ? " refers to a point that cannot be read: the tracer found no memory "
                          "it could read behind the reference, which is garbage or leads to "
                          "memory that was freed."
                        : " refer to points that cannot be read: the tracer found no memory it "
                          "could read behind their references, which are garbage or lead to "
                          "memory that was freed.");
    return text + " The library only stores and hands out references, so it went on; going "
                  "through one to its point, as ShowP does, would crash the program.";
}

std::string DescribeUnreadableResult(std::string_view call)
{
    return std::string(call) +
           " returned a reference whose point cannot be read: the tracer found no memory it "
           "could read behind it. Going through it to the point, as ShowP does, would crash the "
           "program.";
}

std::string DescribeWalkEnded(int32_t ended_at, bool by_first)
{
    return "The walk already ended at step " + std::to_string(ended_at) + ", where " +
           (by_first ? "LFirst" : "LNext") +
           " returned 0: this LNext returns 0 again and delivers nothing. LFirst starts a new "
           "walk.";
}

std::string DescribeNothingToRemove(const ListState& before)
{
    return "LRemove found no element under the cursor, at " + CursorPlace(before.cursor) +
           ", so it removed nothing and returned null. Remove after an LFirst or LNext that "
           "returned 1, which puts the cursor on an element.";
}

std::string DescribeCut(int32_t calls)
{
    return "the trace stops here: the program made more than " + std::to_string(calls) + " calls";
}
