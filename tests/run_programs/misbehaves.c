// A learner's program gone wrong in the way its input names, for a check
// to report: "endless" walks for ever, as does a child it forks, each
// having written its process id to the file named on the next line;
// "crashes" dies of SIGSEGV after a call; "calls" asks LCount 5000 times;
// "untraced" makes no call; "returns" makes a ListInit and returns 3.
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "point_list.h"

// Writes this process's id to the file at path, a line of its own.
static void WritePid(const char* path)
{
    FILE* const file = fopen(path, "a");
    if (file != NULL) {
        fprintf(file, "%ld\n", (long)getpid());
        fclose(file);
    }
}

int main(void)
{
    char word[32] = "";
    char pids[4096] = "";
    if (scanf("%31s %4095s", word, pids) < 1) {
        return 2;
    }
    if (strcmp(word, "untraced") == 0) {
        return 0;
    }
    List list;
    ListInit(&list);
    if (strcmp(word, "endless") == 0) {
        fork();
        WritePid(pids);
        P* point = NULL;
        for (;;) {
            LFirst(&list, &point);
        }
    }
    if (strcmp(word, "crashes") == 0) {
        // Its default action, which ends the program, whatever handler a
        // sanitizer set: under AddressSanitizer a SIGSEGV caught would end
        // it by abort.
        signal(SIGSEGV, SIG_DFL);
        raise(SIGSEGV);
    }
    if (strcmp(word, "calls") == 0) {
        for (int i = 0; i < 5000; i++) {
            LCount(&list);
        }
    }
    return strcmp(word, "returns") == 0 ? 3 : 0;
}
