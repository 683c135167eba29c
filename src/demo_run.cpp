#include "demo_run.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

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

void ShowAll(const DemoCalls* calls, List* list)
{
    P* point = nullptr;
    if (calls->LFirst(list, &point) == 0) {
        return;
    }
    do {
        calls->ShowP(point);
    } while (calls->LNext(list, &point) != 0);
}

// Fills the list with (1,2) to (5,6); on a failed allocation it releases the
// points made so far and returns 0.
int32_t Fill(const DemoCalls* calls, List* list)
{
    for (int32_t i = 0; i < kPointCount; i++) {
        auto* point = static_cast<P*>(calls->malloc(sizeof(P)));
        if (point == nullptr) {
            ReleaseAll(calls, list);
            return 0;
        }
        calls->SetP(point, i + 1, i + 2);
        calls->LInSert(list, point);
    }
    return 1;
}

// Walks the list and removes and releases every element equal to target.
void RemoveMatches(const DemoCalls* calls, List* list, const P* target)
{
    P* point = nullptr;
    if (calls->LFirst(list, &point) == 0) {
        return;
    }
    do {
        if (calls->PComp(point, target) == 0) {
            calls->printf(kRemovedText, target->x, target->y);
            calls->free(calls->LRemove(list));
        }
    } while (calls->LNext(list, &point) != 0);
}

}  // namespace

const DemoCalls kDirectCalls = {{SetP},    {ShowP},       {PComp},     {ListInit},
                                {LInSert}, {LCount},      {LFirst},    {LNext},
                                {LRemove}, {std::malloc}, {std::free}, {std::printf}};

void DrawTarget(P* target)
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    const int32_t x = DrawCoordinate();
    const int32_t y = DrawCoordinate();
    SetP(target, x, y);
}

int32_t RunDemo(const DemoCalls* calls, List* list, const P* target)
{
    calls->ListInit(list);
    calls->printf("srand() %d %d\n", target->x, target->y);
    calls->printf("\n\n");

    if (Fill(calls, list) == 0) {
        return 0;
    }
    calls->printf(kCountText, calls->LCount(list));

    // The fill left the cursor before the first element, so LNext alone
    // walks the whole list.
    P* point = nullptr;
    while (calls->LNext(list, &point) != 0) {
        calls->ShowP(point);
    }
    calls->printf("\n\n");

    RemoveMatches(calls, list, target);
    calls->printf("\n\n");

    calls->printf(kCountText, calls->LCount(list));
    ShowAll(calls, list);
    calls->printf("\n\n");
    return 1;
}

void ReleaseAll(const DemoCalls* calls, List* list)
{
    P* point = nullptr;
    while (calls->LFirst(list, &point) != 0) {
        calls->free(calls->LRemove(list));
    }
}
