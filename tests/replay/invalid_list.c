// A list used before ListInit holds whatever its memory held.
#include <stdlib.h>

#include "point_list.h"

int main(void)
{
    List* fresh = malloc(sizeof(List));
    P point;

    LCount(fresh);
    LInSert(fresh, &point);
    ListInit(fresh);
    LCount(fresh);
    free(fresh);
    return 0;
}
