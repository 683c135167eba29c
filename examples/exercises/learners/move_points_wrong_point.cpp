// A try at the exercise that moves the points with an even x: it tests the
// point's y instead, and so moves the wrong points.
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
        if (point->y % 2 == 0) {
            LInSert(&even, LRemove(&all));
        }
    }

    ShowList(&all);
    ShowList(&even);
    return 0;
}
