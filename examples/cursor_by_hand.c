// A mistake: a cursor written by hand, list.cursor = list.count, to go on
// after the last element. A cursor lies from -1 to count - 1, so the list is
// no longer one that ListInit could have left: LNext finds no element to
// move to, and only LFirst puts the cursor back on one.
#include <stdio.h>

#include "point_list.h"

int main(void)
{
    P points[2] = {{1, 2}, {3, 4}};
    List list;
    ListInit(&list);
    LInSert(&list, &points[0]);
    LInSert(&list, &points[1]);

    P* point = NULL;
    list.cursor = list.count;  // the library's to change, not the program's
    printf("LNext %d\n", LNext(&list, &point));
    LFirst(&list, &point);
    ShowP(point);
    return 0;
}
