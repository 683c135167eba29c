// A mistake: an LNext after the walk has ended. The walk's last LNext
// returned 0 and left point on the last element; the program calls LNext
// once more for "the next point", which again returns 0 and leaves point as
// it was, so the last point is shown twice.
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
    for (int32_t more = LFirst(&list, &point); more != 0; more = LNext(&list, &point)) {
        ShowP(point);
    }
    LNext(&list, &point);  // the walk has ended: its result, 0, goes unchecked
    printf("after the end: ");
    ShowP(point);
    return 0;
}
