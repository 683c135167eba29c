// Every sentence that the narration gives for each operation and each of its
// outcomes, word for word: these are what learners read, in the explorer's
// commands, the demo's steps and a replay's.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "narrate.h"

namespace {

// A point of a state, or a null reference, or one whose point could not be
// read.
struct Slot {
    // The coordinates come first and both flags have defaults, so a plain {1, 2} in a list of
    // slots makes a readable point that is not null. Moving a flag ahead of them would change the
    // meaning of every such initializer below.
    int32_t x;
    int32_t y;
    // Copied into null_at for the same slot. The expected sentences then have the word null where
    // the coordinates would stand, as in "delivered null".
    bool null = false;
    // Copied into unreadable_at. It is kept apart from null because such a slot does hold a
    // reference: its sentences say "a point that cannot be read", and it can call for a note of
    // its own, which a null slot does not.
    bool unreadable = false;
};

// The coordinates are 0 here and in kUnreadable, so a sentence that ignored the flag and printed
// (0,0) would not match the expected text.
const Slot kNull{0, 0, true};
// The members are set by position, so the false for null has to be written out to reach the fourth
// one. Only one of the two flags is set in either constant.
const Slot kUnreadable{0, 0, false, true};

// Builds the state of a valid list from its slots in the order written: the count follows from how
// many there are, and the invalid flag is left as initialized. State({{1, 2}, {3, 4}}, 0) has
// count 2, (1,2) in slot 0, (3,4) in slot 1 and the cursor on slot 0. The slots must fit the
// state's arrays, as the loop does not check.
ListState State(std::initializer_list<Slot> slots, int32_t cursor)
{
    // The empty braces matter: the loop uses count as its index before anything else has set it,
    // so it must start at 0.
    ListState state{};
    for (const Slot& slot : slots) {
        state.points[state.count] = {slot.x, slot.y};
        // The three arrays run in parallel: the same index gives a slot's point, its null flag and
        // its unreadable flag. A flagged slot still gets coordinates, so whoever reads the state
        // has to look at the flags before the point.
        state.null_at[state.count] = slot.null;
        state.unreadable_at[state.count] = slot.unreadable;
        // Raised last, because until then count is the index of the slot being filled. After the
        // loop it is the number of slots, 0 for an empty list of them.
        state.count++;
    }
    // Taken as given and not compared with the count. A test has to pass a value from -1 to count
    // - 1 itself; one that lies outside belongs in Invalid.
    state.cursor = cursor;
    return state;
}

// Builds the state of a list whose count or cursor is out of range, such as count 32767, or cursor
// 2 with count 2. The two numbers are all it carries, and the sentences expected of such states
// quote these numbers and no points.
ListState Invalid(int32_t count, int32_t cursor)
{
    ListState state{};
    // Stored without any slots to match. It may be negative or far above the capacity, as -4 and
    // 32767 are in the rows below, so it cannot serve as a bound for the arrays while invalid is
    // set.
    state.count = count;
    state.cursor = cursor;
    // Set by hand and not worked out from the two numbers: passing a count and cursor that are in
    // range would still give a state marked as not valid.
    state.invalid = true;
    return state;
}

// A full list for the refused append. Its points keep their initial values, since the sentence for
// a refusal names the refused point and the count but nothing that the list holds. The same state
// serves as before and after, because a refused append changes neither the elements nor the
// cursor.
ListState Full()
{
    ListState state{};
    // The state follows the constant, but the expected sentences spell the number out as 100, so a
    // different capacity would need those texts changed by hand.
    state.count = LIST_CAPACITY;
    state.cursor = -1;
    return state;
}

// One row of a test's table. The phrase is already built when the row is made, so a row holds what
// a Describe function returned and not a call still to be made.
struct Sentence {
    const char* outcome;
    // Kept as a phrase and not as text, because the language is chosen only when Say renders it.
    Phrase said;
    // The whole text, compared character by character. Where it is split over several literals,
    // the compiler joins them with nothing between, so each piece that goes on must carry its own
    // space at the end.
    std::string expected;
};

// Renders the phrase of each row in English and compares it with the full text, so even a changed
// comma fails. It works on finished phrases only and touches no list, which lets a row describe
// states that would be hard to bring about with the real library.
void ExpectSentences(std::initializer_list<Sentence> sentences)
{
    for (const Sentence& sentence : sentences) {
        // EXPECT_EQ and not ASSERT_EQ, so that a wrong row does not hide the ones after it. The
        // outcome goes into the message because a failure in any row is reported at this same
        // place in the source.
        EXPECT_EQ(Say(sentence.said, kEnglish), sentence.expected) << sentence.outcome;
    }
}

// The left-hand point of the PComp rows. The right-hand one shares both of its coordinates, only
// x, only y or neither.
const P kOneTwo{1, 2};

// DescribePComp is given the result beside the two points, so a row has to pair them correctly
// itself. (1,2) and (1,5) share x, which goes with 1; (1,2) and (4,2) share y, which goes with 2;
// (1,2) and (7,8) share nothing, which goes with -1; equal points go with 0.
TEST(Narration, ThePointOperations)
{
    // No row calls the operation it describes: the arguments stand for what a call was given and
    // returned. The null point row passes the operation's name, as its sentence starts with it.
    ExpectSentences({
        {"SetP", DescribeSetP(-3, 4), "SetP stored -3 in x and 4 in y of the point."},
        {"ShowP", DescribeShowP({5, 6}), "ShowP wrote the point line (5,6)."},
        {"PComp 0", DescribePComp(kOneTwo, {1, 2}, 0), "PComp compared (1,2) with (1,2): equal."},
        {"PComp 1", DescribePComp(kOneTwo, {1, 5}, 1),
         "PComp compared (1,2) with (1,5): only x is equal, so they differ."},
        {"PComp 2", DescribePComp(kOneTwo, {4, 2}, 2),
         "PComp compared (1,2) with (4,2): only y is equal, so they differ."},
        {"PComp -1", DescribePComp(kOneTwo, {7, 8}, -1),
         "PComp compared (1,2) with (7,8): neither coordinate is equal."},
        {"a null point", DescribeNullPoint("ShowP"),
         "ShowP was given a null reference: it goes through it to the point, which is undefined "
         "and usually crashes the program."},
    });
}

// The numbers 0, 1 and more each get a row because the wording turns on them. With 0 points freed
// the closing clause is left out, with 1 it reads "the 1 point it referred to was freed", with 3
// "points" and "were". For LCount only 1 takes the singular: 0 reads "0 elements".
TEST(Narration, ListInitAndLCount)
{
    ExpectSentences({
        {"init, nothing freed", DescribeInit(0),
         "ListInit emptied the list and put the cursor at -1, before the first element."},
        {"init, one freed", DescribeInit(1),
         "ListInit emptied the list and put the cursor at -1, before the first element; the 1 "
         "point it referred to was freed first."},
        {"init, three freed", DescribeInit(3),
         "ListInit emptied the list and put the cursor at -1, before the first element; the 3 "
         "points it referred to were freed first."},
        {"count 0", DescribeCount(0), "LCount returned 0: the list holds 0 elements."},
        {"count 1", DescribeCount(1), "LCount returned 1: the list holds 1 element."},
        {"count 2", DescribeCount(2), "LCount returned 2: the list holds 2 elements."},
    });
}

// The slot named is the count before the call: 1 for a list that held one point. What the next
// LNext delivers is slot cursor + 1 of the state after it. With the cursor at -1 that is slot 0,
// (1,2); with the cursor at 0 it is slot 1, the point just appended.
TEST(Narration, LInSert)
{
    // The text of the appended reference is passed on its own because a refused one is in neither
    // state: the two full lists hold no (3,4) to take it from.
    const Phrase appended = AsIs("(3,4)");
    // In the null row the list starts empty, so the appended reference is also the one that the
    // next LNext delivers, and the sentence has to say null in both places.
    ExpectSentences({
        // before: a, cursor -1; after: a b, cursor -1
        {"appended, the next delivers the first",
         DescribeInsert(State({{1, 2}}, -1), State({{1, 2}, {3, 4}}, -1), appended),
         "LInSert appended (3,4) in slot 1; the cursor stays at -1 (before the first element), so "
         "the next LNext delivers (1,2)."},
        // before: a, cursor on a; after: a b, cursor on a
        {"appended after an ended walk, the next delivers it",
         DescribeInsert(State({{1, 2}}, 0), State({{1, 2}, {3, 4}}, 0), appended),
         "LInSert appended (3,4) in slot 1; the cursor stays at slot 0, so the next LNext "
         "delivers (3,4)."},
        {"a null reference appended",
         DescribeInsert(State({}, -1), State({kNull}, -1), AsIs("null")),
         "LInSert appended null in slot 0; the cursor stays at -1 (before the first element), so "
         "the next LNext delivers null."},
        {"refused", DescribeInsert(Full(), Full(), appended),
         "LInSert refused (3,4): the list already holds 100 elements, so it wrote the full-list "
         "line and stored nothing."},
    });
}

// DescribeFirst needs only the state after the call, since LFirst starts over wherever the cursor
// stood. DescribeNext gets the state before as well, because its sentence names the place that the
// cursor left. A result of 0 from LNext has two wordings: the list is empty, or the cursor is on
// the last slot.
TEST(Narration, LFirstAndLNext)
{
    // Shared by three rows in different roles: the state after an LFirst, the state after an LNext
    // from -1, and the state before an LNext to slot 1. All three need the cursor on slot 0.
    const ListState two_on_first = State({{1, 2}, {3, 4}}, 0);
    // A call that returns 0 leaves the list as it was, so those rows of LNext pass equal states
    // before and after. With one element and the cursor on slot 0, nothing follows.
    ExpectSentences({
        {"first, empty", DescribeFirst(State({}, -1), 0),
         "LFirst returned 0: the list is empty, so nothing was delivered and the cursor stays at "
         "-1."},
        {"first, delivered", DescribeFirst(two_on_first, 1),
         "LFirst moved the cursor to slot 0 and delivered (1,2)."},
        {"first, a null reference", DescribeFirst(State({kNull}, 0), 1),
         "LFirst moved the cursor to slot 0 and delivered null."},
        {"next from -1", DescribeNext(State({{1, 2}, {3, 4}}, -1), two_on_first, 1),
         "LNext moved the cursor from -1 (before the first element) to slot 0 and delivered "
         "(1,2)."},
        {"next from a slot", DescribeNext(two_on_first, State({{1, 2}, {3, 4}}, 1), 1),
         "LNext moved the cursor from slot 0 to slot 1 and delivered (3,4)."},
        {"next, a null reference", DescribeNext(State({kNull}, -1), State({kNull}, 0), 1),
         "LNext moved the cursor from -1 (before the first element) to slot 0 and delivered "
         "null."},
        {"next, none follows", DescribeNext(State({{1, 2}}, 0), State({{1, 2}}, 0), 0),
         "LNext returned 0: no element follows slot 0, the last, so the cursor stays there and "
         "nothing was delivered."},
        {"next, empty", DescribeNext(State({}, -1), State({}, -1), 0),
         "LNext returned 0: the list is empty, so nothing was delivered."},
    });
}

// The removed point is not passed: it is the one under the cursor in the state before. For three
// points and cursor 1 that is (3,4); 3 - 1 - 1 = 1 element follows it and moves down; the cursor
// becomes 0, and slot 1 of the state after, (5,6), is what the next LNext delivers.
TEST(Narration, LRemove)
{
    // LRemove returns null in the first row and in the last, once because the cursor is on no
    // element and once because the slot held a null reference; the states tell the two apart. Up
    // to two moved elements are named in full. Taking the first of five moves four, so two are
    // named and the others counted: "(3,4), (5,6) and 2 more".
    ExpectSentences({
        {"null, on no element", DescribeRemove(State({{1, 2}}, -1), State({{1, 2}}, -1)),
         "LRemove returned null: the cursor is at -1 (before the first element), on no element, so "
         "nothing was removed."},
        // before: a b c, cursor on b; after: a c, cursor on a
        {"from the middle, one moved",
         DescribeRemove(State({{1, 2}, {3, 4}, {5, 6}}, 1), State({{1, 2}, {5, 6}}, 0)),
         "LRemove took (3,4) out of slot 1; (5,6) moved down one slot; the cursor stepped back to "
         "slot 0, so the next LNext delivers (5,6)."},
        // before: a b c, cursor on a; after: b c, cursor -1
        {"the first, two moved",
         DescribeRemove(State({{1, 2}, {3, 4}, {5, 6}}, 0), State({{3, 4}, {5, 6}}, -1)),
         "LRemove took (1,2) out of slot 0; (3,4) and (5,6) moved down one slot; the cursor "
         "stepped back to -1 (before the first element), so the next LNext delivers (3,4)."},
        {"many moved",
         DescribeRemove(State({{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 9}}, 0),
                        State({{3, 4}, {5, 6}, {7, 8}, {9, 9}}, -1)),
         "LRemove took (1,2) out of slot 0; (3,4), (5,6) and 2 more moved down one slot; the "
         "cursor stepped back to -1 (before the first element), so the next LNext delivers "
         "(3,4)."},
        // before: a b, cursor on b; after: a, cursor on a
        {"the last, none moved", DescribeRemove(State({{1, 2}, {3, 4}}, 1), State({{1, 2}}, 0)),
         "LRemove took (3,4) out of slot 1; no element followed it, so none moved; the cursor "
         "stepped back to slot 0, so the next LNext returns 0."},
        {"a null reference taken out",
         DescribeRemove(State({kNull, {3, 4}}, 0), State({{3, 4}}, -1)),
         "LRemove took null out of slot 0; (3,4) moved down one slot; the cursor stepped back to "
         "-1 (before the first element), so the next LNext delivers (3,4)."},
    });
}

// DescribeChange compares the state that the last step left with the one that this call found.
// After the step's number and the list's label come two more step numbers, both 0 in this test:
// the step that already gave the note in full, and the step at which LRemove returned the changed
// point's reference. Later tests set them.
TEST(Narration, WhatALearnerMustHearOfAReplayedList)
{
    // A changed count, cursor or null flag means a write into the list itself. Changed coordinates
    // alone mean a write into a point while the list kept its references, so those rows end
    // differently. When several points changed, the first is shown and the rest are counted: three
    // changes give slot 0 "and 2 more slots". The final 0 of DescribeInvalid stands for no known
    // ListInit, which is why that sentence ends in a question.
    ExpectSentences({
        {"a list that is not valid", DescribeInvalid("LCount", Invalid(32767, 1), 0),
         "LCount was called on a list that is not valid, with count 32767, cursor 1: a list that "
         "ListInit set up has a count from 0 to 100 and a cursor from -1 to count - 1. Was it used "
         "before ListInit?"},
        {"its count changed",
         DescribeChange(State({{1, 2}}, -1), State({{1, 2}, {3, 4}}, -1), 5, ListLabel(0, ""), 0,
                        0),
         "Between step 5 and this call, the list changed without the library: its count went "
         "from 1 to 2, so slot 1 now refers to (3,4). The program wrote into the list itself."},
        {"its cursor changed, list 2 of several",
         DescribeChange(State({{1, 2}}, -1), State({{1, 2}}, 0), 7, ListLabel(2, ""), 0, 0),
         "Between step 7 and this call, list 2 changed without the library: its cursor went from "
         "-1 (before the first element) to slot 0, which refers to (1,2). The program wrote into "
         "the list itself."},
        {"it became not valid",
         DescribeChange(State({}, -1), Invalid(-4, 9), 1, ListLabel(0, ""), 0, 0),
         "Between step 1 and this call, the list changed without the library: it was valid and "
         "now is not, with count -4, cursor 9. The program wrote into the list itself."},
        {"it became valid",
         DescribeChange(Invalid(-4, 9), State({}, -1), 1, ListLabel(0, ""), 0, 0),
         "Between step 1 and this call, the list changed without the library: it was not valid "
         "and now is, with count 0, cursor -1. The program wrote into the list itself."},
        // A cursor of a list that is not valid is a number, not a place: no
        // element is there, and -1 is not before one.
        {"the cursor of a list that is not valid changed",
         DescribeChange(Invalid(32767, -1), Invalid(32767, 3), 2, ListLabel(0, ""), 0, 0),
         "Between step 2 and this call, the list changed without the library: its cursor went "
         "from -1 to 3. The program wrote into the list itself."},
        {"its cursor went below -1",
         DescribeChange(Invalid(101, 0), Invalid(101, -7), 6, ListLabel(3, ""), 0, 0),
         "Between step 6 and this call, list 3 changed without the library: its cursor went "
         "from 0 to -7. The program wrote into the list itself."},
        {"a reference became null",
         DescribeChange(State({{1, 2}}, -1), State({kNull}, -1), 3, ListLabel(0, ""), 0, 0),
         "Between step 3 and this call, the list changed without the library: slot 0 went from "
         "(1,2) to null. The program wrote into the list itself."},
        {"a point changed",
         DescribeChange(State({{1, 2}, {3, 4}}, -1), State({{1, 2}, {9, 4}}, -1), 4,
                        ListLabel(0, ""), 0, 0),
         "Between step 4 and this call, a point the list refers to changed: slot 1 went from (3,4) "
         "to (9,4). The list holds references, so it shows what was written into its points "
         "since."},
        {"three points changed",
         DescribeChange(State({{1, 2}, {3, 4}, {5, 6}}, -1), State({{0, 0}, {0, 0}, {0, 0}}, -1), 4,
                        ListLabel(1, ""), 0, 0),
         "Between step 4 and this call, a point list 1 refers to changed: slot 0 went from (1,2) "
         "to (0,0), and 2 more slots changed. The list holds references, so it shows what was "
         "written into its points since."},
    });
}

// The names a note gives a list, by its number of several and by the name
// its call gave it.
TEST(Narration, AListIsNamedByItsNumberAndByItsCallsName)
{
    // Number 0 stands for a list that needs no number, and an empty name for a call that gave
    // none. The number is the label itself when there is no name, and moves into brackets behind
    // the name when there is one. The name is quoted as it stands, operators and brackets
    // included. The last row checks that a label also fits inside a sentence.
    ExpectSentences({
        {"one list, no name", ListLabel(0, ""), "the list"},
        {"list 2, no name", ListLabel(2, ""), "list 2"},
        {"one list, named", ListLabel(0, "to"), "the list 'to'"},
        {"list 2, named", ListLabel(2, "*lists[i]"), "the list '*lists[i]' (list 2)"},
        {"a point of a named list changed",
         DescribeChange(State({{1, 2}}, -1), State({{9, 9}}, -1), 3, ListLabel(2, "from"), 0, 0),
         "Between step 3 and this call, a point the list 'from' (list 2) refers to changed: slot 0 "
         "went from (1,2) to (9,9). The list holds references, so it shows what was written into "
         "its points since."},
    });
}

// A count or cursor written by hand names the slots it takes in and the
// points they refer to, which may be stale or unreadable.
TEST(Narration, AStateWrittenByHandNamesItsSlotsAndPoints)
{
    // A count raised from m to n takes in slots m to n - 1: from 2 to 3 that is slot 2, from 1 to
    // 6 slots 1 to 5, of which two points are named and 3 counted. Lowering it from 4 to 1 drops
    // slots 1 to 3, whose points are not named. These states are all valid, so only the comparison
    // with the step before shows that the program wrote into the list.
    ExpectSentences({
        // before: a b; after: a b c, the count raised by hand
        {"the count raised by one",
         DescribeChange(State({{1, 1}, {2, 2}}, -1), State({{1, 1}, {2, 2}, {3, 3}}, -1), 4,
                        ListLabel(0, "list"), 0, 0),
         "Between step 4 and this call, the list 'list' changed without the library: its count "
         "went from 2 to 3, so slot 2 now refers to (3,3). The program wrote into the list "
         "itself."},
        {"the count raised by two",
         DescribeChange(State({{1, 1}}, -1), State({{1, 1}, {2, 2}, kUnreadable}, -1), 4,
                        ListLabel(0, ""), 0, 0),
         "Between step 4 and this call, the list changed without the library: its count went "
         "from 1 to 3, so slots 1 and 2 now refer to (2,2) and a point that cannot be read. The "
         "program wrote into the list itself."},
        {"the count raised by five",
         DescribeChange(State({{1, 1}}, -1),
                        State({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}}, -1), 2,
                        ListLabel(0, ""), 0, 0),
         "Between step 2 and this call, the list changed without the library: its count went "
         "from 1 to 6, so slots 1 to 5 now refer to (2,2), (3,3) and 3 more. The program wrote "
         "into the list itself."},
        {"the count lowered by one",
         DescribeChange(State({{1, 1}, {2, 2}}, -1), State({{1, 1}}, -1), 4, ListLabel(0, ""), 0,
                        0),
         "Between step 4 and this call, the list changed without the library: its count went "
         "from 2 to 1, so slot 1 is no longer in it. The program wrote into the list itself."},
        {"the count lowered by three",
         DescribeChange(State({{1, 1}, {2, 2}, {3, 3}, {4, 4}}, -1), State({{1, 1}}, -1), 4,
                        ListLabel(0, ""), 0, 0),
         "Between step 4 and this call, the list changed without the library: its count went "
         "from 4 to 1, so slots 1 to 3 are no longer in it. The program wrote into the list "
         "itself."},
        {"a reference became unreadable",
         DescribeChange(State({{1, 2}}, -1), State({kUnreadable}, -1), 3, ListLabel(0, ""), 0, 0),
         "Between step 3 and this call, the list changed without the library: slot 0 went from "
         "(1,2) to a point that cannot be read. The program wrote into the list itself."},
        {"the cursor moved onto a point that cannot be read",
         DescribeChange(State({kUnreadable}, -1), State({kUnreadable}, 0), 3, ListLabel(0, ""), 0,
                        0),
         "Between step 3 and this call, the list changed without the library: its cursor went "
         "from -1 (before the first element) to slot 0, which refers to a point that cannot be "
         "read. The program wrote into the list itself."},
    });
}

// The last number of a call is the step that already gave the note in full. With 0 the whole
// explanation is expected, with another number a short sentence that points to that step.
// DescribeCut differs: its number is the limit on recorded calls.
TEST(Narration, AReplayedProgramsMistakesArePlainlyNamed)
{
    // The first state is in range although no ListInit ran: memory that was never set up may
    // happen to hold a valid count and cursor. The flag of DescribeFullListLine separates a list
    // never set up (false) from a count written by hand (true); that of DescribeWalkEnded is true
    // when LFirst returned the 0. Up to three unreadable slots are named, so five give "0, 1, 2
    // and 2 more". A null slot is not unreadable, and without any such slot the text is empty.
    ExpectSentences({
        {"used before ListInit, in range",
         DescribeNotSetUp(ListLabel(0, "from"), State({{1, 1}, {7, 7}, {0, 0}}, 1), 0),
         "The list 'from' is used before any ListInit: unless the program set it up some other "
         "way, its count, cursor and references are whatever its memory held, here count 3 and "
         "cursor 1. Call ListInit on a list before anything else."},
        {"used before ListInit, list 2", DescribeNotSetUp(ListLabel(2, ""), Invalid(32767, 1), 0),
         "List 2 is used before any ListInit: unless the program set it up some other way, its "
         "count, cursor and references are whatever its memory held, here count 32767 and "
         "cursor 1. Call ListInit on a list before anything else."},
        {"the full-list line of a list never set up",
         DescribeFullListLine(Invalid(32767, 1), false, 0),
         "LInSert wrote the full-list line because the count it found, 32767, is 100 or more. It "
         "is not the count of a full list: no ListInit set the list up, so its count is whatever "
         "its memory held."},
        {"the full-list line of a count written by hand",
         DescribeFullListLine(Invalid(200, -1), true, 0),
         "LInSert wrote the full-list line because the count it found, 200, is 100 or more. It "
         "is not the count of a full list: the program wrote it into the list itself."},
        {"no slot unreadable", DescribeUnreadable(AsIs("the list"), State({{1, 1}, kNull}, -1), 0),
         ""},
        {"one slot unreadable",
         DescribeUnreadable(AsIs("the list 'to'"), State({{1, 1}, kUnreadable}, 0), 0),
         "Slot 1 of the list 'to' refers to a point that cannot be read: the tracer found no "
         "memory "
         "it could read behind the reference, which is garbage or leads to memory that was "
         "freed. The library only stores and hands out references, so it went on; going through "
         "one to its point, as ShowP does, would crash the program."},
        {"three slots unreadable",
         DescribeUnreadable(AsIs("list 2"),
                            State({kUnreadable, {1, 1}, kUnreadable, kUnreadable}, -1), 0),
         "Slots 0, 2 and 3 of list 2 refer to points that cannot be read: the tracer found no "
         "memory it could read behind their references, which are garbage or lead to memory "
         "that was freed. The library only stores and hands out references, so it went on; "
         "going through one to its point, as ShowP does, would crash the program."},
        {"five slots unreadable",
         DescribeUnreadable(
             AsIs("the list"),
             State({kUnreadable, kUnreadable, kUnreadable, kUnreadable, kUnreadable}, -1), 0),
         "Slots 0, 1, 2 and 2 more of the list refer to points that cannot be read: the tracer "
         "found no memory it could read behind their references, which are garbage or lead to "
         "memory that was freed. The library only stores and hands out references, so it went "
         "on; going through one to its point, as ShowP does, would crash the program."},
        {"a list not valid has no slots to name",
         DescribeUnreadable(AsIs("the list"), Invalid(101, 0), 0), ""},
        {"said again, one slot",
         DescribeUnreadable(AsIs("the list 'to'"), State({{1, 1}, kUnreadable}, 0), 4),
         "Slot 1 of the list 'to' refers to a point that cannot be read (step 4 says why)."},
        {"said again, two slots",
         DescribeUnreadable(AsIs("list 2"), State({kUnreadable, kUnreadable}, 0), 9),
         "Slots 0 and 1 of list 2 refer to points that cannot be read (step 9 says why)."},
        {"used before ListInit, said again",
         DescribeNotSetUp(ListLabel(0, "from"), State({{1, 1}}, 0), 2),
         "The list 'from' is still used before any ListInit (step 2 says more)."},
        {"a removed reference unreadable", DescribeUnreadableResult("LRemove", 0),
         "LRemove returned a reference whose point cannot be read: the tracer found no memory it "
         "could read behind it. Going through it to the point, as ShowP does, would crash the "
         "program."},
        {"LNext after a walk that LNext ended", DescribeWalkEnded(12, false, 0),
         "The walk already ended at step 12, where LNext returned 0: this LNext returns 0 again "
         "and delivers nothing. LFirst starts a new walk."},
        {"LNext after LFirst found the list empty", DescribeWalkEnded(3, true, 0),
         "The walk already ended at step 3, where LFirst returned 0: this LNext returns 0 again "
         "and delivers nothing. LFirst starts a new walk."},
        {"LRemove with no element", DescribeNothingToRemove(State({{1, 1}}, -1), 0),
         "LRemove found no element under the cursor, at -1 (before the first element), so it "
         "removed nothing and returned null. Remove after an LFirst or LNext that returned 1, "
         "which puts the cursor on an element."},
        {"the cut record", DescribeCut(1000000),
         "the trace stops here: the program made more than 1000000 calls"},
    });
}

// The mistakes a replay names at the step where they happen, each in full
// and as the note that points to the step that said it in full.
TEST(Narration, AReplayedProgramsMistakesAreNamedWhereTheyHappen)
{
    // before: a b c, cursor on b; after the walk's LNext: cursor on c
    const ListState before_walk = State({{1, 2}, {3, 4}, {5, 6}}, 1);
    // The LNext moved from slot 1 to slot 2, so the element passed over is the one under the
    // cursor before the call, (3,4), and the one reached is (5,6).
    const ListState after_walk = State({{1, 2}, {3, 4}, {5, 6}}, 2);
    // DescribePassedOver takes the line and step of the LNext that delivered the element, the step
    // of the LRemove, and the step that gave the note in full. Equal states mean that the LNext
    // ended the walk. In DescribeRepeat the repeat number goes with the wording: 1 has the full
    // text although step 9 is passed there too, and 4 has the short one. The flag of
    // DescribeStoredTwice is true for one list and false for two. The 8 of DescribeSetPIntoAList
    // is the step of an LRemove.
    ExpectSentences({
        {"a walk passing over an element",
         DescribePassedOver(before_walk, after_walk, 27, 12, 11, 0),
         "The walk passed over (3,4): the LNext at line 27 (step 12) delivered it after the "
         "LRemove of step 11 had stepped the cursor back, and this LNext moved on to (5,6) before "
         "the walk's body had it. After LRemove, leave the next element to the walk's own LNext."},
        {"a walk ended past an element",
         DescribePassedOver(State({{1, 2}, {3, 4}}, 1), State({{1, 2}, {3, 4}}, 1), 27, 12, 11, 0),
         "The walk passed over (3,4): the LNext at line 27 (step 12) delivered it after the "
         "LRemove of step 11 had stepped the cursor back, and this LNext ended the walk before "
         "its body had it. After LRemove, leave the next element to the walk's own LNext."},
        {"a walk passing over an element again",
         DescribePassedOver(before_walk, after_walk, 27, 30, 29, 13),
         "The walk passed over (3,4), which the LNext at line 27 delivered after an LRemove (step "
         "13 says more)."},
        {"two removals with no LNext between", DescribeRemovedBefore(AsIs("(1,2)"), 8, 0),
         "This LRemove took out (1,2), the element before the one that the LRemove of step 8 "
         "took out: that removal stepped the cursor back onto it, and no LNext came between. To "
         "take out the element after it instead, call LNext first."},
        {"two removals again", DescribeRemovedBefore(AsIs("(5,6)"), 20, 9),
         "This LRemove took out (5,6), the element before the one that step 20 took out, with no "
         "LNext between (step 9 says more)."},
        {"an LFirst in the loop", DescribeRepeat("LFirst", 22, 7, 1, 9),
         "This LFirst at line 22 makes the call of step 7 again, and no list changed since: a "
         "loop that changes nothing goes round forever, and one with LFirst inside starts the "
         "walk again each time. Call LFirst once, before the loop, and LNext inside it."},
        {"an LNext whose 0 is ignored", DescribeRepeat("LNext", 30, 14, 1, 16),
         "This LNext at line 30 makes the call of step 14 again, and no list changed since: a "
         "loop that changes nothing goes round forever. LNext returns 0 when the walk has ended: "
         "end the loop there."},
        {"a repeat after the first", DescribeRepeat("LFirst", 22, 7, 4, 9),
         "Repeat 4 of the call of step 7, with no list changed (step 9 says more)."},
        {"a refusal gone on past", DescribeRefusedAgain(102, 0),
         "LInSert was refused again at this line: the list has been full since step 102, where it "
         "refused a point, and the program went on appending. LInSert returns nothing, so check "
         "LCount before appending, and stop at 100."},
        {"a refusal gone on past again", DescribeRefusedAgain(102, 103),
         "LInSert was refused again at this line, the list full since step 102 (step 103 says "
         "more)."},
        {"a reference stored twice in a list",
         DescribeStoredTwice(0, ListLabel(0, "list"), true, 0),
         "This LInSert stored the reference that slot 0 of the list 'list' already holds, so the "
         "list refers to the same point twice and shows whatever is written into it in both "
         "slots. Append a point of its own each time, a new P or another element of an array."},
        {"a reference stored in two lists", DescribeStoredTwice(2, ListLabel(1, ""), false, 0),
         "This LInSert stored the reference that slot 2 of list 1 already holds, so both lists "
         "refer to the same point and show whatever is written into it. Append a point of its "
         "own to each list, a new P or another element of an array."},
        {"a reference stored twice again", DescribeStoredTwice(1, ListLabel(0, ""), true, 5),
         "This LInSert too stored a reference that slot 1 of the list already holds (step 5 says "
         "more)."},
        {"a list passed by value", DescribeCopy(ListLabel(2, "list"), 1, 0),
         "The list 'list' (list 2) is a copy of list 1: no ListInit set it up, and its first call "
         "found exactly the count, cursor and points of list 1, as a List passed by value or "
         "assigned gets them. A call on the copy changes the copy alone, so pass the list's "
         "address, a List*, instead."},
        {"a copy again", DescribeCopy(ListLabel(2, ""), 1, 3),
         "List 2 is a copy of list 1 (step 3 says more)."},
        {"a SetP into a point a list refers to",
         DescribeSetPIntoAList(0, ListLabel(0, ""), {2, 3}, 0, 0),
         "This SetP wrote into the point that slot 0 of the list refers to: a list holds "
         "references to points, not copies, so that slot now shows (2,3). If the list was to keep "
         "what it held, give each element a point of its own."},
        {"a SetP into a point a list refers to again",
         DescribeSetPIntoAList(1, ListLabel(2, ""), {3, 4}, 0, 4),
         "This SetP wrote into the point that slot 1 of list 2 refers to, which now shows (3,4) "
         "(step 4 says more)."},
        {"a SetP into a point freed and handed out again",
         DescribeSetPIntoAList(0, ListLabel(2, ""), {9, 9}, 8, 0),
         "This SetP wrote into the point that slot 0 of list 2 still refers to, whose reference "
         "LRemove returned at step 8: a point freed after its removal and handed out again by "
         "malloc looks like this. Free a point only once no list refers to it."},
        {"a point freed and handed out again, changed in a list",
         DescribeChange(State({{2, 2}}, -1), State({{9, 9}}, -1), 5, ListLabel(2, "even"), 0, 8),
         "Between step 5 and this call, a point the list 'even' (list 2) refers to changed: slot "
         "0 went from (2,2) to (9,9). Its reference is the one that LRemove returned at step 8: a "
         "point freed after its removal and handed out again by malloc looks like this, so free "
         "a point only once no list refers to it."},
        {"a cursor written by hand on a list set up", DescribeInvalid("LNext", Invalid(2, 2), 1),
         "LNext was called on a list that is not valid, with count 2, cursor 2: a list that "
         "ListInit set up has a count from 0 to 100 and a cursor from -1 to count - 1. ListInit "
         "set this one up at step 1, so the program wrote its count or cursor itself since."},
    });
}

// A note said in full once on a list, and after that pointing to the step
// that said it, for the notes that hold on one step after another.
TEST(Narration, ANoteSaidAgainPointsToTheStepThatSaidItInFull)
{
    // Each row passes a step where the tests above pass 0, and so gets the short form, which still
    // says what is new at this step, such as the cursor's move. In DescribeChange that step comes
    // right after the label; the number behind it stays 0, as no removal is involved.
    // DescribeWalkEnded has two steps that must not be swapped: the walk ended at 12, and the note
    // was given at 13.
    ExpectSentences({
        {"the list written into again",
         DescribeChange(State({{1, 2}}, -1), State({{1, 2}}, 0), 9, ListLabel(0, ""), 7, 0),
         "Between step 9 and this call, the list changed without the library again: its cursor "
         "went from -1 (before the first element) to slot 0, which refers to (1,2) (step 7 says "
         "more)."},
        {"a point written into again",
         DescribeChange(State({{1, 2}}, -1), State({{2, 3}}, -1), 9, ListLabel(0, ""), 5, 0),
         "Between step 9 and this call, a point the list refers to changed again: slot 0 went "
         "from (1,2) to (2,3) (step 5 says more)."},
        {"the full-list line again", DescribeFullListLine(Invalid(32767, 1), false, 2),
         "LInSert wrote the full-list line again, for a count of 32767 (step 2 says why)."},
        {"a removed reference unreadable again", DescribeUnreadableResult("LRemove", 6),
         "LRemove returned a reference whose point cannot be read (step 6 says why)."},
        {"LNext after the walk ended, again", DescribeWalkEnded(12, false, 13),
         "The walk ended at step 12: this LNext returns 0 again (step 13 says more)."},
        {"LRemove with no element, again", DescribeNothingToRemove(State({{1, 1}}, -1), 4),
         "LRemove again found no element under the cursor, at -1 (before the first element), and "
         "removed nothing (step 4 says more)."},
    });
}

// A replayed point that could not be read, in the operations' sentences.
TEST(Narration, APointThatCannotBeReadIsSaidSo)
{
    // Wherever a sentence would show coordinates it must have these words, and never the (0,0)
    // that the slot carries. In the removal row the two elements after slot 0 move down and are
    // named in their order, one readable and one not, and slot 0 of the state after, (3,4), is
    // delivered next. SlotText gives a shorter form, the single word, which AsIs wraps so that it
    // fits the table.
    ExpectSentences({
        {"appended",
         DescribeInsert(State({}, -1), State({kUnreadable}, -1), Words(kUnreadableWords)),
         "LInSert appended a point that cannot be read in slot 0; the cursor stays at -1 (before "
         "the first element), so the next LNext delivers a point that cannot be read."},
        {"delivered by LFirst", DescribeFirst(State({kUnreadable}, 0), 1),
         "LFirst moved the cursor to slot 0 and delivered a point that cannot be read."},
        {"delivered by LNext", DescribeNext(State({kUnreadable}, -1), State({kUnreadable}, 0), 1),
         "LNext moved the cursor from -1 (before the first element) to slot 0 and delivered a "
         "point that cannot be read."},
        {"taken out, others moved",
         DescribeRemove(State({kUnreadable, {3, 4}, kUnreadable}, 0),
                        State({{3, 4}, kUnreadable}, -1)),
         "LRemove took a point that cannot be read out of slot 0; (3,4) and a point that cannot "
         "be read moved down one slot; the cursor stepped back to -1 (before the first element), "
         "so the next LNext delivers (3,4)."},
        {"its slot's text", AsIs(SlotText(State({kUnreadable}, -1), 0)), "unreadable"},
    });
}

}  // namespace
