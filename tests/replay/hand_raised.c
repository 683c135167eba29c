// A count written by hand, a walk read on after its end, and an LRemove
// with no element under the cursor.
#include "point_list.h"

static void ShowAll(List* list)
{
    P* point = NULL;
    while (LNext(list, &point)) {
        ShowP(point);
    }
}

int main(void)
{
    P points[3];
    P* point = NULL;
    List list;

    ListInit(&list);
    for (int i = 0; i < 3; i++) {
        SetP(&points[i], i + 1, i + 1);
    }
    LInSert(&list, &points[0]);
    LInSert(&list, &points[1]);
    list.items[2] = &points[2];
    list.count = 3; /* by hand */
    ShowAll(&list);
    LNext(&list, &point); /* after the end */
    LFirst(&list, &point);
    LRemove(&list);
    LRemove(&list); /* no element under the cursor */
    return 0;
}
