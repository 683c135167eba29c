// Uses the point list from C: a walk that removes points as it goes, a list
// filled past its capacity, and LRemove with the cursor on no element. It
// writes what each step gave to standard output, which its test compares
// byte for byte.
#include <point_list.h>
#include <stdio.h>

_Static_assert(sizeof(List) == LIST_CAPACITY * sizeof(P*) + 2 * sizeof(int32_t),
               "a list is its references and two 32-bit integers");

// At file scope only an integer constant expression can size an array.
static P capacity_points[LIST_CAPACITY];

// before: (1,2) (2,3) (3,4) (4,5) (5,6); after: (4,5)
static void RemoveAllButXFourDuringAWalk(void)
{
    P points[5];
    List list;
    ListInit(&list);
    for (int32_t i = 0; i < 5; i++) {
        SetP(&points[i], i + 1, i + 2);
        LInSert(&list, &points[i]);
    }
    P* point = NULL;
    for (int32_t more = LFirst(&list, &point); more != 0; more = LNext(&list, &point)) {
        if (point->x != 4) {
            fputs("removed ", stdout);
            ShowP(LRemove(&list));
        }
    }
    printf("left %d\n", LCount(&list));
    for (int32_t more = LFirst(&list, &point); more != 0; more = LNext(&list, &point)) {
        ShowP(point);
    }
}

// Fills the list, then appends once more, which the list refuses with a line.
static void AppendPastCapacity(void)
{
    List list;
    ListInit(&list);
    for (int32_t i = 0; i < LIST_CAPACITY; i++) {
        SetP(&capacity_points[i], i, -i);
        LInSert(&list, &capacity_points[i]);
    }
    printf("full at %d\n", LCount(&list));
    P refused = {0, 0};
    LInSert(&list, &refused);
    int32_t walked = 0;
    P* point = NULL;
    for (int32_t more = LFirst(&list, &point); more != 0; more = LNext(&list, &point)) {
        walked++;
    }
    printf("walked %d to ", walked);
    ShowP(point);
}

static void ReportRemoveOnNoElement(const char* when, List* list)
{
    const P* removed = LRemove(list);
    printf("LRemove %s: %s, count %d\n", when, removed == NULL ? "null" : "an element",
           LCount(list));
}

// before: a b, cursor before a; after: b, cursor before b
static void RemoveWithTheCursorOnNoElement(void)
{
    P a = {1, 1};
    P b = {2, 2};
    List list;
    ListInit(&list);
    LInSert(&list, &a);
    LInSert(&list, &b);
    ReportRemoveOnNoElement("on a fresh list", &list);
    P* point = NULL;
    LFirst(&list, &point);
    LRemove(&list);
    ReportRemoveOnNoElement("after removing the first", &list);
}

int main(void)
{
    RemoveAllButXFourDuringAWalk();
    AppendPastCapacity();
    RemoveWithTheCursorOnNoElement();
    return 0;
}
