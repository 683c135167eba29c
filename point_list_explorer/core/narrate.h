// Plain-English sentences for what one library call did to the list, from
// the list's state before and after the call. The explorer's commands, the
// demo's steps and a replay's all say it in these words.
#ifndef EXPLORER_NARRATE_H
#define EXPLORER_NARRATE_H

#include <cstdint>
#include <string>
#include <string_view>

#include "step.h"

// "slot 2", or "-1 (before the first element)".
std::string CursorPlace(int32_t cursor);

// The point a slot refers to, "(x,y)", or "null" for a null reference.
std::string SlotText(const ListState& state, int32_t slot);

// The point the cursor is on, as SlotText gives it, or "" when it is on none.
std::string CursorPointText(const ListState& state);

// The point operations.
std::string DescribeSetP(int32_t x, int32_t y);
std::string DescribeShowP(const P& point);
std::string DescribePComp(const P& first, const P& second, int32_t result);
// A point operation given a null reference.
std::string DescribeNullPoint(std::string_view call);

// The list operations, on a valid list. point is null for a null reference.
std::string DescribeInit(int32_t released);
std::string DescribeInsert(const ListState& before, const ListState& after, const P* point);
std::string DescribeCount(int32_t count);
std::string DescribeFirst(const ListState& after, int32_t result);
std::string DescribeNext(const ListState& before, const ListState& after, int32_t result);
std::string DescribeRemove(const ListState& before, const ListState& after);

// A list operation called on a list that is not valid, as it was before.
std::string DescribeInvalid(std::string_view call, const ListState& before);

// How a list changed between the end of step `since` and the start of the
// next call on it, `now` differing from `previous`; list is the list's
// number, or 0 to call it "the list".
std::string DescribeChange(const ListState& previous, const ListState& now, int32_t since,
                           int32_t list);

#endif
