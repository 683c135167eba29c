// Demonstrates the cursor list: fills it with five points, removes the one
// equal to a random target point during a walk, and reports the list before
// and after. The Korean texts are code page 949 bytes.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "point_list.h"

namespace {

constexpr int32_t kPointCount = 5;
constexpr int32_t kLargestCoordinate = 7;

// 데이터 수:%d
constexpr char kCountText[] = "\xB5\xA5\xC0\xCC\xC5\xCD \xBC\xF6:%d\n\n";
// 삭제완료 : %d %d
constexpr char kRemovedText[] = "\xBB\xE8\xC1\xA6\xBF\xCF\xB7\xE1 : %d %d\n";

// rand() is never negative, so this is 1 to kLargestCoordinate.
int32_t DrawCoordinate()
{
    return std::rand() % kLargestCoordinate + 1;
}

void ShowAll(List* list)
{
    P* point = nullptr;
    if (LFirst(list, &point) == 0) {
        return;
    }
    do {
        ShowP(point);
    } while (LNext(list, &point) != 0);
}

// Takes every point out of the list and releases it.
void ReleaseAll(List* list)
{
    P* point = nullptr;
    while (LFirst(list, &point) != 0) {
        std::free(LRemove(list));
    }
}

// Fills the list with (1,2) to (5,6). On a failed allocation it writes a
// message on standard error, releases the points made so far and returns 0.
int32_t Fill(List* list)
{
    for (int32_t i = 0; i < kPointCount; i++) {
        auto* point = static_cast<P*>(std::malloc(sizeof(P)));
        if (point == nullptr) {
            std::fputs("point_list_demo: out of memory\n", stderr);
            ReleaseAll(list);
            return 0;
        }
        SetP(point, i + 1, i + 2);
        LInSert(list, point);
    }
    return 1;
}

// Walks the list and removes and releases every element equal to target.
void RemoveMatches(List* list, const P* target)
{
    P* point = nullptr;
    if (LFirst(list, &point) == 0) {
        return;
    }
    do {
        if (PComp(point, target) == 0) {
            std::printf(kRemovedText, target->x, target->y);
            std::free(LRemove(list));
        }
    } while (LNext(list, &point) != 0);
}

// Flushes the report and returns the exit status: 0 when every byte of it
// was written, else 1, after saying why on standard error.
int FlushReport()
{
    errno = 0;
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) {
        return 0;
    }
    if (errno != 0) {
        std::fprintf(stderr, "point_list_demo: write error: %s\n", std::strerror(errno));
    } else {
        std::fputs("point_list_demo: write error\n", stderr);
    }
    return 1;
}

}  // namespace

int main()
{
    List list;  // NOLINT(cppcoreguidelines-pro-type-member-init): ListInit sets it up
    ListInit(&list);

    std::srand(static_cast<unsigned>(std::time(nullptr)));
    P target{};
    const int32_t target_x = DrawCoordinate();
    const int32_t target_y = DrawCoordinate();
    SetP(&target, target_x, target_y);
    std::printf("srand() %d %d\n", target.x, target.y);
    std::printf("\n\n");

    if (Fill(&list) == 0) {
        return 1;
    }
    std::printf(kCountText, LCount(&list));

    // The fill left the cursor before the first element, so LNext alone
    // walks the whole list.
    P* point = nullptr;
    while (LNext(&list, &point) != 0) {
        ShowP(point);
    }
    std::printf("\n\n");

    RemoveMatches(&list, &target);
    std::printf("\n\n");

    std::printf(kCountText, LCount(&list));
    ShowAll(&list);
    std::printf("\n\n");

    ReleaseAll(&list);
    return FlushReport();
}
