// A small program whose whole trace the tests compare byte for byte: every
// operation, null references appended, delivered and removed, a removal on
// no element, the extremes of a coordinate, lists whose count or cursor no
// list can have, call site names and argument texts that need escaping, up
// to 0x1F and the space after it. Its output shows each argument evaluated once.
#include <stdio.h>

#include "point_list.h"

int main(void)
{
    P points[2];
    int next = 0;
    SetP(&points[next++], -1, 2);
    SetP(&points[next++], INT32_MAX, INT32_MIN);
    printf("next %d\n", next);
    ShowP(&points[sizeof "\\" - 2]);
    printf("PComp %d\n", PComp(&points[0], &points[1]));

    List list;
    ListInit(&list);
    P* point = NULL;
    LRemove(&list);
    LInSert(&list, NULL);
    LInSert(&list, &points[1]);
    LFirst(&list, &point);
    LRemove(&list);
    LNext(&list, &point);
    LNext(&list, &point);
    printf("count %d\n", LCount(&list));

    // Filled by hand: the count is out of range, so nothing else is read.
    List broken;
    broken.count = 32767;
    broken.cursor = 1;
    LCount(&broken);

    TracedShowP("dir\\\"name\"\t.c", 7, "f\x01\n", "p\\\"\x01", &points[0]);
    // Names that would steer a terminal: ESC, CR, BEL and DEL.
    TracedShowP("\x1f \x1b[2J\r.c", 8, "g\a\x1b]0;x\a\x7f", "\x1b[1m\r\x7f", &points[0]);

    // Filled by hand: the cursor is one past the last element, so the list
    // is not valid and its reference is not read.
    List past_the_end;
    past_the_end.items[0] = &points[0];
    past_the_end.count = 1;
    past_the_end.cursor = 1;
    LCount(&past_the_end);
    return 0;
}
