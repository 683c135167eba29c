// The program changes a list and a point behind the library's back.
#include "point_list.h"

int main(void)
{
    P a;
    P b;
    List list;

    ListInit(&list);
    SetP(&a, 1, 2);
    SetP(&b, 3, 4);
    LInSert(&list, &a);
    LInSert(&list, &b);
    b.x = 9;
    LCount(&list);
    list.cursor = 1;
    LRemove(&list);
    return 0;
}
