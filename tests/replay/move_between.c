// Moves the points of one list into another, the first of them each time:
// LInSert(&to, LRemove(&from)) appends to `to` what LRemove took out of
// `from`.
#include "point_list.h"

int main(void)
{
    P points[2];
    P* point = NULL;
    List from;
    List to;

    ListInit(&from);
    ListInit(&to);
    SetP(&points[0], 1, 2);
    SetP(&points[1], 3, 4);
    LInSert(&from, &points[0]);
    LInSert(&from, &points[1]);
    while (LFirst(&from, &point)) {
        LInSert(&to, LRemove(&from));
    }
    LCount(&to);
    return 0;
}
