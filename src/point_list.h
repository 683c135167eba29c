// A fixed-capacity list of point references with a traversal cursor.
//
// The list stores references only: it never creates, copies, reads or
// releases a point. Whoever appends a point owns it, keeps it alive while
// the list refers to it, and gets it back from LRemove.
//
// The header is C11 as well as C++17, and the operations have C linkage, so
// that C programs can include it and link the library.
#ifndef POINT_LIST_H
#define POINT_LIST_H

#ifdef __cplusplus
#include <cstdint>
extern "C" {
#else
#include <stdint.h>
#endif

// A point with integer coordinates; any pair of values is a valid point.
typedef struct P {
    int32_t x;
    int32_t y;
} P;

// Stores x and y in the point, replacing what it held. Can't fail.
void SetP(P* point, int32_t x, int32_t y);

// Writes the point as one line "(x,y)" to standard output, without checking
// the write.
void ShowP(const P* point);

// Compares for equality only: 0 when both coordinates are equal, 1 when only
// x is, 2 when only y is, -1 when neither is. Symmetric; changes nothing.
int32_t PComp(const P* first, const P* second);

// The most elements a list holds. C has no typed constant that can size an
// array, so there it is an enumerator of the same value.
#ifdef __cplusplus
constexpr int32_t LIST_CAPACITY = 100;
#else
enum { LIST_CAPACITY = 100 };
#endif

// Elements live in items[0..count-1] in the order they were appended.
// cursor is the slot the walk rests on, -1 before the first element.
typedef struct List {
    P* items[LIST_CAPACITY];
    int32_t count;
    int32_t cursor;
} List;

// Empties the list and puts the cursor before the first element. The points
// it referred to are not released. Call it before any other operation.
void ListInit(List* list);

// Appends the reference (any reference, null or repeated included); the
// cursor stays. On a full list it writes the line "저장 공간 초과" (code page
// 949) to standard output and stores nothing.
void LInSert(List* list, P* point);

// Returns the number of elements. Can't fail.
int32_t LCount(const List* list);

// A walk is LFirst, then LNext until it returns 0. It may remove the element
// just delivered and go on: LRemove steps the cursor back, so nothing is
// skipped. With P* point, this removes every point equal to target:
//
//     if (LFirst(&list, &point)) {
//         do {
//             if (PComp(point, &target) == 0)
//                 LRemove(&list);  // returns point, which the caller owns
//         } while (LNext(&list, &point));
//     }

// Moves the cursor to the first element, stores it in *point and returns 1.
// Returns 0 on an empty list, leaving the cursor and *point unchanged.
int32_t LFirst(List* list, P** point);

// Moves the cursor to the following element, stores it in *point and returns
// 1. Returns 0 when no element follows, leaving the cursor and *point
// unchanged. On a fresh list it starts at the first element.
int32_t LNext(List* list, P** point);

// Removes the element under the cursor and returns it; later elements move
// down one slot in order and the cursor steps back one, so the next LNext
// delivers the element that followed. When the cursor rests on no element it
// returns a null reference and changes nothing.
P* LRemove(List* list);

#ifdef __cplusplus
}
#endif

#endif
