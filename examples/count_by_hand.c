// A mistake: a count written by hand. The program fills the list, starts
// it again with ListInit, appends two points and then writes list.count = 3
// itself, for a third point it never appended. ListInit empties a list by
// its count alone: slot 2 still refers to the point it held before, so the
// walk shows (3,3) after (4,4) and (5,5).
#include <stdio.h>

#include "point_list.h"

int main(void)
{
    P points[5] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}};
    List list;
    ListInit(&list);
    for (int32_t i = 0; i < 3; i++) {
        LInSert(&list, &points[i]);
    }

    ListInit(&list);
    LInSert(&list, &points[3]);
    LInSert(&list, &points[4]);
    list.count = 3;  // the library's to change, not the program's

    P* point = NULL;
    for (int32_t more = LFirst(&list, &point); more != 0; more = LNext(&list, &point)) {
        ShowP(point);
    }
    return 0;
}
