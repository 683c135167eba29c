// A mistake: ListInit is forgotten. A list that was never set up holds
// whatever its memory held before, here a table of small numbers that the
// program used first (the union makes it the same on every run; a local
// List would hold whatever the stack held). Its count and cursor happen to
// lie in range, count 3 and cursor 0, so every operation goes ahead: the two
// appends land in slots 3 and 4, the count is 5, and the walk delivers three
// references that no one stored, the numbers 1, 2 and 3 taken for addresses.
// The library never reads through a reference, so the program runs to the
// end; a ShowP of one of those three would crash it.
#include <stdio.h>

#include "point_list.h"

// The same memory, first a table of numbers, then the list.
union Memory {
    long long numbers[LIST_CAPACITY + 1];
    List list;
};

int main(void)
{
    union Memory memory;
    for (int i = 0; i <= LIST_CAPACITY; i++) {
        memory.numbers[i] = i % 7 + 1;  // the last, 3, lies over count and cursor
    }

    List* list = &memory.list;  // ListInit(list) is missing here
    P first = {1, 2};
    P second = {3, 4};
    LInSert(list, &first);
    LInSert(list, &second);
    printf("count %d\n", LCount(list));

    int32_t walked = 0;
    P* point = NULL;
    for (int32_t more = LFirst(list, &point); more != 0; more = LNext(list, &point)) {
        walked++;
    }
    printf("walked %d, the last ", walked);
    ShowP(point);
    return 0;
}
