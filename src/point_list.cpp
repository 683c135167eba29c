/*
 * Keeps the references packed from slot 0 of a fixed array, with the cursor as a plain index that
 * LFirst, LNext and LRemove share, so only removal has to shift elements.
 */
#include "point_list.h"

#include <cstdio>

void SetP(P* point, int32_t x, int32_t y)
{
    point->x = x;
    point->y = y;
}

void ShowP(const P* point)
{
    std::printf("(%d,%d)\n", point->x, point->y);
}

int32_t PComp(const P* first, const P* second)
{
    const bool same_x = first->x == second->x;
    const bool same_y = first->y == second->y;
    if (same_x && same_y) {
        return 0;
    }
    if (same_x) {
        return 1;
    }
    if (same_y) {
        return 2;
    }
    return -1;
}

void ListInit(List* list)
{
    list->count = 0;
    list->cursor = -1;
}

void LInSert(List* list, P* point)
{
    if (list->count >= LIST_CAPACITY) {
        std::puts("\xC0\xFA\xC0\xE5 \xB0\xF8\xB0\xA3 \xC3\xCA\xB0\xFA");  // 저장 공간 초과
        return;
    }
    list->items[list->count] = point;
    list->count++;
}

int32_t LCount(const List* list)
{
    return list->count;
}

int32_t LFirst(List* list, P** point)
{
    if (list->count == 0) {
        return 0;
    }
    list->cursor = 0;
    *point = list->items[0];
    return 1;
}

int32_t LNext(List* list, P** point)
{
    // On an empty list after ListInit both sides are -1, so the walk ends before any slot is read.
    if (list->cursor >= list->count - 1) {
        return 0;
    }
    list->cursor++;
    *point = list->items[list->cursor];
    return 1;
}

P* LRemove(List* list)
{
    const int32_t removed_slot = list->cursor;
    if (removed_slot < 0 || removed_slot >= list->count) {
        return nullptr;
    }
    P* const removed = list->items[removed_slot];
    // Each pass reads slot + 1, hence the bound: removing slot 1 of 4 copies 2 to 1, then 3 to 2.
    for (int32_t slot = removed_slot; slot < list->count - 1; slot++) {
        list->items[slot] = list->items[slot + 1];
    }
    list->count--;
    // Removing slot 0 gives -1, from which LNext delivers the new slot 0.
    list->cursor--;
    return removed;
}
