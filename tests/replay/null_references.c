// A list that holds null references: appended, delivered and removed like
// any other, until something reads through one.
#include <stddef.h>

#include "point_list.h"

int main(void)
{
    P point;
    List list;
    P* delivered = &point;

    ListInit(&list);
    SetP(&point, 5, 6);
    LInSert(&list, NULL);
    LInSert(&list, &point);
    LFirst(&list, &delivered);
    LNext(&list, &delivered);
    LFirst(&list, &delivered);
    LRemove(&list);
    LRemove(&list);
    ShowP(NULL);
    return 0;
}
