// Two runs compared by what they did to their lists and what they had the
// library write: a table of pairs of small traces, each made by a short
// program of the test's own run on the real library and recorded as the
// tracer records it, with the departure each must name; and the pairs of
// changes that step both runs together.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "point_list.h"
#include "run_compare.h"

namespace {

// Records the calls a test's program makes of the library, as the tracer
// would: each record of version 2, its line the number of the call, its
// list numbered by first use, and a cut record once `limit` calls are made.
struct Recorder {
    std::string trace = "{\"format\": \"point_list trace\", \"version\": 2}\n";
    int32_t seq = 0;
    int32_t limit = 1000;
    std::map<const List*, int32_t> numbers;
    std::deque<P> points;  // every point appended, where the lists refer to them
};

std::string PointJson(const P* point)
{
    return point == nullptr
               ? "null"
               : "[" + std::to_string(point->x) + ", " + std::to_string(point->y) + "]";
}

std::string StateJson(const List& list)
{
    const bool valid = list.count >= 0 && list.count <= LIST_CAPACITY && list.cursor >= -1 &&
                       list.cursor < list.count;
    std::string json = "{\"count\": " + std::to_string(list.count) +
                       ", \"cursor\": " + std::to_string(list.cursor);
    if (!valid) {
        return json + ", \"valid\": false}";
    }
    json += ", \"points\": [";
    for (int32_t slot = 0; slot < list.count; slot++) {
        json += (slot > 0 ? ", " : "") + PointJson(list.items[slot]);
    }
    return json + "]}";
}

// Adds one record, of the fields after "call"; false once the trace is cut.
bool Record(Recorder* recorder, const std::string& call, const std::string& fields)
{
    if (recorder->seq < 0) {
        return false;
    }
    if (recorder->seq == recorder->limit) {
        recorder->trace += "{\"seq\": " + std::to_string(recorder->seq + 1) +
                           ", \"cut\": {\"calls\": " + std::to_string(recorder->seq) +
                           ", \"bytes\": " + std::to_string(recorder->trace.size()) + "}}\n";
        recorder->seq = -1;
        return false;
    }
    recorder->seq++;
    recorder->trace += "{\"seq\": " + std::to_string(recorder->seq) +
                       ", \"file\": \"run.c\", \"line\": " + std::to_string(recorder->seq) +
                       ", \"function\": \"main\", \"call\": \"" + call + "\", " + fields + "}\n";
    return true;
}

// The fields of a list operation on the list named `name`, its number by
// first use: its arguments, its own fields, and the list before and after.
std::string ListFields(Recorder* recorder, const List* list, const std::string& name,
                       const std::string& more_args, const std::string& own,
                       const std::string& before, bool has_before)
{
    const auto [found, added] =
        recorder->numbers.try_emplace(list, static_cast<int32_t>(recorder->numbers.size()) + 1);
    std::string fields = "\"args\": [\"&" + name + "\"" + more_args +
                         "], \"list\": " + std::to_string(found->second) + own;
    if (has_before) {
        fields += ", \"before\": " + before;
    }
    return fields + ", \"after\": " + StateJson(*list);
}

void Init(Recorder* recorder, List* list, const std::string& name)
{
    ListInit(list);
    Record(recorder, "ListInit", ListFields(recorder, list, name, "", "", "", false));
}

void Insert(Recorder* recorder, List* list, const std::string& name, int32_t x, int32_t y)
{
    recorder->points.push_back({x, y});
    P* const point = &recorder->points.back();
    const std::string before = StateJson(*list);
    LInSert(list, point);
    Record(recorder, "LInSert",
           ListFields(recorder, list, name, ", \"&p\"", ", \"point\": " + PointJson(point), before,
                      true));
}

int32_t Count(Recorder* recorder, List* list, const std::string& name)
{
    const std::string before = StateJson(*list);
    const int32_t count = LCount(list);
    Record(recorder, "LCount",
           ListFields(recorder, list, name, "", ", \"result\": " + std::to_string(count), before,
                      true));
    return count;
}

// LFirst, or LNext when next.
int32_t Step(Recorder* recorder, List* list, const std::string& name, bool next, P** point)
{
    const std::string before = StateJson(*list);
    const int32_t result = next ? LNext(list, point) : LFirst(list, point);
    const std::string delivered = result == 1 ? ", \"point\": " + PointJson(*point) : "";
    Record(recorder, next ? "LNext" : "LFirst",
           ListFields(recorder, list, name, ", \"&p\"",
                      delivered + ", \"result\": " + std::to_string(result), before, true));
    return result;
}

void Remove(Recorder* recorder, List* list, const std::string& name)
{
    const std::string before = StateJson(*list);
    const P* const removed = LRemove(list);
    Record(
        recorder, "LRemove",
        ListFields(recorder, list, name, "", ", \"result\": " + PointJson(removed), before, true));
}

void Show(Recorder* recorder, const P* point)
{
    Record(recorder, "ShowP", "\"args\": [\"p\"], \"point\": " + PointJson(point));
}

// The list the programs below start from, set up and filled:
// (1,2) (3,4) (3,4) (5,6), cursor at -1.
void Filled(Recorder* recorder, List* list)
{
    Init(recorder, list, "list");
    for (const P point : {P{1, 2}, P{3, 4}, P{3, 4}, P{5, 6}}) {
        Insert(recorder, list, "list", point.x, point.y);
    }
}

bool Matches(const P* point)
{
    return point->x == 3 && point->y == 4;
}

// Shows each element, walking with LFirst and LNext.
void ShowAll(Recorder* recorder, List* list)
{
    P* point = nullptr;
    for (int32_t more = Step(recorder, list, "list", false, &point); more != 0;
         more = Step(recorder, list, "list", true, &point)) {
        Show(recorder, point);
    }
}

// The exercise: removes each (3,4) in one walk, then shows the list.
// before: (1,2) (3,4) (3,4) (5,6); after: (1,2) (5,6)
std::string Exercise(int32_t limit = 1000)
{
    Recorder recorder;
    recorder.limit = limit;
    List list{};
    Filled(&recorder, &list);
    P* point = nullptr;
    for (int32_t more = Step(&recorder, &list, "list", false, &point); more != 0;
         more = Step(&recorder, &list, "list", true, &point)) {
        if (Matches(point)) {
            Remove(&recorder, &list, "list");
        }
    }
    ShowAll(&recorder, &list);
    return recorder.trace;
}

// The same changes by another walk: a count and an LFirst first, then the
// walk as the library's header writes it.
std::string AnotherWalk()
{
    Recorder recorder;
    List list{};
    Filled(&recorder, &list);
    Count(&recorder, &list, "list");
    P* point = nullptr;
    Step(&recorder, &list, "list", false, &point);
    if (Step(&recorder, &list, "list", false, &point) != 0) {
        do {
            if (Matches(point)) {
                Remove(&recorder, &list, "list");
            }
        } while (Step(&recorder, &list, "list", true, &point) != 0);
    }
    ShowAll(&recorder, &list);
    return recorder.trace;
}

// Removes (5,6) as well, after the walk.
// before: (1,2) (5,6), cursor at 1; after: (1,2), cursor at 0
std::string ExtraRemoval()
{
    Recorder recorder;
    List list{};
    Filled(&recorder, &list);
    P* point = nullptr;
    for (int32_t more = Step(&recorder, &list, "list", false, &point); more != 0;
         more = Step(&recorder, &list, "list", true, &point)) {
        if (Matches(point)) {
            Remove(&recorder, &list, "list");
        }
    }
    Remove(&recorder, &list, "list");
    ShowAll(&recorder, &list);
    return recorder.trace;
}

// Steps on once more after each removal, and so passes over the second
// (3,4). before: (1,2) (3,4) (3,4) (5,6); after: (1,2) (3,4) (5,6)
std::string SkipsAnElement()
{
    Recorder recorder;
    List list{};
    Filled(&recorder, &list);
    P* point = nullptr;
    for (int32_t more = Step(&recorder, &list, "list", false, &point); more != 0;
         more = Step(&recorder, &list, "list", true, &point)) {
        if (Matches(point)) {
            Remove(&recorder, &list, "list");
            Step(&recorder, &list, "list", true, &point);
        }
    }
    ShowAll(&recorder, &list);
    return recorder.trace;
}

// Shows the target before the list.
std::string ShowsTheTargetFirst()
{
    Recorder recorder;
    List list{};
    Filled(&recorder, &list);
    P* point = nullptr;
    for (int32_t more = Step(&recorder, &list, "list", false, &point); more != 0;
         more = Step(&recorder, &list, "list", true, &point)) {
        if (Matches(point)) {
            Remove(&recorder, &list, "list");
        }
    }
    const P target{3, 4};
    Show(&recorder, &target);
    ShowAll(&recorder, &list);
    return recorder.trace;
}

// Stops after the first removal, showing nothing.
std::string StopsAfterTheFirstRemoval()
{
    Recorder recorder;
    List list{};
    Filled(&recorder, &list);
    P* point = nullptr;
    for (int32_t more = Step(&recorder, &list, "list", false, &point); more != 0;
         more = Step(&recorder, &list, "list", true, &point)) {
        if (Matches(point)) {
            Remove(&recorder, &list, "list");
            break;
        }
    }
    return recorder.trace;
}

// Two lists, a and b, set up in that order or the other, each given a point:
// a (1,2), b (3,4). With count_b_first, b is counted before either is set
// up, so that the trace numbers it first.
std::string TwoLists(bool b_first, bool count_b_first)
{
    Recorder recorder;
    List a{};
    List b{};
    if (count_b_first) {
        Count(&recorder, &b, "b");
    }
    Init(&recorder, b_first ? &b : &a, b_first ? "b" : "a");
    Init(&recorder, b_first ? &a : &b, b_first ? "a" : "b");
    Insert(&recorder, &a, "a", 1, 2);
    Insert(&recorder, &b, "b", 3, 4);
    return recorder.trace;
}

RunChanges ChangesOf(const std::string& trace)
{
    TraceReplay replay;
    TraceReplayInit(&replay, false, {});
    TraceReplayFeed(&replay, trace);
    TraceReplayEndInput(&replay);
    RunChanges run;
    RunChangesInit(&run);
    EXPECT_EQ(NoteRecordsFed(&run, &replay), TraceOutcome::End) << Say(replay.error, kEnglish);
    return run;
}

struct Pair {
    const char* what;
    std::string expected;
    std::string yours;
    bool departs;
    int32_t agreed;
    int32_t list;
    int32_t expected_change;
    int32_t yours_change;
    const char* difference;
};

TEST(RunCompare, NamesTheDepartureOfEachPairOfRuns)
{
    // The exercise's changes: 1 ListInit, 2-5 the four LInSerts, 6 and 7
    // the two LRemoves, 8 and 9 ShowP of (1,2) and (5,6).
    const std::vector<Pair> pairs = {
        {"identical", Exercise(), Exercise(), false, 9, 0, 0, 0, ""},
        {"one extra removal", Exercise(), ExtraRemoval(), true, 7, 1, 8, 8,
         "Your program removed (5,6) from slot 1 of the list, which the exercise keeps."},
        // yours removes the first (3,4) alone, then shows the list
        {"one missing", Exercise(), SkipsAnElement(), true, 6, 1, 7, 7,
         "In the list, the exercise now holds (1,2) (5,6); yours still holds (3,4) in slot 1."},
        {"a different walk with the same changes", Exercise(), AnotherWalk(), false, 9, 0, 0, 0,
         ""},
        // yours: 1 ListInit(&b), 2 ListInit(&a), 3 LInSert(&a), 4 LInSert(&b)
        {"two lists swapped in order of first use", TwoLists(false, false), TwoLists(true, false),
         true, 2, 2, 4, 3,
         "Your program appended (1,2) to the list 'a' (list 2), where the exercise appends "
         "(3,4)."},
        {"two lists numbered the other way, first changed in the same order",
         TwoLists(false, false), TwoLists(false, true), false, 4, 0, 0, 0, ""},
        {"different library output with the same lists", Exercise(), ShowsTheTargetFirst(), true, 7,
         0, 8, 8,
         "Your program wrote the point line (3,4) where the exercise writes the point line "
         "(1,2)."},
        // cut after 9 calls: the first removal's is the 8th
        {"one run cut by the trace limit", Exercise(), Exercise(9), true, 6, 1, 7, 0,
         "Your program's trace was cut at the tracer's limit after 6 of its changes, each as "
         "the exercise makes it; the exercise makes 9."},
        {"one run that stops", Exercise(), StopsAfterTheFirstRemoval(), true, 6, 1, 7, 0,
         "Your program stopped after 6 of the exercise's 9 changes."},
        {"the exercise's run cut by the trace limit", Exercise(9), Exercise(), true, 6, 1, 0, 7,
         "The exercise's trace was cut at the tracer's limit, so your change 7 has nothing to be "
         "compared with."},
    };
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.what);
        const RunChanges expected = ChangesOf(pair.expected);
        const RunChanges yours = ChangesOf(pair.yours);
        const Departure departure = CompareRuns(expected, yours);
        EXPECT_EQ(departure.departs, pair.departs);
        EXPECT_EQ(departure.agreed, pair.agreed);
        EXPECT_EQ(departure.list, pair.list);
        EXPECT_EQ(departure.expected, pair.expected_change);
        EXPECT_EQ(departure.yours, pair.yours_change);
        EXPECT_EQ(Say(departure.difference, kEnglish), pair.difference);
    }
}

// The summary that opens a comparison, for runs that agree, depart at a
// change, and stop early.
TEST(RunCompare, SaysHowManyChangesAgreeAndWhereTheRunsDepart)
{
    const RunChanges exercise = ChangesOf(Exercise());
    const struct {
        std::string yours;
        const char* summary;
    } runs[] = {
        {Exercise(), "Your run makes the same changes as the exercise's: 9 in all."},
        {SkipsAnElement(),
         "Your run's first 6 changes agree with the exercise's; it departs at change 7."},
        {StopsAfterTheFirstRemoval(), "All of your run's changes agree with the exercise's: 6 of "
                                      "its 9."},
    };
    for (const auto& run : runs) {
        const RunChanges yours = ChangesOf(run.yours);
        EXPECT_EQ(Say(ComparisonSummary(CompareRuns(exercise, yours), exercise, yours), kEnglish),
                  run.summary);
    }
}

// The lists' changes and the writes, as a run notes them: each change's
// record, list and place, the calls that changed nothing left out.
TEST(RunChanges, KeepsEachChangeAndLeavesOutTheCallsThatChangeNothing)
{
    const RunChanges run = ChangesOf(AnotherWalk());
    std::vector<int32_t> seqs(run.changes.size());
    std::transform(run.changes.begin(), run.changes.end(), seqs.begin(),
                   [](const RunChange& change) { return change.seq; });
    // 1-5 set up and fill; 6 LCount, 7 and 8 LFirst, 9 LNext; 10 LRemove;
    // 11 LNext, 12 LRemove, 13 LNext, 14 LNext; 15 LFirst, 16 ShowP, 17
    // LNext, 18 ShowP, 19 LNext
    EXPECT_EQ(seqs, (std::vector<int32_t>{1, 2, 3, 4, 5, 10, 12, 16, 18}));
    EXPECT_EQ(run.calls, 19);
    ASSERT_EQ(run.lists.size(), 1U);
    EXPECT_EQ(run.lists[0].name, "list");
    EXPECT_EQ(run.writes, (std::vector<int32_t>{8, 9}));
    const ListElements left = ElementsAfter(run, 1, 6);
    ASSERT_EQ(left.count, 2);
    EXPECT_EQ(left.slots[1].value.x, 5);
}

// Stepping on from the departure: each run by one change at a time, the
// learner's behind the exercise's where its departure comes sooner.
TEST(RunCompare, PairsTheChangesOfBothRunsFromTheDeparture)
{
    const auto pairs_of = [](const std::string& expected_trace, const std::string& yours_trace) {
        const RunChanges expected = ChangesOf(expected_trace);
        const RunChanges yours = ChangesOf(yours_trace);
        return PairsOf(CompareRuns(expected, yours), expected, yours);
    };
    const ChangePairs same = pairs_of(Exercise(), AnotherWalk());
    EXPECT_EQ(same.count, 9);
    EXPECT_EQ(same.departure, 0);
    EXPECT_EQ(PairAt(same, 9).expected, 9);
    EXPECT_EQ(PairAt(same, 9).yours, 9);
    // the exercise's change 4 beside the learner's 3
    const ChangePairs swapped = pairs_of(TwoLists(false, false), TwoLists(true, false));
    EXPECT_EQ(swapped.departure, 4);
    EXPECT_EQ(swapped.count, 5);
    EXPECT_EQ(PairAt(swapped, 4).expected, 4);
    EXPECT_EQ(PairAt(swapped, 4).yours, 3);
    EXPECT_EQ(PairAt(swapped, 1).yours, 0);
    EXPECT_EQ(PairAt(swapped, 5).expected, 0);
    EXPECT_EQ(PairAt(swapped, 5).yours, 4);
    // the learner's run stopped after its change 6, the exercise's goes on to 9
    const ChangePairs stopped = pairs_of(Exercise(), StopsAfterTheFirstRemoval());
    EXPECT_EQ(stopped.departure, 7);
    EXPECT_EQ(stopped.count, 9);
    EXPECT_EQ(PairAt(stopped, 7).yours, 0);
    EXPECT_EQ(PairAt(stopped, 6).yours, 6);
}

}  // namespace
