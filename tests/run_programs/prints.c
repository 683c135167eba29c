// Writes lines of its own between its calls, one a call's argument, and
// ends with a line it does not end.
#include <stdio.h>

#include "point_list.h"

int main(void)
{
    P point;
    List list;
    printf("setting up\n");
    ListInit(&list);
    SetP(&point, 1, 2);
    printf("appending (%d,%d)\n", point.x, point.y);
    LInSert(&list, &point);
    printf("count %d\n", LCount(&list));
    ShowP(&point);
    printf("done");
    return 0;
}
