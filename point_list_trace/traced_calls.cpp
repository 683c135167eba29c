// The nine traced entry points. Each takes the snapshot of its list, makes
// the real call, and only then writes the record, whose fields depend on
// what the call did.
#include "point_list_trace.h"
#include "trace_record.h"

void TracedSetP(const char* file, int line, const char* function, P* point, int32_t x, int32_t y)
{
    SetP(point, x, y);
    TraceRecord record = BeginRecord({file, line, function}, "SetP");
    WritePoint(&record, "point", point);
    EndRecord(&record);
}

void TracedShowP(const char* file, int line, const char* function, const P* point)
{
    ShowP(point);
    TraceRecord record = BeginRecord({file, line, function}, "ShowP");
    WritePoint(&record, "point", point);
    EndRecord(&record);
}

int32_t TracedPComp(const char* file, int line, const char* function, const P* first,
                    const P* second)
{
    const int32_t result = PComp(first, second);
    TraceRecord record = BeginRecord({file, line, function}, "PComp");
    WritePoint(&record, "first", first);
    WritePoint(&record, "second", second);
    WriteInteger(&record, "result", result);
    EndRecord(&record);
    return result;
}

void TracedListInit(const char* file, int line, const char* function, List* list)
{
    ListInit(list);
    TraceRecord record = BeginListRecord({file, line, function}, "ListInit", list);
    WriteAfter(&record, list);
    EndRecord(&record);
}

void TracedLInSert(const char* file, int line, const char* function, List* list, P* point)
{
    const ListSnapshot before = SnapshotList(list);
    LInSert(list, point);
    TraceRecord record = BeginListRecord({file, line, function}, "LInSert", list);
    WritePoint(&record, "point", point);
    WriteBeforeAndAfter(&record, &before, list);
    EndRecord(&record);
}

int32_t TracedLCount(const char* file, int line, const char* function, const List* list)
{
    const ListSnapshot before = SnapshotList(list);
    const int32_t result = LCount(list);
    TraceRecord record = BeginListRecord({file, line, function}, "LCount", list);
    WriteInteger(&record, "result", result);
    WriteBeforeAndAfter(&record, &before, list);
    EndRecord(&record);
    return result;
}

namespace {

// LFirst and LNext record alike: the point only when one was delivered.
int32_t TracedStep(const CallSite& site, const char* call, int32_t (*step)(List*, P**), List* list,
                   P** point)
{
    const ListSnapshot before = SnapshotList(list);
    const int32_t result = step(list, point);
    TraceRecord record = BeginListRecord(site, call, list);
    if (result == 1) {
        WritePoint(&record, "point", *point);
    }
    WriteInteger(&record, "result", result);
    WriteBeforeAndAfter(&record, &before, list);
    EndRecord(&record);
    return result;
}

}  // namespace

int32_t TracedLFirst(const char* file, int line, const char* function, List* list, P** point)
{
    return TracedStep({file, line, function}, "LFirst", LFirst, list, point);
}

int32_t TracedLNext(const char* file, int line, const char* function, List* list, P** point)
{
    return TracedStep({file, line, function}, "LNext", LNext, list, point);
}

P* TracedLRemove(const char* file, int line, const char* function, List* list)
{
    const ListSnapshot before = SnapshotList(list);
    P* const removed = LRemove(list);
    TraceRecord record = BeginListRecord({file, line, function}, "LRemove", list);
    WritePoint(&record, "result", removed);
    WriteBeforeAndAfter(&record, &before, list);
    EndRecord(&record);
    return removed;
}
