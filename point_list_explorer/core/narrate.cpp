/*
 * Turns what was recorded about a call, mostly the list states before and after it and some step
 * numbers, into a sentence for the reader. A Describe function compares those values, picks a
 * whole template marked with N_, and gives Words its arguments as Phrases, which may be built by
 * Words themselves, as a slot or a range of slots is. Nothing is kept between calls. Two rules run
 * through the code: a state marked invalid has its count and cursor printed as bare numbers and
 * its slots left unread, and a told_at above 0 names the step that already gave the long
 * explanation, so a shorter sentence points there.
 */
#include "narrate.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// The number is printed as given, with no range check. A cursor that may be -1 goes through
// CursorPlace, which has words for that case.
Phrase Slot(int32_t slot)
{
    return Words(N_("slot %1$s"), {Number(slot)});
}

// The point a slot refers to as a sentence names it: as SlotText gives it,
// but for one that cannot be read.
Phrase SlotWords(const ListState& state, int32_t slot)
{
    // The unreadable case is taken out before SlotText, whose bare word "unreadable" would
    // otherwise land in the sentence. A null reference still comes from SlotText, as "null".
    return state.unreadable_at[slot] ? Words(kUnreadableWords) : AsIs(SlotText(state, slot));
}

// "(4,5)", "(4,5) and (5,6)", "(4,5), (5,6) and 93 more": the points of
// the slots from `from` to count - 1.
Phrase PointsFrom(const ListState& state, int32_t from)
{
    // At least one slot must remain from `from` on: a total of 0 would fall through to the last
    // template, read slots beyond the count and print "-2 more". CountChange calls this only for a
    // count that grew, and DescribeRemove only when an element followed the removed one.
    const int32_t total = state.count - from;
    if (total == 1) {
        return SlotWords(state, from);
    }
    if (total == 2) {
        return Words(N_("%1$s and %2$s"), {SlotWords(state, from), SlotWords(state, from + 1)});
    }
    // Two points are named and the rest counted: with a count of 95 and `from` 0, total is 95, so
    // the sentence ends in "and 93 more".
    return Words(N_("%1$s, %2$s and %3$s more"),
                 {SlotWords(state, from), SlotWords(state, from + 1), Number(total - 2)});
}

// "slot 2", "slots 2 and 3", "slots 2 to 9": the slots from first to last.
Phrase SlotRange(int32_t first, int32_t last)
{
    if (first == last) {
        return Slot(first);
    }
    // Two neighbouring slots are joined by "and", since "to" suggests slots in between; 2 and 3
    // give "slots 2 and 3", 2 and 9 give "slots 2 to 9". first must not be greater than last.
    return Words(last == first + 1 ? N_("slots %1$s and %2$s") : N_("slots %1$s to %2$s"),
                 {Number(first), Number(last)});
}

// "count 32767, cursor 1".
Phrase CountAndCursor(const ListState& state)
{
    return Words(N_("count %1$s, cursor %2$s"), {Number(state.count), Number(state.cursor)});
}

// A count that changed by hand, with the slots it took in or left out:
// "its count went from 2 to 3, so slot 2 now refers to (3,3)".
Phrase CountChange(const ListState& previous, const ListState& now)
{
    const Phrase was = Number(previous.count);
    const Phrase becomes = Number(now.count);
    // ListChange comes here only when both states have the same invalid flag, so both are invalid
    // in this branch. Their counts may lie outside the slots a state holds, so just the two
    // numbers are told and no slot is looked up.
    if (now.invalid) {
        return Words(N_("its count went from %1$s to %2$s"), {was, becomes});
    }
    // The slots taken in start at the old count and end one below the new one. From 2 to 5,
    // SlotRange(2, 4) gives "slots 2 to 4", and PointsFrom(now, 2) names the points in slots 2 and
    // 3 and adds "1 more". The points come from `now`, because the old count did not cover them.
    if (now.count > previous.count) {
        const bool one = now.count == previous.count + 1;
        return Words(one ? N_("its count went from %1$s to %2$s, so %3$s now refers to %4$s")
                         : N_("its count went from %1$s to %2$s, so %3$s now refer to %4$s"),
                     {was, becomes, SlotRange(previous.count, now.count - 1),
                      PointsFrom(now, previous.count)});
    }
    // Reached only with a smaller count, as ListChange has ruled out equal ones. From 5 to 3, the
    // slots left out are 3 and 4. `one` selects between "is" and "are" by choosing a whole
    // template, which leaves the grammar to each translation.
    const bool one = previous.count == now.count + 1;
    return Words(one ? N_("its count went from %1$s to %2$s, so %3$s is no longer in it")
                     : N_("its count went from %1$s to %2$s, so %3$s are no longer in it"),
                 {was, becomes, SlotRange(now.count, previous.count - 1)});
}

// A cursor that moved by hand, with the point it is on now, if any.
Phrase CursorChange(const ListState& previous, const ListState& now)
{
    // An invalid list's cursor is printed as the number it is: CursorPlace would turn a cursor of
    // -7 into the words for -1.
    const Phrase was = previous.invalid ? Number(previous.cursor) : CursorPlace(previous.cursor);
    const Phrase becomes = now.invalid ? Number(now.cursor) : CursorPlace(now.cursor);
    // Both tests must hold before the cursor is used as a slot index: -1 stands on no element, and
    // an invalid list's cursor may be any number.
    if (!now.invalid && now.cursor >= 0) {
        return Words(N_("its cursor went from %1$s to %2$s, which refers to %3$s"),
                     {was, becomes, SlotWords(now, now.cursor)});
    }
    return Words(N_("its cursor went from %1$s to %2$s"), {was, becomes});
}

// Whether the slot's reference is of another kind in the two states: null,
// unreadable or a point.
bool ReferenceKindChanged(const ListState& previous, const ListState& now, int32_t slot)
{
    return previous.null_at[slot] != now.null_at[slot] ||
           previous.unreadable_at[slot] != now.unreadable_at[slot];
}

// What changed in the list itself, its count, cursor or references, or
// nothing when only the points it refers to did.
Phrase ListChange(const ListState& previous, const ListState& now)
{
    // The tests run from the widest change to the narrowest and the first that holds decides the
    // sentence, so a list whose count and cursor both changed is described by its count alone. The
    // order also protects the loops below: once they run, both states have the same validity and
    // the same count, so one bound serves for both.
    if (previous.invalid != now.invalid) {
        return Words(previous.invalid ? N_("it was not valid and now is, with %1$s")
                                      : N_("it was valid and now is not, with %1$s"),
                     {CountAndCursor(now)});
    }
    if (previous.count != now.count) {
        return CountChange(previous, now);
    }
    if (previous.cursor != now.cursor) {
        return CursorChange(previous, now);
    }
    // The invalid test is in the loop condition because an invalid list's count is no usable bound
    // for the slots.
    for (int32_t slot = 0; !now.invalid && slot < now.count; slot++) {
        if (ReferenceKindChanged(previous, now, slot)) {
            return Words(N_("%1$s went from %2$s to %3$s"),
                         {Slot(slot), SlotWords(previous, slot), SlotWords(now, slot)});
        }
    }
    // This is a second pass on purpose: a change of kind in any slot is told ahead of a swapped
    // reference, even one in a lower slot. If slot 0 holds another reference and slot 4 became
    // null, slot 4 is the one described.
    for (int32_t slot = 0; !now.invalid && slot < now.count; slot++) {
        if (ReferenceSwapped(previous, now, slot)) {
            // The template uses %3$s before %2$s. The arguments keep the order slot, old, new, and
            // the placeholder numbers do the reordering.
            return Words(N_("%1$s now holds another reference, to %3$s, where it held one to %2$s"),
                         {Slot(slot), SlotWords(previous, slot), SlotWords(now, slot)});
        }
    }
    // The empty phrase is an answer, not a failure: DescribeChange and ListItselfChanged test for
    // it with SaysNothing.
    return AsIs("");
}

// The slots whose points differ: "slot 1 went from (2,3) to (9,9)", with
// how many more did.
Phrase PointChange(const ListState& previous, const ListState& now)
{
    // The two states must have the same count: FirstChangedPoint runs up to the count of
    // `previous`, the loop below up to that of `now`. DescribeChange ensures this by calling here
    // only after ListChange found no difference.
    const int32_t first = FirstChangedPoint(previous, now);
    if (first < 0) {
        return AsIs("");
    }
    int32_t more = 0;
    for (int32_t slot = first + 1; slot < now.count; slot++) {
        const P& was = previous.points[slot];
        const P& becomes = now.points[slot];
        // The whole || test is the condition of the ?:, so a slot adds 1 whether one coordinate
        // changed or both.
        more += was.x != becomes.x || was.y != becomes.y ? 1 : 0;
    }
    const Phrase slot = Slot(first);
    const Phrase was = AsIs(PointText(previous.points[first]));
    const Phrase becomes = AsIs(PointText(now.points[first]));
    // With slots 1, 3 and 4 changed, first is 1 and more is 2: slot 1 is described with its old
    // and new point, and the sentence ends in "2 more slots changed".
    if (more == 0) {
        return Words(N_("%1$s went from %2$s to %3$s"), {slot, was, becomes});
    }
    return Words(more == 1 ? N_("%1$s went from %2$s to %3$s, and %4$s more slot changed")
                           : N_("%1$s went from %2$s to %3$s, and %4$s more slots changed"),
                 {slot, was, becomes, Number(more)});
}

// The slot numbers of a list, "3", "1 and 2", "1, 2 and 5", or, past the
// first three, "1, 2, 5 and 4 more".
Phrase SlotNumbers(const std::vector<int32_t>& slots)
{
    // The list must not be empty: size 0 would reach the default branch, which reads the first
    // three elements. DescribeUnreadable returns before calling here in that case.
    const auto number = [&](size_t index) { return Number(slots[index]); };
    switch (slots.size()) {
    case 1:
        return number(0);
    case 2:
        return Words(N_("%1$s and %2$s"), {number(0), number(1)});
    case 3:
        return Words(N_("%1$s, %2$s and %3$s"), {number(0), number(1), number(2)});
    // Four or more slots. For 1, 2, 5, 7, 8, 9 and 10 the size is 7, and 7 - 3 gives "1, 2, 5 and
    // 4 more". The size is made signed before the subtraction.
    default:
        return Words(
            N_("%1$s, %2$s, %3$s and %4$s more"),
            {number(0), number(1), number(2), Number(static_cast<int64_t>(slots.size()) - 3)});
    }
}

}  // namespace

// Any negative cursor gets the words for -1, so the cursor should come from a valid list. From 0
// up it is worded as the slot it stands on.
Phrase CursorPlace(int32_t cursor)
{
    return cursor < 0 ? Words(N_("-1 (before the first element)")) : Slot(cursor);
}

// Writes the slot's text at out and returns the position just after it, without a terminating
// zero, so a caller takes the length from the returned pointer. The buffer needs room for the
// longest text, for which SlotText provides kMostSlotBytes. The coordinates are read only when the
// slot is neither unreadable nor null.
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
    // The string is built from a start and a length, as the text's end is known from the returned
    // pointer: for "null" the difference is 4.
    return {text.data(), static_cast<size_t>(PutSlotText(state, slot, text.data()) - text.data())};
}

// List 0 is called "the list", without a number, while others show theirs: list 2 named a becomes
// "the list 'a' (list 2)", and without a name "list 2". The label starts in lower case to fit
// inside a sentence; DescribeNotSetUp and DescribeCopy, which begin with it, pass it through
// Capitalised.
Phrase ListLabel(int32_t list, std::string_view name)
{
    const Phrase number = Number(list);
    if (name.empty()) {
        return list == 0 ? Words(N_("the list")) : Words(N_("list %1$s"), {number});
    }
    const Phrase named = AsIs(std::string(name));
    return list == 0 ? Words(N_("the list '%1$s'"), {named})
                     : Words(N_("the list '%1$s' (list %2$s)"), {named, number});
}

// Empty for a cursor before the first element, which also keeps -1 from being used as an index.
// Otherwise the cursor must be a slot the state holds, since it is looked up without a further
// check.
std::string CursorPointText(const ListState& state)
{
    return state.cursor < 0 ? "" : SlotText(state, state.cursor);
}

Phrase DescribeSetP(int32_t x, int32_t y)
{
    return Words(N_("SetP stored %1$s in x and %2$s in y of the point."), {Number(x), Number(y)});
}

Phrase DescribeShowP(const P& point)
{
    return Words(N_("ShowP wrote the point line %1$s."), {AsIs(PointText(point))});
}

// The sentence follows the result PComp returned and does not compare the points again. A result
// other than 0, 1 or 2 is worded as neither coordinate being equal, so message is set on every
// path.
Phrase DescribePComp(const P& first, const P& second, int32_t result)
{
    const char* message = nullptr;
    switch (result) {
    case 0:
        message = N_("PComp compared %1$s with %2$s: equal.");
        break;
    case 1:
        message = N_("PComp compared %1$s with %2$s: only x is equal, so they differ.");
        break;
    case 2:
        message = N_("PComp compared %1$s with %2$s: only y is equal, so they differ.");
        break;
    default:
        message = N_("PComp compared %1$s with %2$s: neither coordinate is equal.");
        break;
    }
    return Words(message, {AsIs(PointText(first)), AsIs(PointText(second))});
}

Phrase DescribeNullPoint(std::string_view call)
{
    return Words(N_("%1$s was given a null reference: it goes through it to the point, which is "
                    "undefined and usually crashes the program."),
                 {AsIs(std::string(call))});
}

// Freeing no points has a sentence of its own, so that it does not speak of 0 points freed. The
// other two templates differ in number: 1 takes "point", 2 and up take "points".
Phrase DescribeInit(int32_t released)
{
    if (released == 0) {
        return Words(
            N_("ListInit emptied the list and put the cursor at -1, before the first element."));
    }
    return Words(released == 1 ? N_("ListInit emptied the list and put the cursor at -1, before "
                                    "the first element; the %1$s point it referred to was freed "
                                    "first.")
                               : N_("ListInit emptied the list and put the cursor at -1, before "
                                    "the first element; the %1$s points it referred to were "
                                    "freed first."),
                 {Number(released)});
}

// A refusal is recognised by the count staying the same, as LInSert returns nothing that could
// tell. The caller supplies `appended`, because a refused point is in neither state.
Phrase DescribeInsert(const ListState& before, const ListState& after, const Phrase& appended)
{
    if (after.count == before.count) {
        return Words(N_("LInSert refused %1$s: the list already holds 100 elements, so it wrote "
                        "the full-list line and stored nothing."),
                     {appended});
    }
    // The old count is the index of the new element: a list that held 2 elements used slots 0 and
    // 1, so the new one is in slot 2.
    const Phrase slot = Slot(before.count);
    const Phrase cursor = CursorPlace(after.cursor);
    // LNext would move to cursor + 1, so that slot has to lie below the count before it is read.
    // With the cursor at -1 and a count of 1, 0 < 1 holds and the point in slot 0 is named.
    if (after.cursor + 1 < after.count) {
        return Words(N_("LInSert appended %1$s in %2$s; the cursor stays at %3$s, so the next "
                        "LNext delivers %4$s."),
                     {appended, slot, cursor, SlotWords(after, after.cursor + 1)});
    }
    return Words(N_("LInSert appended %1$s in %2$s; the cursor stays at %3$s, so the next LNext "
                    "returns 0."),
                 {appended, slot, cursor});
}

// The one argument fills both places that say %1$s. A count of 0 takes the plural, "0 elements".
Phrase DescribeCount(int32_t count)
{
    return Words(count == 1 ? N_("LCount returned %1$s: the list holds %1$s element.")
                            : N_("LCount returned %1$s: the list holds %1$s elements."),
                 {Number(count)});
}

Phrase DescribeFirst(const ListState& after, int32_t result)
{
    // A result of 0 must be handled first: the list is then empty and has no slot 0 to name.
    if (result == 0) {
        return Words(N_("LFirst returned 0: the list is empty, so nothing was delivered and the "
                        "cursor stays at -1."));
    }
    return Words(N_("LFirst moved the cursor to slot 0 and delivered %1$s."),
                 {SlotWords(after, 0)});
}

Phrase DescribeNext(const ListState& before, const ListState& after, int32_t result)
{
    if (result == 1) {
        return Words(
            N_("LNext moved the cursor from %1$s to %2$s and delivered %3$s."),
            {CursorPlace(before.cursor), Slot(after.cursor), SlotWords(after, after.cursor)});
    }
    // The empty list is separated from the end of a walk because its cursor is on no element, and
    // the sentence below would call it "slot -1, the last".
    if (after.count == 0) {
        return Words(N_("LNext returned 0: the list is empty, so nothing was delivered."));
    }
    return Words(N_("LNext returned 0: no element follows %1$s, the last, so the cursor stays "
                    "there and nothing was delivered."),
                 {Slot(after.cursor)});
}

// Works out what LRemove did from the two states alone. With 5 elements and the cursor at 2, the
// state after has 4 elements and the cursor at 1: the removed point is read from slot 2 of
// `before`, slots 2 and 3 of `after` now hold the two that moved down, and the next LNext goes to
// slot 2.
Phrase DescribeRemove(const ListState& before, const ListState& after)
{
    if (after.count == before.count) {
        return Words(N_("LRemove returned null: the cursor is at %1$s, on no element, so nothing "
                        "was removed."),
                     {CursorPlace(before.cursor)});
    }
    const int32_t slot = before.cursor;
    const Phrase removed = SlotWords(before, slot);
    const Phrase cursor = CursorPlace(after.cursor);
    // If the removed slot's index is still below the new count, the element that followed has
    // moved into it. After the last element is removed the two are equal, for example slot 4 and a
    // count of 4, and nothing moved.
    const bool moved = slot < after.count;
    const bool delivers = after.cursor + 1 < after.count;
    // The slot is read only if it lies below the count. Otherwise an empty phrase takes its place
    // in the arguments, and the templates that end in "returns 0" have no placeholder for it.
    const Phrase next = delivers ? SlotWords(after, after.cursor + 1) : AsIs("");
    if (moved) {
        return Words(delivers ? N_("LRemove took %1$s out of %2$s; %3$s moved down one slot; the "
                                   "cursor stepped back to %4$s, so the next LNext delivers %5$s.")
                              : N_("LRemove took %1$s out of %2$s; %3$s moved down one slot; the "
                                   "cursor stepped back to %4$s, so the next LNext returns 0."),
                     {removed, Slot(slot), PointsFrom(after, slot), cursor, next});
    }
    return Words(delivers ? N_("LRemove took %1$s out of %2$s; no element followed it, so none "
                               "moved; the cursor stepped back to %3$s, so the next LNext "
                               "delivers %4$s.")
                          : N_("LRemove took %1$s out of %2$s; no element followed it, so none "
                               "moved; the cursor stepped back to %3$s, so the next LNext returns "
                               "0."),
                 {removed, Slot(slot), cursor, next});
}

// No slot is read here, as the count of an invalid list cannot bound one. A set_up_at above 0 is
// the step of the ListInit that set this list up, which leaves a later write by the program as the
// cause; without one the sentence can only ask whether ListInit was missed.
Phrase DescribeInvalid(std::string_view call, const ListState& before, int32_t set_up_at)
{
    if (set_up_at > 0) {
        return Words(N_("%1$s was called on a list that is not valid, with %2$s: a list that "
                        "ListInit set up has a count from 0 to 100 and a cursor from -1 to count - "
                        "1. ListInit set this one up at step %3$s, so the program wrote its count "
                        "or cursor itself since."),
                     {AsIs(std::string(call)), CountAndCursor(before), Number(set_up_at)});
    }
    return Words(N_("%1$s was called on a list that is not valid, with %2$s: a list that ListInit "
                    "set up has a count from 0 to 100 and a cursor from -1 to count - 1. Was it "
                    "used before ListInit?"),
                 {AsIs(std::string(call)), CountAndCursor(before)});
}

// A change in the list itself is told before a change in its points, and hides it. Only when
// ListChange has nothing to say do the branches with PointChange run, which depend on equal counts
// in both states.
Phrase DescribeChange(const ListState& previous, const ListState& now, int32_t since,
                      const Phrase& list, int32_t told_at, int32_t removed_at)
{
    const Phrase step = Number(since);
    Phrase in_list = ListChange(previous, now);
    if (!SaysNothing(in_list) && told_at > 0) {
        return Words(N_("Between step %1$s and this call, %2$s changed without the library "
                        "again: %3$s (step %4$s says more)."),
                     {step, list, std::move(in_list), Number(told_at)});
    }
    if (!SaysNothing(in_list)) {
        return Words(N_("Between step %1$s and this call, %2$s changed without the library: "
                        "%3$s. The program wrote into the list itself."),
                     {step, list, std::move(in_list)});
    }
    // Tested before told_at, so the explanation about freed and reused points is given in full
    // even when an earlier step has already described a change.
    if (removed_at > 0) {
        return Words(N_("Between step %1$s and this call, a point %2$s refers to changed: %3$s. "
                        "Its reference is the one that LRemove returned at step %4$s: a point "
                        "freed after its removal and handed out again by malloc looks like this, "
                        "so free a point only once no list refers to it."),
                     {step, list, PointChange(previous, now), Number(removed_at)});
    }
    if (told_at > 0) {
        return Words(N_("Between step %1$s and this call, a point %2$s refers to changed again: "
                        "%3$s (step %4$s says more)."),
                     {step, list, PointChange(previous, now), Number(told_at)});
    }
    return Words(N_("Between step %1$s and this call, a point %2$s refers to changed: %3$s. The "
                    "list holds references, so it shows what was written into its points since."),
                 {step, list, PointChange(previous, now)});
}

Phrase DescribeNotSetUp(const Phrase& list, const ListState& before, int32_t told_at)
{
    const Phrase label = Capitalised(list);
    if (told_at > 0) {
        return Words(N_("%1$s is still used before any ListInit (step %2$s says more)."),
                     {label, Number(told_at)});
    }
    // Count and cursor go in as plain numbers and not through CursorPlace, since memory that
    // nobody set up may hold any value.
    return Words(N_("%1$s is used before any ListInit: unless the program set it up some other "
                    "way, its count, cursor and references are whatever its memory held, here "
                    "count %2$s and cursor %3$s. Call ListInit on a list before anything else."),
                 {label, Number(before.count), Number(before.cursor)});
}

Phrase DescribeCopy(const Phrase& list, int32_t original, int32_t told_at)
{
    const Phrase label = Capitalised(list);
    // The original is named by its number alone, because ListLabel is given an empty name: "list
    // 1", or "the list" for list 0.
    const Phrase copied = ListLabel(original, "");
    if (told_at > 0) {
        return Words(N_("%1$s is a copy of %2$s (step %3$s says more)."),
                     {label, copied, Number(told_at)});
    }
    return Words(N_("%1$s is a copy of %2$s: no ListInit set it up, and its first call found "
                    "exactly the count, cursor and points of %2$s, as a List passed by value or "
                    "assigned gets them. A call on the copy changes the copy alone, so pass the "
                    "list's address, a List*, instead."),
                 {label, copied});
}

// set_up decides which cause is given for a count of 100 or more that is not a full list's: a
// write by the program after ListInit, or memory that no ListInit had set. The short form leaves
// the cause to the earlier step.
Phrase DescribeFullListLine(const ListState& before, bool set_up, int32_t told_at)
{
    if (told_at > 0) {
        return Words(N_("LInSert wrote the full-list line again, for a count of %1$s (step %2$s "
                        "says why)."),
                     {Number(before.count), Number(told_at)});
    }
    return Words(set_up ? N_("LInSert wrote the full-list line because the count it found, %1$s, "
                             "is 100 or more. It is not the count of a full list: the program "
                             "wrote it into the list itself.")
                        : N_("LInSert wrote the full-list line because the count it found, %1$s, "
                             "is 100 or more. It is not the count of a full list: no ListInit "
                             "set the list up, so its count is whatever its memory held."),
                 {Number(before.count)});
}

// Gives an empty phrase when there is nothing to report, which includes an invalid list, whose
// slots are not looked at. The slots are gathered in rising order, so SlotNumbers lists them as 1,
// 2 and 5.
Phrase DescribeUnreadable(const Phrase& list, const ListState& state, int32_t told_at)
{
    std::vector<int32_t> slots;
    for (int32_t slot = 0; !state.invalid && slot < state.count; slot++) {
        if (state.unreadable_at[slot]) {
            slots.push_back(slot);
        }
    }
    // Has to come before SlotNumbers, which reads the first element without checking that there is
    // one.
    if (slots.empty()) {
        return AsIs("");
    }
    const bool one = slots.size() == 1;
    const Phrase numbers = SlotNumbers(slots);
    if (told_at > 0) {
        return Words(one ? N_("Slot %1$s of %2$s refers to a point that cannot be read (step "
                              "%3$s says why).")
                         : N_("Slots %1$s of %2$s refer to points that cannot be read (step %3$s "
                              "says why)."),
                     {numbers, list, Number(told_at)});
    }
    return Words(
        one ? N_("Slot %1$s of %2$s refers to a point that cannot be read: the tracer found no "
                 "memory it could read behind the reference, which is garbage or leads to memory "
                 "that was freed. The library only stores and hands out references, so it went "
                 "on; going through one to its point, as ShowP does, would crash the program.")
            : N_("Slots %1$s of %2$s refer to points that cannot be read: the tracer found no "
                 "memory it could read behind their references, which are garbage or lead to "
                 "memory that was freed. The library only stores and hands out references, so it "
                 "went on; going through one to its point, as ShowP does, would crash the "
                 "program."),
        {numbers, list});
}

Phrase DescribeUnreadableResult(std::string_view call, int32_t told_at)
{
    if (told_at > 0) {
        return Words(N_("%1$s returned a reference whose point cannot be read (step %2$s says "
                        "why)."),
                     {AsIs(std::string(call)), Number(told_at)});
    }
    return Words(N_("%1$s returned a reference whose point cannot be read: the tracer found no "
                    "memory it could read behind it. Going through it to the point, as ShowP "
                    "does, would crash the program."),
                 {AsIs(std::string(call))});
}

// by_first tells which function returned 0 at step ended_at, so the long sentence can name it. The
// short one needs only the step.
Phrase DescribeWalkEnded(int32_t ended_at, bool by_first, int32_t told_at)
{
    if (told_at > 0) {
        return Words(N_("The walk ended at step %1$s: this LNext returns 0 again (step %2$s says "
                        "more)."),
                     {Number(ended_at), Number(told_at)});
    }
    return Words(N_("The walk already ended at step %1$s, where %2$s returned 0: this LNext "
                    "returns 0 again and delivers nothing. LFirst starts a new walk."),
                 {Number(ended_at), AsIs(by_first ? "LFirst" : "LNext")});
}

Phrase DescribeNothingToRemove(const ListState& before, int32_t told_at)
{
    if (told_at > 0) {
        return Words(N_("LRemove again found no element under the cursor, at %1$s, and removed "
                        "nothing (step %2$s says more)."),
                     {CursorPlace(before.cursor), Number(told_at)});
    }
    return Words(N_("LRemove found no element under the cursor, at %1$s, so it removed nothing "
                    "and returned null. Remove after an LFirst or LNext that returned 1, which "
                    "puts the cursor on an element."),
                 {CursorPlace(before.cursor)});
}

// The element passed over is the one under the cursor before this LNext, so before.cursor must be
// a slot of the list. Take A, B, C, D: removing B at slot 1 puts the cursor at 0, the extra LNext
// delivers C, now in slot 1, and the walk's own LNext goes on to D in slot 2, so C is the one
// named. extra_line is a line of the program, while extra_at and removed_at are steps.
Phrase DescribePassedOver(const ListState& before, const ListState& after, int32_t extra_line,
                          int32_t extra_at, int32_t removed_at, int32_t told_at)
{
    const Phrase passed = SlotWords(before, before.cursor);
    if (told_at > 0) {
        return Words(N_("The walk passed over %1$s, which the LNext at line %2$s delivered after "
                        "an LRemove (step %3$s says more)."),
                     {passed, Number(extra_line), Number(told_at)});
    }
    const Phrase line = Number(extra_line);
    const Phrase extra = Number(extra_at);
    const Phrase removal = Number(removed_at);
    // A cursor that moved forward means this LNext delivered another element, which can be named.
    // If it stayed, the walk ended and there is none to read.
    if (after.cursor > before.cursor) {
        return Words(
            N_("The walk passed over %1$s: the LNext at line %2$s (step %3$s) delivered it "
               "after the LRemove of step %4$s had stepped the cursor back, and this "
               "LNext moved on to %5$s before the walk's body had it. After LRemove, "
               "leave the next element to the walk's own LNext."),
            {passed, line, extra, removal, SlotWords(after, after.cursor)});
    }
    return Words(N_("The walk passed over %1$s: the LNext at line %2$s (step %3$s) delivered it "
                    "after the LRemove of step %4$s had stepped the cursor back, and this LNext "
                    "ended the walk before its body had it. After LRemove, leave the next element "
                    "to the walk's own LNext."),
                 {passed, line, extra, removal});
}

// The case arises because LRemove steps the cursor back: after slot 2 is removed the cursor is at
// 1, so a second LRemove with no LNext between takes out slot 1, the element before.
Phrase DescribeRemovedBefore(const Phrase& removed, int32_t first_at, int32_t told_at)
{
    if (told_at > 0) {
        return Words(N_("This LRemove took out %1$s, the element before the one that step %2$s "
                        "took out, with no LNext between (step %3$s says more)."),
                     {removed, Number(first_at), Number(told_at)});
    }
    return Words(N_("This LRemove took out %1$s, the element before the one that the LRemove of "
                    "step %2$s took out: that removal stepped the cursor back onto it, and no "
                    "LNext came between. To take out the element after it instead, call LNext "
                    "first."),
                 {removed, Number(first_at)});
}

// full_since is the step of the first refusal and appears in both forms; told_at is the step that
// gave the long explanation.
Phrase DescribeRefusedAgain(int32_t full_since, int32_t told_at)
{
    if (told_at > 0) {
        return Words(N_("LInSert was refused again at this line, the list full since step %1$s "
                        "(step %2$s says more)."),
                     {Number(full_since), Number(told_at)});
    }
    return Words(N_("LInSert was refused again at this line: the list has been full since step "
                    "%1$s, where it refused a point, and the program went on appending. LInSert "
                    "returns nothing, so check LCount before appending, and stop at 100."),
                 {Number(full_since)});
}

// slot is the one that held the reference already, not the one just filled. same_list matters only
// the first time, where it chooses between one list showing a point twice and two lists sharing
// it.
Phrase DescribeStoredTwice(int32_t slot, const Phrase& list, bool same_list, int32_t told_at)
{
    const Phrase held = Slot(slot);
    if (told_at > 0) {
        return Words(N_("This LInSert too stored a reference that %1$s of %2$s already holds "
                        "(step %3$s says more)."),
                     {held, list, Number(told_at)});
    }
    if (same_list) {
        return Words(N_("This LInSert stored the reference that %1$s of %2$s already holds, so "
                        "the list refers to the same point twice and shows whatever is written "
                        "into it in both slots. Append a point of its own each time, a new P or "
                        "another element of an array."),
                     {held, list});
    }
    return Words(N_("This LInSert stored the reference that %1$s of %2$s already holds, so both "
                    "lists refer to the same point and show whatever is written into it. Append a "
                    "point of its own to each list, a new P or another element of an array."),
                 {held, list});
}

Phrase DescribeRepeat(std::string_view call, int32_t line, int32_t repeat_of, int32_t repeat,
                      int32_t first_repeat_at)
{
    const Phrase earlier = Number(repeat_of);
    // Only the first repeat gets the full explanation. From the second on, the sentence gives the
    // repeat's number and points back to first_repeat_at.
    if (repeat > 1) {
        return Words(N_("Repeat %1$s of the call of step %2$s, with no list changed (step %3$s "
                        "says more)."),
                     {Number(repeat), earlier, Number(first_repeat_at)});
    }
    const Phrase name = AsIs(std::string(call));
    // LFirst has its own advice because the mistake differs: it restarts the walk on each round.
    // Any other call gets the advice about ending the loop when LNext returns 0.
    if (call == "LFirst") {
        return Words(N_("This %1$s at line %2$s makes the call of step %3$s again, and no list "
                        "changed since: a loop that changes nothing goes round forever, and one "
                        "with LFirst inside starts the walk again each time. Call LFirst once, "
                        "before the loop, and LNext inside it."),
                     {name, Number(line), earlier});
    }
    return Words(N_("This %1$s at line %2$s makes the call of step %3$s again, and no list "
                    "changed since: a loop that changes nothing goes round forever. LNext "
                    "returns 0 when the walk has ended: end the loop there."),
                 {name, Number(line), earlier});
}

Phrase DescribeSetPIntoAList(int32_t slot, const Phrase& list, const P& written, int32_t removed_at,
                             int32_t told_at)
{
    const Phrase held = Slot(slot);
    // As in DescribeChange, the removal is tested before told_at, so a write into a point that
    // LRemove had returned gets this explanation each time.
    if (removed_at > 0) {
        return Words(N_("This SetP wrote into the point that %1$s of %2$s still refers to, whose "
                        "reference LRemove returned at step %3$s: a point freed after its removal "
                        "and handed out again by malloc looks like this. Free a point only once "
                        "no list refers to it."),
                     {held, list, Number(removed_at)});
    }
    const Phrase point = AsIs(PointText(written));
    if (told_at > 0) {
        return Words(N_("This SetP wrote into the point that %1$s of %2$s refers to, which now "
                        "shows %3$s (step %4$s says more)."),
                     {held, list, point, Number(told_at)});
    }
    return Words(N_("This SetP wrote into the point that %1$s of %2$s refers to: a list holds "
                    "references to points, not copies, so that slot now shows %3$s. If the list "
                    "was to keep what it held, give each element a point of its own."),
                 {held, list, point});
}

// A fragment, in lower case and without a full stop, unlike the sentences above.
Phrase DescribeCut(int32_t calls)
{
    return Words(calls == 1 ? N_("the trace stops here: the program made more than %1$s call")
                            : N_("the trace stops here: the program made more than %1$s calls"),
                 {Number(calls)});
}

// Asks ListChange itself and keeps no second set of tests, so this answer agrees with the branch
// DescribeChange takes for the same two states.
bool ListItselfChanged(const ListState& previous, const ListState& now)
{
    return !SaysNothing(ListChange(previous, now));
}

// Gives the lowest slot whose coordinates differ, or -1 if none does, if the first list is empty
// or if it is invalid. Only the first state's flag and count are checked, so the second must hold
// at least as many slots. The stored coordinates are compared without regard to null_at or
// unreadable_at; changes of those are ListChange's concern.
int32_t FirstChangedPoint(const ListState& first, const ListState& second)
{
    for (int32_t slot = 0; !first.invalid && slot < first.count; slot++) {
        const P& was = first.points[slot];
        const P& becomes = second.points[slot];
        if (was.x != becomes.x || was.y != becomes.y) {
            return slot;
        }
    }
    return -1;
}
