/* Preloaded into both programs of a whole-run measurement: time() returns
 * the second in PIN_TIME, so that both draw the same target point. */
#include <stdlib.h>
#include <time.h>

time_t time(time_t* result)
{
    const time_t pinned = (time_t)strtoll(getenv("PIN_TIME"), NULL, 10);
    if (result != NULL) {
        *result = pinned;
    }
    return pinned;
}
