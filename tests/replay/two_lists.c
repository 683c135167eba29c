// Two lists share one point: what one list removes, the other keeps.
#include "point_list.h"

int main(void)
{
    P shared;
    P other;
    P* point = NULL;
    List first;
    List second;

    ListInit(&first);
    ListInit(&second);
    SetP(&shared, 1, 1);
    SetP(&other, 2, 2);
    LInSert(&first, &shared);
    LInSert(&second, &other);
    LInSert(&second, &shared);
    LFirst(&first, &point);
    LRemove(&first);
    LCount(&first);
    LCount(&second);
    return 0;
}
