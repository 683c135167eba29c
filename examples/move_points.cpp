// Moves every point whose x is even from one list to another: a walk of the
// first list takes each such point out with LRemove and appends it to the
// second, which keeps them in the order the walk met them.
#include <cstdio>

#include "point_list.h"

namespace {

// Writes the list's name and count, then its points.
void ShowList(const char* name, List* list)
{
    std::printf("%s: %d\n", name, LCount(list));
    P* point = nullptr;
    for (int32_t more = LFirst(list, &point); more != 0; more = LNext(list, &point)) {
        ShowP(point);
    }
}

}  // namespace

int main()
{
    P points[] = {{1, 1}, {2, 3}, {4, 3}, {3, 2}, {4, 4}};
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

    ShowList("all", &all);
    ShowList("even", &even);
    return 0;
}
