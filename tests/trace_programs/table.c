// Calls the operations through a table of function pointers, as the demo's
// DemoCalls record does. The table holds the library's own functions, so
// its calls go untraced; only the direct LCount at the end is recorded. It
// writes the errno that LCount left, which the tracer must not change.
#include <errno.h>
#include <stdio.h>

#include "point_list.h"

struct Operations {
    void (*SetP)(P* point, int32_t x, int32_t y);
    void (*ShowP)(const P* point);
    int32_t (*PComp)(const P* first, const P* second);
    void (*ListInit)(List* list);
    void (*LInSert)(List* list, P* point);
    int32_t (*LCount)(const List* list);
    int32_t (*LFirst)(List* list, P** point);
    int32_t (*LNext)(List* list, P** point);
    P* (*LRemove)(List* list);
};

static const struct Operations kLibrary = {SetP,   ShowP,  PComp, ListInit, &LInSert,
                                           LCount, LFirst, LNext, &LRemove};

int main(void)
{
    // A member named like an operation is called as (calls->Name)(...), as
    // calls->Name(...) would be taken for a call of the operation.
    const struct Operations* calls = &kLibrary;
    P points[2];
    List list;
    (calls->ListInit)(&list);
    (calls->SetP)(&points[0], 1, 2);
    (calls->SetP)(&points[1], 3, 4);
    (calls->LInSert)(&list, &points[0]);
    (calls->LInSert)(&list, &points[1]);
    P* point = NULL;
    for (int32_t more = (calls->LFirst)(&list, &point); more != 0;
         more = (calls->LNext)(&list, &point)) {
        (calls->ShowP)(point);
    }
    printf("PComp %d, count %d\n", (calls->PComp)(&points[0], &points[1]), (calls->LCount)(&list));
    printf("removed x %d\n", (calls->LRemove)(&list)->x);
    errno = 0;
    const int32_t count = LCount(&list);
    const int error = errno;
    printf("count %d, errno %d\n", count, error);
    return 0;
}
