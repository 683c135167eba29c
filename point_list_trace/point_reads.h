// Reads points through references that the program handed to the library,
// in a way that cannot fault. The library stores and moves references but
// never reads through one, so a program runs to the end with garbage in a
// list (one used before ListInit, a count raised by hand); a record of its
// calls must read those points and still never stop the program.
#ifndef POINT_READS_H
#define POINT_READS_H

#include <cstdint>

#include "point_list_trace.h"

// The most references read at once: a point and two full lists.
constexpr int32_t kMostPointReads = 1 + 2 * LIST_CAPACITY;

// What ReadPoints gives for a reference whose point could not be read.
extern const char kUnreadablePoint[1];

// What ReadSlots gives for a slot that could not be read: a reference that
// no program holds, whose point ReadPoints gives as unreadable.
extern const P* const kUnreadableSlot;

// Copies the list's first count slots, count at most LIST_CAPACITY, into
// the room for as many references at into, in a way that cannot fault: a
// slot that could not be read is copied as kUnreadableSlot. The list's
// count must be readable, as every operation reads it. Can't fail.
void ReadSlots(const List* list, int32_t count, void* into);

// Reads the point of each of the count references, count at most
// kMostPointReads, and gives in copies where it copied each one to: the
// bytes of a P, at any alignment, valid until the next call; null for a
// null reference, and kUnreadablePoint when the point could not be read or
// the reference is kUnreadableSlot.
// Returns true when it is sure that every reference was read: none was
// null or unreadable. Can't fail.
bool ReadPoints(const P* const* references, int32_t count, const char** copies);

#endif
