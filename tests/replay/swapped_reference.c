// The program writes into a list's slot another reference, to a point
// alike: a trace of version 4 knows the references apart, and the replay
// says that the list changed.
#include "point_list.h"

int main(void)
{
    P a;
    P b;
    List list;

    SetP(&a, 1, 2);
    SetP(&b, 1, 2);
    ListInit(&list);
    LInSert(&list, &a);
    list.items[0] = &b;
    LCount(&list);
    return 0;
}
