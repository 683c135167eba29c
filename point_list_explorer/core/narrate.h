// Plain-English sentences for what one library call did to the list, from
// the list's state before and after the call.
#ifndef EXPLORER_NARRATE_H
#define EXPLORER_NARRATE_H

#include <cstdint>
#include <string>

#include "explorer.h"

// "slot 2", or "-1 (before the first element)".
std::string CursorPlace(int32_t cursor);

std::string DescribeInit(int32_t released);
std::string DescribeInsert(const ListState& before, const ListState& after, const P& point);
std::string DescribeCount(int32_t count);
std::string DescribeFirst(const ListState& after, int32_t result);
std::string DescribeNext(const ListState& before, const ListState& after, int32_t result);
// removed is null when LRemove returned null.
std::string DescribeRemove(const ListState& before, const ListState& after, const P* removed);

// The call texts, in C++ syntax with their results.
std::string FirstCall(int32_t result, const ListState& after);
std::string NextCall(int32_t result, const ListState& after);
std::string RemoveCall(const P* removed);

#endif
