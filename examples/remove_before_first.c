// A mistake: LRemove before any LFirst. LRemove takes out the element under
// the cursor, and the cursor of a list that no walk has started rests
// before the first element, on none: so nothing is removed, and LRemove
// returns a null reference where the program meant to take out (1,2).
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

    const P* removed = LRemove(&list);  // meant: the first point
    printf("removed %s, count %d\n", removed == NULL ? "nothing" : "a point", LCount(&list));
    return 0;
}
