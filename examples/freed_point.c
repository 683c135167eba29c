// A mistake: a point freed while a list still refers to it. Each point goes
// into two lists; the program removes the first from one list and frees it,
// and the next point it makes gets the same memory, as malloc hands out a
// freed block again. The other list still refers to that memory, and shows
// the new point: (9,9) where (2,2) was. A pool of points stands in for
// malloc here, so that the memory comes back every time.
#include <stdio.h>

#include "point_list.h"

static P pool[3];
static int32_t pool_used = 0;
static P* pool_freed = NULL;

static P* NewPoint(int32_t x, int32_t y)
{
    P* point = pool_freed != NULL ? pool_freed : &pool[pool_used++];
    pool_freed = NULL;
    SetP(point, x, y);
    return point;
}

static void FreePoint(P* point)
{
    pool_freed = point;
}

int main(void)
{
    List all;
    List even;
    ListInit(&all);
    ListInit(&even);
    P* two = NewPoint(2, 2);
    LInSert(&all, two);
    LInSert(&even, two);
    LInSert(&all, NewPoint(3, 3));

    P* point = NULL;
    LFirst(&all, &point);
    FreePoint(LRemove(&all));  // even still refers to it
    LInSert(&all, NewPoint(9, 9));

    for (int32_t more = LFirst(&even, &point); more != 0; more = LNext(&even, &point)) {
        ShowP(point);
    }
    return 0;
}
