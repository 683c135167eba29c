// Answers, for each line "COUNT CURSOR" on standard input, 1 when the trace
// format calls a list with that count and cursor valid, else 0, one line
// each: the rule as the tracer and the reader take it, for the test that
// holds the debuggers' views to it. Exits 1 at a line it cannot read.
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>

#include "trace_format.h"

// The next 32-bit integer of the line from *next on, moving *next past it.
static bool ReadInt32(char** next, int32_t* value)
{
    char* end = NULL;
    errno = 0;
    const long long number = strtoll(*next, &end, 10);
    if (end == *next || errno != 0 || number < INT32_MIN || number > INT32_MAX) {
        return false;
    }
    *value = (int32_t)number;
    *next = end;
    return true;
}

int main(void)
{
    char line[64];
    while (fgets(line, sizeof line, stdin) != NULL) {
        char* next = line;
        int32_t count = 0;
        int32_t cursor = 0;
        if (!ReadInt32(&next, &count) || !ReadInt32(&next, &cursor)) {
            return 1;
        }
        printf("%d\n", TraceFormatListValid(count, cursor) ? 1 : 0);
    }
    return 0;
}
