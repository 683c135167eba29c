// Where a program's standard output stands at each record, for a front end
// that keeps the output aside and shows it beside the calls: set by
// POINT_LIST_TRACE_STDOUT, which point_list_explorer --run sets.
#ifndef PROGRAM_OUTPUT_H
#define PROGRAM_OUTPUT_H

#include <cstdint>

// The bytes the program has written to standard output so far, those the
// stream still holds included, when POINT_LIST_TRACE_STDOUT was set and not
// empty as the program started and standard output is a file; else -1.
// Can't fail; errno is left as it was.
int64_t StdoutPlace();

#endif
