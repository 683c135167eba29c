// The debugger test program of stops.c, built as C++: the debuggers see its
// types and names as a C++ program's.
#include "stops.c"  // NOLINT(bugprone-suspicious-include)
