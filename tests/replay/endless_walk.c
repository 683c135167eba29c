// A walk that never ends: the LFirst inside the loop starts it again each
// time round. Traced with POINT_LIST_TRACE_LIMIT=6, its trace stops after
// six calls; the program runs on.
#include "point_list.h"

int main(void)
{
    P point;
    P* delivered = NULL;
    List list;

    ListInit(&list);
    SetP(&point, 1, 2);
    LInSert(&list, &point);
    while (LFirst(&list, &delivered)) {
        ShowP(delivered);
    }
    return 0;
}
