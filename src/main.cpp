// Demonstrates the cursor list: fills it with five points, removes the one
// equal to a random target point during a walk, and reports the list before
// and after. The run itself is in demo_run.cpp.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "demo_run.h"
#include "point_list.h"

namespace {

// Flushes the report and returns the exit status: 0 when every byte of it
// was written, else 1, after saying why on standard error.
int FlushReport()
{
    errno = 0;
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) {
        return 0;
    }
    if (errno != 0) {
        std::fprintf(stderr, "point_list_demo: write error: %s\n", std::strerror(errno));
    } else {
        std::fputs("point_list_demo: write error\n", stderr);
    }
    return 1;
}

}  // namespace

int main()
{
    List list;  // NOLINT(cppcoreguidelines-pro-type-member-init): RunDemo's ListInit sets it up
    P target{};
    DrawTarget(&target);

    if (RunDemo(&kDirectCalls, &list, &target) == 0) {
        std::fputs("point_list_demo: out of memory\n", stderr);
        return 1;
    }
    ReleaseAll(&kDirectCalls, &list);
    return FlushReport();
}
