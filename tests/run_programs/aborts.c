// Aborts after its calls, as a failed assert would, having said so on a
// line of its own.
#include <stdio.h>
#include <stdlib.h>

#include "point_list.h"

int main(void)
{
    P point;
    List list;
    ListInit(&list);
    SetP(&point, 7, 8);
    LInSert(&list, &point);
    P* first = NULL;
    LFirst(&list, &first);
    printf("about to abort\n");
    abort();
}
