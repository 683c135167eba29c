// A learner's program whose comments are Korean, in UTF-8 as the file is:
// its replay shows each line as the file holds it.
#include "point_list.h"

int main(void)
{
    P a = {1, 2};
    List list;
    ListInit(&list);     // 목록을 비운다
    LInSert(&list, &a);  // 점을 더한다
    return 0;
}
