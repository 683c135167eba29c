// A program that forks: the parent fills a list; the child walks the copy
// it inherited, removes the first point and ends with status 3; the parent
// waits for it, then counts its own list, which the child did not touch.
#define _POSIX_C_SOURCE 200809L  // for fork and waitpid, beside C11
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include "point_list.h"

int main(void)
{
    P points[3];
    List list;
    ListInit(&list);
    for (int32_t i = 0; i < 3; i++) {
        SetP(&points[i], i, i + 1);
        LInSert(&list, &points[i]);
    }
    fflush(stdout);
    const pid_t child = fork();
    if (child < 0) {
        perror("fork");
        return 1;
    }
    if (child == 0) {
        P* point = NULL;
        LFirst(&list, &point);
        LRemove(&list);
        printf("child: count %d\n", LCount(&list));
        return 3;
    }
    int status = 0;
    waitpid(child, &status, 0);
    printf("the child ended with status %d\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    printf("parent: count %d\n", LCount(&list));
    return 0;
}
