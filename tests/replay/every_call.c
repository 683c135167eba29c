// Every call of the library and each of its outcomes on one list, then an
// append to a full list, which code built without the tracer filled.
#include <stdio.h>

#include "point_list.h"

void FillUntraced(List* list);

int main(void)
{
    P a, b, c, d;
    List list;
    List full;
    P* point = NULL;

    ListInit(&list);
    LFirst(&list, &point);
    LNext(&list, &point);
    LRemove(&list);
    SetP(&a, 1, 2);
    SetP(&b, 1, 5);
    SetP(&c, 4, 2);
    SetP(&d, 7, 8);
    LInSert(&list, &a);
    LInSert(&list, &b);
    LInSert(&list, &c);
    LInSert(&list, &d);
    LNext(&list, &point);
    ShowP(point);
    PComp(&a, &a);
    PComp(&a, &b);
    PComp(&a, &c);
    PComp(&a, &d);
    LNext(&list, &point);
    LRemove(&list); /* b, from the middle */
    LFirst(&list, &point);
    LRemove(&list); /* a, the first */
    LRemove(&list); /* none */
    LNext(&list, &point);
    LNext(&list, &point);
    LNext(&list, &point); /* none follows */
    LRemove(&list);       /* d, the last */
    printf("%d\n", LCount(&list));
    FillUntraced(&full);
    LInSert(&full, &d);
    return 0;
}
