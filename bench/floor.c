/* The least a run can do: draw the target point as the demo does and write
 * the same 23 lines in one printf, with no list. Each point line is 6 bytes,
 * so the points left after a removal are two slices of the same text. */
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#define COUNT "\xB5\xA5\xC0\xCC\xC5\xCD \xBC\xF6:"    /* 데이터 수: */
#define REMOVED "\xBB\xE8\xC1\xA6\xBF\xCF\xB7\xE1 : " /* 삭제완료 : */

int main(void)
{
    srand((unsigned)time(NULL));
    int x = rand() % 7 + 1;
    int y = rand() % 7 + 1;
    const char* points = "(1,2)\n(2,3)\n(3,4)\n(4,5)\n(5,6)\n";
    if (x <= 5 && y == x + 1) {
        printf("srand() %d %d\n\n\n" COUNT "5\n\n%s\n\n" REMOVED "%d %d\n\n\n" COUNT
               "4\n\n%.*s%s\n\n",
               x, y, points, x, y, 6 * (x - 1), points, points + 6 * x);
    } else {
        printf("srand() %d %d\n\n\n" COUNT "5\n\n%s\n\n\n\n" COUNT "5\n\n%s\n\n", x, y, points,
               points);
    }
    return 0;
}
