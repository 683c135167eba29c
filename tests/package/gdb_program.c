// A learner's program, built against the installed package: gdb stops in
// Stop and prints, in main, the list and the point that LNext delivered.
#include <point_list.h>

static void Stop(void) {}

int main(void)
{
    P points[3];
    List list;
    P* point = 0;
    ListInit(&list);
    for (int32_t i = 0; i < 3; i++) {
        SetP(&points[i], i + 1, i + 2);
        LInSert(&list, &points[i]);
    }
    LFirst(&list, &point);
    LNext(&list, &point);
    Stop();  // (1,2) (2,3) (3,4), cursor on (2,3)
    return 0;
}
