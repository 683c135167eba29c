// A program whose names are Korean, as a learner's may be: its file, its
// list and points, and a string in a call's argument, all UTF-8. Its replay
// must read them as written, in the terminal and in the page alike.
#include <stdio.h>
#include <string.h>

#include "point_list.h"

int main(void)
{
    List 목록;
    P 점들[3];
    P* 점 = NULL;
    ListInit(&목록);
    for (int 번호 = 0; 번호 < 3; 번호++) {
        SetP(&점들[번호], 번호, (int32_t)strlen("가나다") + 번호);
        LInSert(&목록, &점들[번호]);
    }
    while (LNext(&목록, &점)) {
        ShowP(점);
    }
    printf("%d\n", LCount(&목록));
    return 0;
}
