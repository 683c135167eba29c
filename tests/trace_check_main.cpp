// Checks a trace as trace_check.h says, for tests run as CMake scripts.
// usage: trace_check TRACE SOURCE_DIR
// Prints the number of records and the seq of each record whose list had
// changed since its last call, and ", then cut" after them for a trace cut
// at its limit; writes each problem on stderr and exits 1 when there is one.
#include <cstdio>

#include "trace_check.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: trace_check TRACE SOURCE_DIR\n", stderr);
        return 2;
    }
    const TraceCheck check = CheckTrace(argv[1], argv[2]);
    std::printf("%lld records, changed between calls:", static_cast<long long>(check.records));
    for (const int64_t seq : check.changed_between_calls) {
        std::printf(" %lld", static_cast<long long>(seq));
    }
    std::printf(check.cut ? ", then cut\n" : "\n");
    for (const std::string& problem : check.problems) {
        std::fprintf(stderr, "%s\n", problem.c_str());
    }
    return check.problems.empty() ? 0 : 1;
}
