/*
 * Names, compares and builds the point references and call names that observed calls are told
 * with. Throughout, the null and unreadable flags decide before the value does, since the value is
 * just {0, 0} when either is set.
 */
#include "observed_call.h"

#include "narrate.h"
#include "trace_format.h"

// LibraryCall names the calls in the format's order.
static_assert(static_cast<int>(LibraryCall::SetP) == TRACE_CALL_SETP &&
              static_cast<int>(LibraryCall::ShowP) == TRACE_CALL_SHOWP &&
              static_cast<int>(LibraryCall::PComp) == TRACE_CALL_PCOMP &&
              static_cast<int>(LibraryCall::ListInit) == TRACE_CALL_LISTINIT &&
              static_cast<int>(LibraryCall::LInSert) == TRACE_CALL_LINSERT &&
              static_cast<int>(LibraryCall::LCount) == TRACE_CALL_LCOUNT &&
              static_cast<int>(LibraryCall::LFirst) == TRACE_CALL_LFIRST &&
              static_cast<int>(LibraryCall::LNext) == TRACE_CALL_LNEXT &&
              static_cast<int>(LibraryCall::LRemove) == TRACE_CALL_LREMOVE &&
              static_cast<int>(LibraryCall::LRemove) + 1 == TRACE_CALLS);

std::string_view CallName(LibraryCall call)
{
    // The cast is sound only because the assertion above ties each enumerator to its trace number.
    return TraceFormatCallName(static_cast<TraceFormatCall>(call));
}

bool IsListCall(LibraryCall call)
{
    // The library declares the point operations first, then the list's.
    return call >= LibraryCall::ListInit;
}

std::string ReferenceText(const PointReference& reference)
{
    if (reference.unreadable) {
        return "unreadable";
    }
    return reference.null ? "null" : PointText(reference.value);
}

Phrase ReferenceWords(const PointReference& reference)
{
    // The unreadable case is a catalogue message, so it gets translated; "null" and "(x,y)" are
    // said as they are in every language.
    return reference.unreadable ? Words(kUnreadableWords) : AsIs(ReferenceText(reference));
}

// Equal means both null, both unreadable, or the same coordinates; ref is not compared. A null
// reference differs from a point at (0,0), though both hold {0, 0}, because the flags are looked
// at first.
bool SameReference(const PointReference& first, const PointReference& second)
{
    if (first.null || second.null) {
        return first.null == second.null;
    }
    if (first.unreadable || second.unreadable) {
        return first.unreadable == second.unreadable;
    }
    return first.value.x == second.value.x && first.value.y == second.value.y;
}

PointReference SlotReference(const ListState& state, int32_t slot)
{
    // There is no range check: the slot must index the state's arrays, and a negative one would
    // turn into a huge index.
    const auto index = static_cast<size_t>(slot);
    const bool unreadable = state.unreadable_at[index];
    const bool null = state.null_at[index];
    return {unreadable || null ? P{} : state.points[index], null, unreadable, state.refs[index]};
}
