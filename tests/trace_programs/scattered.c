// References that the tracer must read from many places in one record:
// points in more pages than it copies at once, one across the end of a
// page, one across into a page that cannot be read, one in that page, and
// a null one. The program never reads through them; its one LCount's
// record holds them all.
#define _DEFAULT_SOURCE  // for MAP_ANONYMOUS, beside C11
#include <stdio.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

#include "point_list.h"

enum { kPages = 20 };

int main(void)
{
    const size_t page = (size_t)sysconf(_SC_PAGESIZE);
    // kPages pages of one point each, two readable pages and one that is
    // not; anonymous, so with no file (cppcheck takes the -1 for one).
    const size_t size = (kPages + 3) * page;
    const int anonymous = MAP_PRIVATE | MAP_ANONYMOUS;
    // cppcheck-suppress invalidFunctionArg
    char* const pages = mmap(NULL, size, PROT_READ | PROT_WRITE, anonymous, -1, 0);
    if (pages == MAP_FAILED || mprotect(pages + (kPages + 2) * page, page, PROT_NONE) != 0) {
        perror("scattered");
        return 1;
    }
    List list;
    ListInit(&list);
    for (int32_t i = 0; i < kPages; i++) {
        const P point = {i, -i};
        memcpy(pages + (size_t)i * page + 8 * (size_t)i, &point, sizeof point);
        LInSert(&list, (P*)(void*)(pages + (size_t)i * page + 8 * (size_t)i));
    }
    // x in one page and y in the next, both readable, then both in pages
    // of which the second cannot be read, then wholly in that one.
    const P across = {7, 8};
    char* const across_readable = pages + (kPages + 1) * page - 4;
    memcpy(across_readable, &across, sizeof across);
    LInSert(&list, (P*)(void*)across_readable);
    LInSert(&list, (P*)(void*)(pages + (kPages + 2) * page - 4));
    LInSert(&list, (P*)(void*)(pages + (kPages + 2) * page + 8));
    LInSert(&list, NULL);
    printf("count %d\n", LCount(&list));
    return 0;
}
