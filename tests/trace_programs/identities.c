// Two thousand points set one by one, more than the tracer's table of
// identities first holds, so that it grows while the program runs; then
// the first, the last and the first again appended, and the first removed:
// each point keeps the identity it was given when it was set.
#include <stdio.h>

#include "point_list.h"

enum { kPoints = 2000 };

int main(void)
{
    static P points[kPoints];
    for (int i = 0; i < kPoints; i++) {
        SetP(&points[i], i, -i);
    }
    List list;
    ListInit(&list);
    LInSert(&list, &points[0]);
    LInSert(&list, &points[kPoints - 1]);
    LInSert(&list, &points[0]);
    P* first = NULL;
    LFirst(&list, &first);
    P* const removed = LRemove(&list);
    printf("removed (%d,%d), count %d\n", removed->x, removed->y, LCount(&list));
    return 0;
}
