// Returns 3 from main after a removal that finds the cursor on no element.
#include <stdio.h>

#include "point_list.h"

int main(void)
{
    P point;
    List list;
    ListInit(&list);
    SetP(&point, 5, 6);
    LInSert(&list, &point);
    if (LRemove(&list) == NULL) {
        printf("nothing removed\n");
        return 3;
    }
    return 0;
}
