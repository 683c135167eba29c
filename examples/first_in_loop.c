// A mistake: LFirst where the walk's LNext belongs. Each time round, LFirst
// starts the walk again on the first element, so the loop shows (1,2) over
// and over and, but for the guard that stops it after five rounds, would
// never end.
#include <stdio.h>

#include "point_list.h"

int main(void)
{
    P points[3] = {{1, 2}, {3, 4}, {5, 6}};
    List list;
    ListInit(&list);
    for (int32_t i = 0; i < 3; i++) {
        LInSert(&list, &points[i]);
    }

    P* point = NULL;
    int32_t more = LFirst(&list, &point);
    for (int32_t rounds = 0; more != 0 && rounds < 5; rounds++) {  // the guard
        ShowP(point);
        more = LFirst(&list, &point);  // meant LNext
    }
    return 0;
}
