// A mistake: a List passed by value. AddPoint is given a copy of the list,
// appends to the copy, and the copy is gone when it returns: the list in
// main stays empty. Passing its address, List*, appends to the list itself.
#include <stdio.h>

#include "point_list.h"

static void AddPoint(List list, P* point)
{
    LInSert(&list, point);
}

int main(void)
{
    P point = {1, 2};
    List list;
    ListInit(&list);
    AddPoint(list, &point);
    printf("count %d\n", LCount(&list));
    return 0;
}
