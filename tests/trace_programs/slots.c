// A list whose first slots lie in a page that cannot be read, the rest of
// it in the next page, and whose count was written by hand: LCount reads
// only the count, so the program runs to the end, and its record must read
// the slots in a way that cannot fault. The last slots refer to a point, to
// the first page of memory, which no program maps, and to nothing.
#define _DEFAULT_SOURCE  // for MAP_ANONYMOUS, beside C11
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

#include "point_list.h"

int main(void)
{
    const size_t page = (size_t)sysconf(_SC_PAGESIZE);
    const int anonymous = MAP_PRIVATE | MAP_ANONYMOUS;
    // cppcheck-suppress invalidFunctionArg
    char* const pages = mmap(NULL, 2 * page, PROT_READ | PROT_WRITE, anonymous, -1, 0);
    if (pages == MAP_FAILED || mprotect(pages, page, PROT_NONE) != 0) {
        perror("slots");
        return 1;
    }
    // Slots 0 to 49 in the first page, 50 on and the count in the second.
    List* const list = (List*)(void*)(pages + page - 50 * sizeof(P*));
    static P point = {7, 8};
    list->count = 53;
    list->cursor = -1;
    list->items[50] = &point;
    list->items[51] = (P*)(uintptr_t)16;
    list->items[52] = NULL;
    printf("count %d\n", LCount(list));
    return 0;
}
