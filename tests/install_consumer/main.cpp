// Appends three points, removes the middle one during a walk and prints the
// rest: "(1,2)" and "(5,6)".
#include <point_list.h>

int main()
{
    P points[3] = {{1, 2}, {3, 4}, {5, 6}};
    List list;
    ListInit(&list);
    for (P& point : points) {
        LInSert(&list, &point);
    }
    P* point = nullptr;
    for (int32_t more = LFirst(&list, &point); more != 0; more = LNext(&list, &point)) {
        if (PComp(point, &points[1]) == 0) {
            LRemove(&list);
        }
    }
    for (int32_t more = LFirst(&list, &point); more != 0; more = LNext(&list, &point)) {
        ShowP(point);
    }
    return LCount(&list) == 2 ? 0 : 1;
}
