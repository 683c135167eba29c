// Makes four calls and then aborts, as a program that crashes would end:
// its trace must hold every one of the four.
#include <stdlib.h>

#include "point_list.h"

int main(void)
{
    P point;
    List list;
    ListInit(&list);
    SetP(&point, 1, 2);
    LInSert(&list, &point);
    P* first = NULL;
    LFirst(&list, &first);
    abort();
}
