// The traced entry points: each calls the list library's operation of the
// same name with the same arguments, returns what it returns, and then
// appends one record of the call to the trace, the call site given by file,
// line and function. A program need not call them by name: the stand-in
// point_list.h beside this header turns its calls of the operations into
// calls of these.
//
// The trace goes to the file named by the environment variable
// POINT_LIST_TRACE, else to point_list.trace in the working directory. It is
// opened at the first traced call, and each record is in the file before the
// call returns. When the file cannot be opened or written, the first such
// call writes "point_list trace: <path>: <reason>" on standard error and
// every call from then on goes untraced. Otherwise they fail only where the
// operation does, and each leaves errno as the operation left it.
//
// Each record reads the points that the call's lists refer to, so these
// points must be alive at the call. One thread.
#ifndef POINT_LIST_TRACE_H
#define POINT_LIST_TRACE_H

#include "../point_list.h"

#ifdef __cplusplus
extern "C" {
#endif

void TracedSetP(const char* file, int line, const char* function, P* point, int32_t x, int32_t y);
void TracedShowP(const char* file, int line, const char* function, const P* point);
int32_t TracedPComp(const char* file, int line, const char* function, const P* first,
                    const P* second);
void TracedListInit(const char* file, int line, const char* function, List* list);
void TracedLInSert(const char* file, int line, const char* function, List* list, P* point);
int32_t TracedLCount(const char* file, int line, const char* function, const List* list);
int32_t TracedLFirst(const char* file, int line, const char* function, List* list, P** point);
int32_t TracedLNext(const char* file, int line, const char* function, List* list, P** point);
P* TracedLRemove(const char* file, int line, const char* function, List* list);

#ifdef __cplusplus
}
#endif

#endif
