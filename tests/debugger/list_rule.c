// Answers, for each line "COUNT CURSOR" on standard input, 1 when the trace
// format calls a list with that count and cursor valid, else 0, one line
// each: the rule as the tracer and the reader take it, for the test that
// holds the debuggers' views to it. Exits 1 on a line it cannot read.
#include <inttypes.h>
#include <stdio.h>

#include "trace_format.h"

int main(void)
{
    int32_t count = 0;
    int32_t cursor = 0;
    int read = 0;
    while ((read = scanf("%" SCNd32 " %" SCNd32, &count, &cursor)) == 2) {
        printf("%d\n", TraceFormatListValid(count, cursor) ? 1 : 0);
    }
    return read == EOF ? 0 : 1;
}
