// A C++ class that keeps a list, whose member functions are named like the
// operations and take other arguments than they do: declared, defined in
// the class and outside it, and called as they would be untraced. Traced,
// it must build unchanged, and its trace hold exactly the calls of the
// operations themselves, qualified as ::LInSert inside the class.
#include <cstdio>

#include "point_list.h"

class PointBag {
public:
    PointBag() { ::ListInit(&list_); }
    void LInSert(P* point) { ::LInSert(&list_, point); }
    int LCount() const;
    P* LRemove();
    void ShowP() const;

private:
    List list_{};
};

int PointBag::LCount() const
{
    return ::LCount(&list_);
}

// Removes the first point, and returns it.
P* PointBag::LRemove()
{
    P* first = nullptr;
    ::LFirst(&list_, &first);
    return ::LRemove(&list_);
}

void PointBag::ShowP() const
{
    List walked = list_;
    P* point = nullptr;
    for (int32_t more = ::LFirst(&walked, &point); more != 0; more = ::LNext(&walked, &point)) {
        ::ShowP(point);
    }
}

int main()
{
    P points[3];
    for (int i = 0; i < 3; i++) {
        SetP(&points[i], i, 10 * i);
    }
    PointBag bag;
    bag.LInSert(&points[0]);
    bag.LInSert(&points[1]);
    bag.LInSert(&points[2]);
    std::printf("count %d\n", bag.LCount());
    P* const removed = bag.LRemove();
    std::printf("removed (%d,%d)\n", removed->x, removed->y);
    bag.ShowP();
    std::printf("count %d\n", bag.LCount());
    return 0;
}
