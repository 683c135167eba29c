// The library's calls as the explorer and the demo's tour make them: each is
// made on the real list and point, and noted as an observed call, its
// arguments named as the explorer names them ("&list", "point", "&point"),
// ready for the one maker of steps (call_step.h). Each returns what the
// library's call returns; none can fail.
#ifndef EXPLORER_OBSERVE_H
#define EXPLORER_OBSERVE_H

#include <cstdint>

#include "observed_call.h"
#include "point_list.h"

void ObserveSetP(P* point, int32_t x, int32_t y, ObservedCall* call);
void ObserveShowP(const P* point, ObservedCall* call);
int32_t ObservePComp(const P* first, const P* second, ObservedCall* call);
void ObserveLInSert(List* list, P* point, ObservedCall* call);
int32_t ObserveLCount(const List* list, ObservedCall* call);
int32_t ObserveLFirst(List* list, P** point, ObservedCall* call);
int32_t ObserveLNext(List* list, P** point, ObservedCall* call);
P* ObserveLRemove(List* list, ObservedCall* call);

#endif
