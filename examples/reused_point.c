// A common mistake: one point variable reused for every append. The list
// stores references, not copies, so its three elements are all the same
// point, and each SetP changes every element at once: the walk writes (3,4)
// three times, not (1,2) (2,3) (3,4). A trace shows it as a list that
// changed between two calls of its own: before each LInSert, the elements
// already in it hold the point that SetP just set.
#include <stdio.h>

#include "point_list.h"

int main(void)
{
    List list;
    ListInit(&list);
    P point;
    for (int32_t i = 1; i <= 3; i++) {
        SetP(&point, i, i + 1);
        LInSert(&list, &point);  // the same reference every time
    }

    P* element = NULL;
    for (int32_t more = LFirst(&list, &element); more != 0; more = LNext(&list, &element)) {
        ShowP(element);
    }
    return 0;
}
