// Two lists used before ListInit. The memory of the first held a count and a
// cursor in range and three references, of which only the second leads to
// memory the program may read; that of the second held a count past 100.
#include "point_list.h"

int main(void)
{
    P point;
    P* delivered = NULL;
    List list;  /* not set up yet */
    List other; /* never set up */

    SetP(&point, 3, 3);
    LCount(&list);
    LFirst(&list, &delivered);
    LNext(&list, &delivered);
    LInSert(&list, &point);
    LRemove(&list);
    LInSert(&other, &point);
    ListInit(&list);
    LCount(&list);
    return 0;
}
