// The exercise: read the points of a list, one "x y" pair after another,
// and move every point whose x is even to a second list, in one walk of the
// first: LRemove takes each such point out, and LInSert appends it to the
// second list, which keeps them in the order the walk met them. Then show
// the first list's points and the second's.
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
        }
    }

    ShowList(&all);
    ShowList(&even);
    return 0;
}
