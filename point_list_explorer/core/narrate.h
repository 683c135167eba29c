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

// A list operation called on a list that is not valid, as it was before;
// set_up_at, the step of its ListInit, if the replay saw one (0: none).
Phrase DescribeInvalid(std::string_view call, const ListState& before, int32_t set_up_at);

// The notes of a replayed program's mistakes, as plainly as a learner needs
// them: what happened, why it is a mistake, and the fix. Those that hold on
// one step after another say it in full once, and after that only point to
// the step that did (told_at, 0 for none yet).
//
// How a list changed between the end of step `since` and the start of the
// next call on it, `now` differing from `previous`, naming the slots and the
// points it changed; list is its label, as ListLabel gives it. removed_at:
// the step whose LRemove returned the reference of the first point that
// changed, as a point freed and handed out again shows (0: none).
Phrase DescribeChange(const ListState& previous, const ListState& now, int32_t since,
                      const Phrase& list, int32_t told_at, int32_t removed_at);

// A list operation on a list that no ListInit set up, as it was before;
// one on such a list whose state was list `original`'s, a copy of it;
// LInSert's full-list line on such a list, or on one whose count the
// program wrote (set_up), of 100 or more.
Phrase DescribeNotSetUp(const Phrase& list, const ListState& before, int32_t told_at);
Phrase DescribeCopy(const Phrase& list, int32_t original, int32_t told_at);
Phrase DescribeFullListLine(const ListState& before, bool set_up, int32_t told_at);

// The slots of the list (its label) whose points cannot be read, or nothing
// when none; a reference that the call returned whose point cannot be read.
Phrase DescribeUnreadable(const Phrase& list, const ListState& state, int32_t told_at);
Phrase DescribeUnreadableResult(std::string_view call, int32_t told_at);

// An LNext that returned 0 again after the walk ended at step ended_at,
// where LFirst (by_first) or LNext returned 0.
Phrase DescribeWalkEnded(int32_t ended_at, bool by_first, int32_t told_at);

// An LRemove with no element under the cursor, as the list was before it.
Phrase DescribeNothingToRemove(const ListState& before, int32_t told_at);

// A walk's LNext, from before to after, that moved past the element an
// LNext of another line (step extra_at) delivered right after the LRemove
// of step removed_at, before the walk's body had it.
Phrase DescribePassedOver(const ListState& before, const ListState& after, int32_t extra_line,
                          int32_t extra_at, int32_t removed_at, int32_t told_at);

// An LRemove that took out `removed` after the LRemove of step first_at,
// with no LNext between.
Phrase DescribeRemovedBefore(const Phrase& removed, int32_t first_at, int32_t told_at);

// An LInSert refused on a list full since step full_since, where an LInSert
// at the same line was refused.
Phrase DescribeRefusedAgain(int32_t full_since, int32_t told_at);

// An LInSert that stored the reference slot `slot` of a list already holds:
// its own list (same_list) or another, labelled list.
Phrase DescribeStoredTwice(int32_t slot, const Phrase& list, bool same_list, int32_t told_at);

// The `repeat`th repeat, at the same line, of the call of step repeat_of,
// with no list changed since; the first repeat, at first_repeat_at, says it
// in full.
Phrase DescribeRepeat(std::string_view call, int32_t line, int32_t repeat_of, int32_t repeat,
                      int32_t first_repeat_at);

// A SetP that wrote `written` into the point that slot `slot` of the list
// refers to; removed_at, the step whose LRemove returned its reference.
Phrase DescribeSetPIntoAList(int32_t slot, const Phrase& list, const P& written, int32_t removed_at,
                             int32_t told_at);

// The step of a trace's cut record, after calls call records.
Phrase DescribeCut(int32_t calls);

// Whether a list changed between two of its calls in itself, its count,
// cursor or references, as DescribeChange tells it, not only in the points
// it refers to. Can't fail.
bool ListItselfChanged(const ListState& previous, const ListState& now);

// The first slot of a valid state whose point differs in another state of
// the same count, or -1 when none does. Can't fail.
int32_t FirstChangedPoint(const ListState& first, const ListState& second);

#endif
