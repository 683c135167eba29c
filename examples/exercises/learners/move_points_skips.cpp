// A try at the exercise that moves the points with an even x: after each
// move it calls LNext once more, to step over the gap the removal left. But
// LRemove already stepped the cursor back, so that LNext delivers the point
// that moved into the gap, and the walk's own LNext then passes it by: a
// point right after a moved one is never looked at.
#include <iostream>
#include <vector>

#include "point_list.h"

namespace {

void ShowList(List* list)
{
    P* point = nullptr;
    for (int32_t more = LFirst(list, &point); more != 0; more = LNext(list, &point)) {
        ShowP(point);
    }
}

}  // namespace

int main()
{
    std::vector<P> points;
    P read{};
    while (points.size() < static_cast<size_t>(LIST_CAPACITY) && std::cin >> read.x >> read.y) {
        points.push_back(read);
    }
    List all;
    List even;
    ListInit(&all);
    ListInit(&even);
    for (P& point : points) {
        LInSert(&all, &point);
    }

    P* point = nullptr;
    for (int32_t more = LFirst(&all, &point); more != 0; more = LNext(&all, &point)) {
        if (point->x % 2 == 0) {
            LInSert(&even, LRemove(&all));
            LNext(&all, &point);  // over the gap
        }
    }

    ShowList(&all);
    ShowList(&even);
    return 0;
}
