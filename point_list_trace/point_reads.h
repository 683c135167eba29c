// Reads points through references that the program handed to the library,
// in a way that cannot fault. The library stores and moves references but
// never reads through one, so a program runs to the end with garbage in a
// list (one used before ListInit, a count raised by hand); a record of its
// calls must read those points and still never stop the program.
#ifndef POINT_READS_H
#define POINT_READS_H

#include <cstdint>

#include "point_list_trace.h"

// What reading a reference gave.
enum class PointRead : uint8_t {
    Null,        // a null reference: nothing to read
    Read,        // the point was read
    Unreadable,  // reading it would have faulted
};

// The most references read at once: a point and two full lists.
constexpr int32_t kMostPointReads = 1 + 2 * LIST_CAPACITY;

// Reads the point of each of the count references, count at most
// kMostPointReads, into points, and says in reads what each gave; a point
// not read is left as it was. Can't fail.
void ReadPoints(const P* const* references, int32_t count, P* points, PointRead* reads);

#endif
