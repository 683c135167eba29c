// Reads points from its standard input, "x y" a line, up to four, and
// appends each to a list, asking for each; then shows the list.
#include <stdio.h>

#include "point_list.h"

int main(void)
{
    P points[4];
    List list;
    ListInit(&list);
    int count = 0;
    int x = 0;
    int y = 0;
    printf("a point, x y: ");
    while (count < 4 && scanf("%d %d", &x, &y) == 2) {
        SetP(&points[count], x, y);
        LInSert(&list, &points[count]);
        count++;
        printf("a point, x y: ");
    }
    printf("\nread %d points\n", count);
    P* point = NULL;
    for (int more = LFirst(&list, &point); more != 0; more = LNext(&list, &point)) {
        ShowP(point);
    }
    return 0;
}
