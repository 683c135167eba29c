/*
 * Wraps each library call so that it leaves a filled-in ObservedCall behind. The list wrappers
 * start from ListCall, which captures the list before the library touches it, then make the real
 * call and note its result and the state after; LFirst and LNext share Delivery for that last
 * part. The point wrappers reset the record themselves and note no list state. Every wrapper
 * overwrites the whole record, so nothing from an earlier call survives in it.
 */
#include "observe.h"

#include "call_text.h"

namespace {

// A reference as the call saw it; the explorer's never cannot be read.
PointReference Seen(const P* point)
{
    // The point's value is copied, so the record still tells what was seen after the point changes
    // or is freed. The identity is left at 0, not known.
    return point == nullptr ? PointReference{{}, true, false, 0}
                            : PointReference{*point, false, false, 0};
}

// A call of the library on the list, as it stands before it.
ObservedCall ListCall(LibraryCall name, const List* list, std::string_view second)
{
    ObservedCall call;
    call.call = name;
    // An empty second text means that the list is the only argument, as for LCount and LRemove.
    call.arg_count = second.empty() ? 1 : 2;
    call.args[0] = kListArgument;
    call.args[1] = second;
    call.before = CaptureState(list);
    return call;
}

// Notes what LFirst or LNext delivered, once it returned: point is the
// receiver's value after the call.
int32_t Delivery(ObservedCall* call, const List* list, int32_t result, const P* point)
{
    call->result = result;
    call->after = CaptureState(list);
    // The receiver is followed only on a result of 1; on any other the record has no point,
    // whatever the receiver holds.
    call->has_point = result == 1;
    if (result == 1) {
        call->point = Seen(point);
    }
    return result;
}

}  // namespace

void ObserveSetP(P* point, int32_t x, int32_t y, ObservedCall* call)
{
    SetP(point, x, y);
    *call = {};
    call->call = LibraryCall::SetP;
    call->arg_count = 3;
    call->args = {std::string(kPointArgument), std::to_string(x), std::to_string(y)};
    call->has_point = true;
    call->point = Seen(point);
}

void ObserveShowP(const P* point, ObservedCall* call)
{
    ShowP(point);
    *call = {};
    call->call = LibraryCall::ShowP;
    call->arg_count = 1;
    call->args[0] = kPointArgument;
    call->has_point = true;
    call->point = Seen(point);
}

int32_t ObservePComp(const P* first, const P* second, ObservedCall* call)
{
    *call = {};
    call->call = LibraryCall::PComp;
    call->arg_count = 2;
    call->args[0] = kPointArgument;
    // Both points are dereferenced here without the null check Seen makes, so neither may be null.
    call->first = *first;
    call->second = *second;
    call->result = PComp(first, second);
    return call->result;
}

void ObserveLInSert(List* list, P* point, ObservedCall* call)
{
    *call = ListCall(LibraryCall::LInSert, list, kPointArgument);
    call->has_point = true;
    // A null point still counts as given: has_point stays true and the reference is noted as null.
    call->point = Seen(point);
    LInSert(list, point);
    call->after = CaptureState(list);
}

int32_t ObserveLCount(const List* list, ObservedCall* call)
{
    *call = ListCall(LibraryCall::LCount, list, "");
    call->result = LCount(list);
    // LCount takes the list as const, so the state before serves as the state after, with no
    // second capture.
    call->after = call->before;
    return call->result;
}

int32_t ObserveLFirst(List* list, P** point, ObservedCall* call)
{
    *call = ListCall(LibraryCall::LFirst, list, kReceiverArgument);
    const int32_t result = LFirst(list, point);
    return Delivery(call, list, result, *point);
}

int32_t ObserveLNext(List* list, P** point, ObservedCall* call)
{
    *call = ListCall(LibraryCall::LNext, list, kReceiverArgument);
    const int32_t result = LNext(list, point);
    return Delivery(call, list, result, *point);
}

P* ObserveLRemove(List* list, ObservedCall* call)
{
    *call = ListCall(LibraryCall::LRemove, list, "");
    P* const removed = LRemove(list);
    // Copied before the reference goes back to the caller, who may then free the point.
    call->removed = Seen(removed);
    call->after = CaptureState(list);
    return removed;
}
