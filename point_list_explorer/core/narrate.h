// Sentences, as phrases said when a step is shown, for what one library
// call did to the list, from the list's state before and after the call.
// The explorer's commands, the demo's steps and a replay's all say it in
// these words.
#ifndef EXPLORER_NARRATE_H
#define EXPLORER_NARRATE_H

#include <cstdint>
#include <string>
#include <string_view>

#include "phrase.h"
#include "step.h"
#include "text.h"

// "slot 2", or "-1 (before the first element)".
Phrase CursorPlace(int32_t cursor);

// The point a slot refers to, "(x,y)", or "null" for a null reference, or
// "unreadable" for a replayed program's reference whose point could not be
// read.
std::string SlotText(const ListState& state, int32_t slot);

// The room SlotText's text may take, and that text written at out; returns
// the end of what was written, for a picture of a hundred slots. Can't fail.
constexpr size_t kMostSlotBytes = kMostPointBytes;
char* PutSlotText(const ListState& state, int32_t slot, char* out);

// How a sentence names a point that could not be read.
constexpr const char* kUnreadableWords = N_("a point that cannot be read");

// How a note names a list: by its number of several, or 0 for "the list",
// and by the name the call gave it, if any, quoted as a compiler quotes
// one: "the list", "list 2", "the list 'to'", "the list 'to' (list 2)".
Phrase ListLabel(int32_t list, std::string_view name);

// The point the cursor is on, as SlotText gives it, or "" when it is on none.
std::string CursorPointText(const ListState& state);

// The point operations.
Phrase DescribeSetP(int32_t x, int32_t y);
Phrase DescribeShowP(const P& point);
Phrase DescribePComp(const P& first, const P& second, int32_t result);
// A point operation given a null reference.
Phrase DescribeNullPoint(std::string_view call);

// The list operations, on a valid list. appended is the point LInSert was
// given, as a sentence names it: "(3,4)", "null", kUnreadableWords.
Phrase DescribeInit(int32_t released);
Phrase DescribeInsert(const ListState& before, const ListState& after, const Phrase& appended);
Phrase DescribeCount(int32_t count);
Phrase DescribeFirst(const ListState& after, int32_t result);
Phrase DescribeNext(const ListState& before, const ListState& after, int32_t result);
Phrase DescribeRemove(const ListState& before, const ListState& after);

// A list operation called on a list that is not valid, as it was before.
Phrase DescribeInvalid(std::string_view call, const ListState& before);

// How a list changed between the end of step `since` and the start of the
// next call on it, `now` differing from `previous`, naming the slots and the
// points it changed; list is its label, as ListLabel gives it.
Phrase DescribeChange(const ListState& previous, const ListState& now, int32_t since,
                      const Phrase& list);

// The notes of a replayed program's mistakes, as plainly as a learner needs
// them; those said on every step where they hold say it in full once, and
// after that only point to the step that did (told_at, 0 for none yet).
//
// A list operation on a list that no ListInit set up, as it was before;
// LInSert's full-list line on such a list, or on one whose count the program
// wrote (set_up), of 100 or more.
Phrase DescribeNotSetUp(const Phrase& list, const ListState& before, int32_t told_at);
Phrase DescribeFullListLine(const ListState& before, bool set_up);

// The slots of the list (its label) whose points cannot be read, or nothing
// when none; a reference that the call returned whose point cannot be read.
Phrase DescribeUnreadable(const Phrase& list, const ListState& state, int32_t told_at);
Phrase DescribeUnreadableResult(std::string_view call);

// An LNext that returned 0 again after the walk ended at step ended_at,
// where LFirst (by_first) or LNext returned 0.
Phrase DescribeWalkEnded(int32_t ended_at, bool by_first);

// An LRemove with no element under the cursor, as the list was before it.
Phrase DescribeNothingToRemove(const ListState& before);

// The step of a trace's cut record, after calls call records.
Phrase DescribeCut(int32_t calls);

#endif
