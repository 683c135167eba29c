// A try at the exercise that moves the points with an even x: it walks as
// many steps as LCount says, but asks LCount again at every step, and each
// move makes the count smaller, so the walk stops before it reaches the
// last points, and an even one among them stays where it was.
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
    LFirst(&all, &point);
    for (int32_t i = 0; i < LCount(&all); i++) {
        if (point->x % 2 == 0) {
            LInSert(&even, LRemove(&all));
        }
        LNext(&all, &point);
    }

    ShowList(&all);
    ShowList(&even);
    return 0;
}
