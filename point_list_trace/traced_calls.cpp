// The nine traced entry points. Each takes the snapshot of its list, makes
// the real call, and only then writes the record, whose fields depend on
// what the call did.
#include "point_list_trace.h"
#include "record_writer.h"

void TracedSetP(const char* file, int line, const char* function, const char* args, P* point,
                int32_t x, int32_t y)
{
    // The real call comes first, so WritePoint below reads the point through the reference as SetP
    // left it. The x and y passed in are not recorded on their own.
    SetP(point, x, y);
    GatheredRecord record = BeginRecord({file, line, function, args}, TRACE_CALL_SETP);
    WritePoint(&record, TRACE_FIELD_POINT, point);
    EndRecord(&record);
}

void TracedShowP(const char* file, int line, const char* function, const char* args, const P* point)
{
    ShowP(point);
    GatheredRecord record = BeginRecord({file, line, function, args}, TRACE_CALL_SHOWP);
    WritePoint(&record, TRACE_FIELD_POINT, point);
    EndRecord(&record);
}

int32_t TracedPComp(const char* file, int line, const char* function, const char* args,
                    const P* first, const P* second)
{
    // Held in a local because the record is written between the real call and the return; the
    // caller gets exactly the value that was recorded.
    const int32_t result = PComp(first, second);
    GatheredRecord record = BeginRecord({file, line, function, args}, TRACE_CALL_PCOMP);
    WritePoint(&record, TRACE_FIELD_FIRST, first);
    WritePoint(&record, TRACE_FIELD_SECOND, second);
    WriteResult(&record, result);
    EndRecord(&record);
    return result;
}

// Takes no snapshot, unlike the other list calls: before ListInit the list's fields may hold
// anything, so a count read from them could not be relied on. The record is begun once the list is
// set up and carries only the state after.
void TracedListInit(const char* file, int line, const char* function, const char* args, List* list)
{
    ListInit(list);
    GatheredRecord record =
        BeginListRecord({file, line, function, args}, TRACE_CALL_LISTINIT, list);
    WriteAfter(&record, list);
    EndRecord(&record);
}

void TracedLInSert(const char* file, int line, const char* function, const char* args, List* list,
                   P* point)
{
    // Must come before LInSert, which works on this same list: afterwards the earlier state could
    // no longer be read from it. The after state is read from the list itself when the record is
    // written.
    const ListSnapshot before = SnapshotList(list);
    LInSert(list, point);
    GatheredRecord record = BeginListRecord({file, line, function, args}, TRACE_CALL_LINSERT, list);
    WritePoint(&record, TRACE_FIELD_POINT, point);
    WriteBeforeAndAfter(&record, &before, list);
    EndRecord(&record);
}

int32_t TracedLCount(const char* file, int line, const char* function, const char* args,
                     const List* list)
{
    // LCount takes the list as const, yet both states are recorded, as for the calls that may
    // change it.
    const ListSnapshot before = SnapshotList(list);
    const int32_t result = LCount(list);
    GatheredRecord record = BeginListRecord({file, line, function, args}, TRACE_CALL_LCOUNT, list);
    WriteResult(&record, result);
    WriteBeforeAndAfter(&record, &before, list);
    EndRecord(&record);
    return result;
}

namespace {

// LFirst and LNext record alike: the point only when one was delivered.
int32_t TracedStep(const TracedSite& site, TraceFormatCall call, int32_t (*step)(List*, P**),
                   List* list, P** point)
{
    // The step is passed in as a function, so both callers share one order of work: snapshot, real
    // call, record.
    const ListSnapshot before = SnapshotList(list);
    const int32_t result = step(list, point);
    GatheredRecord record = BeginListRecord(site, call, list);
    // With any other result *point is not read, since the step may have stored nothing there. The
    // record then goes straight to the result, before and after; with 1, the point precedes them.
    if (result == 1) {
        WritePoint(&record, TRACE_FIELD_POINT, *point);
    }
    WriteResult(&record, result);
    WriteBeforeAndAfter(&record, &before, list);
    EndRecord(&record);
    return result;
}

}  // namespace

int32_t TracedLFirst(const char* file, int line, const char* function, const char* args, List* list,
                     P** point)
{
    return TracedStep({file, line, function, args}, TRACE_CALL_LFIRST, LFirst, list, point);
}

int32_t TracedLNext(const char* file, int line, const char* function, const char* args, List* list,
                    P** point)
{
    return TracedStep({file, line, function, args}, TRACE_CALL_LNEXT, LNext, list, point);
}

P* TracedLRemove(const char* file, int line, const char* function, const char* args, List* list)
{
    const ListSnapshot before = SnapshotList(list);
    P* const removed = LRemove(list);
    GatheredRecord record = BeginListRecord({file, line, function, args}, TRACE_CALL_LREMOVE, list);
    // The result here is a reference, so it is written as a point under the result field, not
    // through WriteResult as the integer results are.
    WritePoint(&record, TRACE_FIELD_RESULT, removed);
    WriteBeforeAndAfter(&record, &before, list);
    EndRecord(&record);
    return removed;
}
