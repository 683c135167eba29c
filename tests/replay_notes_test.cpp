// The notes of a replayed program's mistakes, each at the step where it
// happens: small programs played here on the real library, their records
// made as a tracer makes them, with the identities of their references or
// without, and replayed in order. Each step made again from what the replay
// kept of its record is the step first made.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "narrate.h"
#include "replay.h"

namespace {

// Plays calls on the library and records each as a trace would hold it:
// lists numbered by their first use, references by their identities (the
// same address, the same identity), or by none.
struct Recorder {
    bool identities = true;
    std::vector<TraceRecord> records;
    std::map<const void*, int32_t> refs;
    std::map<const List*, int32_t> lists;

    int32_t Ref(const P* point)
    {
        if (!identities || point == nullptr) {
            return 0;
        }
        return refs.emplace(point, static_cast<int32_t>(refs.size()) + 1).first->second;
    }

    PointReference Seen(const P* point)
    {
        return point == nullptr ? PointReference{{}, true, false, 0}
                                : PointReference{*point, false, false, Ref(point)};
    }

    ListState State(const List* list)
    {
        if (list->count < 0 || list->count > LIST_CAPACITY || list->cursor < -1 ||
            list->cursor >= list->count) {
            ListState invalid{};
            invalid.count = list->count;
            invalid.cursor = list->cursor;
            invalid.invalid = true;
            return invalid;
        }
        ListState state = CaptureState(list);
        for (int32_t slot = 0; slot < list->count; slot++) {
            state.refs[slot] = Ref(list->items[slot]);
        }
        return state;
    }

    TraceRecord& Begin(LibraryCall call, int32_t line, const List* list)
    {
        TraceRecord record;
        record.seq = static_cast<int32_t>(records.size()) + 1;
        record.file = "notes.c";
        record.line = line;
        record.function = "main";
        record.observed.call = call;
        if (list != nullptr) {
            record.list = lists.emplace(list, static_cast<int32_t>(lists.size()) + 1).first->second;
            if (call != LibraryCall::ListInit) {
                record.observed.before = State(list);
            }
        }
        records.push_back(record);
        return records.back();
    }

    void Init(List* list, int32_t line)
    {
        TraceRecord& record = Begin(LibraryCall::ListInit, line, list);
        ListInit(list);
        record.observed.after = State(list);
    }

    void Insert(List* list, P* point, int32_t line)
    {
        TraceRecord& record = Begin(LibraryCall::LInSert, line, list);
        record.observed.has_point = true;
        record.observed.point = Seen(point);
        testing::internal::CaptureStdout();  // the full-list line
        LInSert(list, point);
        testing::internal::GetCapturedStdout();
        record.observed.after = State(list);
    }

    int32_t Walk(LibraryCall call, List* list, P** point, int32_t line)
    {
        TraceRecord& record = Begin(call, line, list);
        const int32_t result =
            call == LibraryCall::LFirst ? LFirst(list, point) : LNext(list, point);
        record.observed.result = result;
        record.observed.has_point = result == 1;
        if (result == 1) {
            record.observed.point = Seen(*point);
        }
        record.observed.after = State(list);
        return result;
    }

    P* Remove(List* list, int32_t line)
    {
        TraceRecord& record = Begin(LibraryCall::LRemove, line, list);
        P* const removed = LRemove(list);
        record.observed.removed = Seen(removed);
        record.observed.after = State(list);
        return removed;
    }

    void Set(P* point, int32_t x, int32_t y, int32_t line)
    {
        TraceRecord& record = Begin(LibraryCall::SetP, line, nullptr);
        SetP(point, x, y);
        record.observed.has_point = true;
        record.observed.point = Seen(point);
    }
};

// Each step's notes in English, one string a step, "" for none.
std::string NotesOf(const Step& step)
{
    std::string notes;
    for (const Phrase& note : step.notes) {
        notes += (notes.empty() ? "" : " | ") + Say(note, kEnglish);
    }
    return notes;
}

// A step, all of it that a replay makes, as one text.
std::string Described(const Step& step)
{
    return NotesOf(step) + " / " + Say(step.sentence, kEnglish) + " / asks " +
           std::to_string(static_cast<int>(step.asked_call));
}

struct Replayed {
    std::vector<Step> steps;
};

// Replays the records in order, then makes each step again from what the
// replay kept of it, as a front end does going back: each must be the step
// first made.
Replayed Replay(const std::vector<TraceRecord>& records)
{
    ::Replay replay;
    ReplayInit(&replay);
    std::vector<RecordContext> contexts;
    Replayed replayed;
    for (const TraceRecord& record : records) {
        const auto index = static_cast<size_t>(record.list - 1);
        const bool known = IsListCall(record.observed.call) && index < replay.latest.size();
        RecordContext context;
        context.previous = nullptr;
        context.history = known ? replay.history[index] : ListHistory{};
        context.lists = static_cast<int32_t>(replay.latest.size());
        if (IsListCall(record.observed.call)) {
            context.lists = std::max(context.lists, record.list);
        }
        Step step;
        Phrase error;
        EXPECT_TRUE(ReplayNext(&replay, record, false, &step, &error))
            << "record " << record.seq << ": " << Say(error, kEnglish);
        context.facts = replay.facts;
        contexts.push_back(context);
        replayed.steps.push_back(step);
    }
    std::vector<ListState> previous(replay.latest.size());
    std::vector<bool> met(replay.latest.size());
    for (size_t at = 0; at < records.size(); at++) {
        const TraceRecord& record = records[at];
        RecordContext context = contexts[at];
        const auto index = static_cast<size_t>(record.list - 1);
        const bool on_list = IsListCall(record.observed.call);
        context.previous = on_list && met[index] ? &previous[index] : nullptr;
        context.told = &replay.told;
        Step again;
        Phrase error;
        EXPECT_TRUE(ReplayStep(record, context, false, &again, &error));
        EXPECT_EQ(Described(again), Described(replayed.steps[at])) << "step " << at + 1;
        if (on_list) {
            previous[index] = record.observed.after;
            met[index] = true;
        }
    }
    return replayed;
}

// The notes of each step, from the first.
std::vector<std::string> Notes(const Recorder& recorder)
{
    const std::vector<Step> steps = Replay(recorder.records).steps;
    std::vector<std::string> notes(steps.size());
    std::transform(steps.begin(), steps.end(), notes.begin(), NotesOf);
    return notes;
}

// The walk of a removal with an LNext of its own after LRemove, on
// (1,2) (3,4) (3,4) (5,6), the target (3,4).
Recorder SkippingWalk()
{
    Recorder recorder;
    static P points[4] = {{1, 2}, {3, 4}, {3, 4}, {5, 6}};
    static List list{};
    recorder.Init(&list, 1);
    for (P& point : points) {
        recorder.Insert(&list, &point, 2);
    }
    P* point = nullptr;
    for (int32_t more = recorder.Walk(LibraryCall::LFirst, &list, &point, 3); more != 0;
         more = recorder.Walk(LibraryCall::LNext, &list, &point, 3)) {
        if (point->x == 3) {
            recorder.Remove(&list, 4);
            recorder.Walk(LibraryCall::LNext, &list, &point, 5);
        }
    }
    return recorder;
}

// before: a b b c, cursor on the first b; LRemove: a b c, cursor on a; the
// LNext of line 5: cursor on b; the walk's LNext: cursor on c, past b.
TEST(ReplayNotes, AWalkThatStepsOverAnElementNamesIt)
{
    const std::vector<std::string> notes = Notes(SkippingWalk());
    ASSERT_EQ(notes.size(), 11U);
    for (size_t step = 0; step < notes.size(); step++) {
        if (step != 9) {
            EXPECT_EQ(notes[step], "") << "step " << step + 1;
        }
    }
    EXPECT_EQ(notes[9],
              "The walk passed over (3,4): the LNext at line 5 (step 9) delivered it after the "
              "LRemove of step 8 had stepped the cursor back, and this LNext moved on to (5,6) "
              "before the walk's body had it. After LRemove, leave the next element to the "
              "walk's own LNext.");
}

// An LNext at a line of its own after LRemove, with no walk around them,
// steps over nothing that a walk would have had.
TEST(ReplayNotes, AnLNextAfterLRemoveOutsideAWalkIsNotTakenForOne)
{
    Recorder recorder;
    P points[3] = {{1, 2}, {3, 4}, {5, 6}};
    List list{};
    recorder.Init(&list, 1);
    for (P& point : points) {
        recorder.Insert(&list, &point, 2);
    }
    P* point = nullptr;
    recorder.Walk(LibraryCall::LFirst, &list, &point, 3);
    recorder.Remove(&list, 4);
    recorder.Walk(LibraryCall::LNext, &list, &point, 5);
    recorder.Walk(LibraryCall::LNext, &list, &point, 6);
    EXPECT_EQ(Notes(recorder), std::vector<std::string>(8, ""));
}

// before: a b c d, cursor on b; the first LRemove: a c d, cursor on a; the
// second: c d, cursor -1.
TEST(ReplayNotes, TwoRemovalsWithNoLNextBetweenSayWhichElementTheSecondTookOut)
{
    Recorder recorder;
    P points[4] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
    List list{};
    recorder.Init(&list, 1);
    for (P& point : points) {
        recorder.Insert(&list, &point, 2);
    }
    P* point = nullptr;
    recorder.Walk(LibraryCall::LFirst, &list, &point, 3);
    recorder.Walk(LibraryCall::LNext, &list, &point, 4);
    recorder.Remove(&list, 5);
    recorder.Remove(&list, 6);
    const std::vector<std::string> notes = Notes(recorder);
    ASSERT_EQ(notes.size(), 9U);
    EXPECT_EQ(notes[7], "");
    EXPECT_EQ(notes[8],
              "This LRemove took out (1,2), the element before the one that the LRemove of step 8 "
              "took out: that removal stepped the cursor back onto it, and no LNext came between. "
              "To take out the element after it instead, call LNext first.");
}

// LFirst where the walk's LNext belongs, five times round a list of two
// that nothing changes: the call of step 6 made again four times.
TEST(ReplayNotes, ALoopThatChangesNothingIsSaidOnceInFullAndAskedOnce)
{
    Recorder recorder;
    P points[2] = {{1, 2}, {3, 4}};
    List list{};
    recorder.Init(&list, 1);
    recorder.Insert(&list, &points[0], 2);
    recorder.Insert(&list, &points[1], 2);
    P* point = nullptr;
    recorder.Walk(LibraryCall::LFirst, &list, &point, 3);
    for (int32_t round = 0; round < 5; round++) {
        recorder.Set(&points[0], 1, 2, 4);  // writes what the point holds
        recorder.Walk(LibraryCall::LFirst, &list, &point, 5);
    }
    const Replayed replayed = Replay(recorder.records);
    const std::vector<Step>& steps = replayed.steps;
    ASSERT_EQ(steps.size(), 14U);
    EXPECT_EQ(NotesOf(steps[5]), "") << "the first LFirst of line 5";
    EXPECT_EQ(NotesOf(steps[7]),
              "This LFirst at line 5 makes the call of step 6 again, and no list changed since: a "
              "loop that changes nothing goes round forever, and one with LFirst inside starts "
              "the walk again each time. Call LFirst once, before the loop, and LNext inside it.");
    for (const size_t step : {size_t{9}, size_t{11}, size_t{13}}) {
        EXPECT_EQ(NotesOf(steps[step]), "Repeat " + std::to_string((step - 5) / 2) +
                                            " of the call of step 6, with no list changed (step "
                                            "8 says more).")
            << "step " << step + 1;
    }
    for (const size_t step : {size_t{3}, size_t{5}}) {
        EXPECT_EQ(steps[step].asked_call, AskedCall::LFirst) << "step " << step + 1;
    }
    for (const size_t step : {size_t{7}, size_t{9}, size_t{11}, size_t{13}}) {
        EXPECT_EQ(steps[step].asked_call, AskedCall::None) << "step " << step + 1;
    }
}

// The same LNext at the walk's end three times, and an LCount between that
// changes nothing either: the repeats are of the LNext alone.
TEST(ReplayNotes, AnLNextWhoseZeroIsIgnoredRepeatsOnlyWhileNoListChanges)
{
    Recorder recorder;
    P point_value{1, 2};
    List list{};
    List other{};
    recorder.Init(&list, 1);
    recorder.Init(&other, 2);
    recorder.Insert(&list, &point_value, 3);
    P* point = nullptr;
    recorder.Walk(LibraryCall::LFirst, &list, &point, 4);
    recorder.Walk(LibraryCall::LNext, &list, &point, 5);  // 0: the walk ends
    recorder.Walk(LibraryCall::LNext, &list, &point, 5);
    recorder.Insert(&other, &point_value, 6);  // another list changes
    recorder.Walk(LibraryCall::LNext, &list, &point, 5);
    const std::vector<std::string> notes = Notes(recorder);
    ASSERT_EQ(notes.size(), 8U);
    EXPECT_EQ(notes[5],
              "The walk already ended at step 5, where LNext returned 0: this LNext returns 0 "
              "again and delivers nothing. LFirst starts a new walk. | This LNext at line 5 makes "
              "the call of step 5 again, and no list changed since: a loop that changes nothing "
              "goes round forever. LNext returns 0 when the walk has ended: end the loop there.");
    EXPECT_EQ(notes[7], "The walk ended at step 5: this LNext returns 0 again (step 6 says more).");
}

// 100 appends, then two more at the same line, refused; one at another
// line, refused.
TEST(ReplayNotes, ARefusalThatTheProgramWentOnPastIsNamedAtTheNextAtItsLine)
{
    Recorder recorder;
    static P points[103];
    List list{};
    recorder.Init(&list, 1);
    for (P& point : points) {
        recorder.Insert(&list, &point, 2);
    }
    recorder.Insert(&list, &points[0], 3);
    const std::vector<std::string> notes = Notes(recorder);
    ASSERT_EQ(notes.size(), 105U);
    EXPECT_EQ(notes[101], "") << "the first refusal";
    EXPECT_EQ(notes[102],
              "LInSert was refused again at this line: the list has been full since step 102, "
              "where it refused a point, and the program went on appending. LInSert returns "
              "nothing, so check LCount before appending, and stop at 100.");
    EXPECT_EQ(notes[103], "LInSert was refused again at this line, the list full since step 102 "
                          "(step 103 says more).");
    EXPECT_EQ(notes[104], "") << "a refusal at another line";
}

// main's list, set up and holding one point, passed by value: the copy's
// first call finds main's list as it stands.
TEST(ReplayNotes, AListFirstUsedAsACopyOfAnotherIsToldAsACopy)
{
    for (const bool identities : {true, false}) {
        SCOPED_TRACE(identities ? "with identities" : "without");
        Recorder recorder;
        recorder.identities = identities;
        P points[2] = {{1, 2}, {3, 4}};
        List list;
        recorder.Init(&list, 1);
        recorder.Insert(&list, &points[0], 2);
        List copy = list;
        recorder.Insert(&copy, &points[1], 3);
        P* point = nullptr;
        recorder.Walk(LibraryCall::LFirst, &copy, &point, 4);
        const std::vector<std::string> notes = Notes(recorder);
        ASSERT_EQ(notes.size(), 4U);
        EXPECT_EQ(notes[2],
                  "List 2 is a copy of list 1: no ListInit set it up, and its first call found "
                  "exactly the count, cursor and points of list 1, as a List passed by value or "
                  "assigned gets them. A call on the copy changes the copy alone, so pass the "
                  "list's address, a List*, instead.");
        EXPECT_EQ(notes[3], "List 2 is a copy of list 1 (step 3 says more).");
    }
}

// Two lists set up alike, one of them empty like the other, and then one
// written over with the other's state after its ListInit: a list that
// ListInit set up is no copy, whatever its state, but one written into.
TEST(ReplayNotes, AListThatListInitSetUpIsNeverACopy)
{
    Recorder recorder;
    P points[2] = {{1, 2}, {1, 2}};
    List first{};
    List second{};
    recorder.Init(&first, 1);
    recorder.Init(&second, 2);
    recorder.Insert(&second, &points[0], 3);
    recorder.Insert(&first, &points[1], 4);
    List third{};
    recorder.Init(&third, 5);
    third = first;
    P* point = nullptr;
    recorder.Walk(LibraryCall::LFirst, &third, &point, 6);
    const std::vector<std::string> notes = Notes(recorder);
    ASSERT_EQ(notes.size(), 6U);
    EXPECT_EQ(std::vector<std::string>(notes.begin(), notes.begin() + 5),
              std::vector<std::string>(5, ""));
    EXPECT_EQ(
        notes[5],
        "Between step 5 and this call, list 3 changed without the library: its count went "
        "from 0 to 1, so slot 0 now refers to (1,2). The program wrote into the list itself.");
}

// A cursor written by hand, one past the last element, on a list that
// ListInit set up at step 1.
TEST(ReplayNotes, ACursorWrittenByHandIsToldAsWrittenNotAsAListNeverSetUp)
{
    Recorder recorder;
    P points[2] = {{1, 2}, {3, 4}};
    List list{};
    recorder.Init(&list, 1);
    recorder.Insert(&list, &points[0], 2);
    recorder.Insert(&list, &points[1], 2);
    list.cursor = list.count;
    P* point = nullptr;
    recorder.Walk(LibraryCall::LNext, &list, &point, 3);
    const Replayed replayed = Replay(recorder.records);
    ASSERT_EQ(replayed.steps.size(), 4U);
    EXPECT_EQ(NotesOf(replayed.steps[3]),
              "Between step 3 and this call, the list changed without the library: it was valid "
              "and now is not, with count 2, cursor 2. The program wrote into the list itself.");
    EXPECT_EQ(Say(replayed.steps[3].sentence, kEnglish),
              "LNext was called on a list that is not valid, with count 2, cursor 2: a list that "
              "ListInit set up has a count from 0 to 100 and a cursor from -1 to count - 1. "
              "ListInit set this one up at step 1, so the program wrote its count or cursor "
              "itself since.");
}

// Two LRemove on no element in a row, and two LNext after the walk's end:
// each said in full once, then pointing to the step that said it.
TEST(ReplayNotes, ANoteThatHoldsAgainPointsToTheStepThatSaidItInFull)
{
    Recorder recorder;
    P point_value{1, 2};
    List list{};
    recorder.Init(&list, 1);
    recorder.Remove(&list, 2);
    recorder.Remove(&list, 3);
    recorder.Insert(&list, &point_value, 4);
    P* point = nullptr;
    recorder.Walk(LibraryCall::LNext, &list, &point, 5);
    recorder.Walk(LibraryCall::LNext, &list, &point, 6);  // 0: the walk ends
    recorder.Walk(LibraryCall::LNext, &list, &point, 7);
    recorder.Walk(LibraryCall::LNext, &list, &point, 8);
    const std::vector<std::string> notes = Notes(recorder);
    ASSERT_EQ(notes.size(), 8U);
    EXPECT_EQ(notes[1],
              "LRemove found no element under the cursor, at -1 (before the first element), so it "
              "removed nothing and returned null. Remove after an LFirst or LNext that returned "
              "1, which puts the cursor on an element.");
    EXPECT_EQ(notes[2],
              "LRemove again found no element under the cursor, at -1 (before the first element), "
              "and removed nothing (step 2 says more).");
    EXPECT_EQ(notes[5], "");
    EXPECT_EQ(notes[6],
              "The walk already ended at step 6, where LNext returned 0: this LNext returns 0 "
              "again and delivers nothing. LFirst starts a new walk.");
    EXPECT_EQ(notes[7], "The walk ended at step 6: this LNext returns 0 again (step 7 says more).");
}

// One point appended twice to a list, then to another list: the same
// reference in two slots, and in two lists.
TEST(ReplayNotes, TheSameReferenceStoredTwiceIsNamedByItsIdentity)
{
    Recorder recorder;
    P point{1, 2};
    P other{1, 2};
    List list{};
    List second{};
    recorder.Init(&list, 1);
    recorder.Init(&second, 2);
    recorder.Insert(&list, &point, 3);
    recorder.Insert(&list, &other, 4);  // equal, but its own
    recorder.Insert(&list, &point, 5);
    recorder.Insert(&list, &point, 6);
    recorder.Insert(&second, &other, 7);
    const std::vector<std::string> notes = Notes(recorder);
    ASSERT_EQ(notes.size(), 7U);
    EXPECT_EQ(notes[3], "");
    EXPECT_EQ(notes[4],
              "This LInSert stored the reference that slot 0 of list 1 already holds, so the list "
              "refers to the same point twice and shows whatever is written into it in both "
              "slots. Append a point of its own each time, a new P or another element of an "
              "array.");
    EXPECT_EQ(notes[5], "This LInSert too stored a reference that slot 0 of list 1 already holds "
                        "(step 5 says more).");
    EXPECT_EQ(notes[6],
              "This LInSert stored the reference that slot 1 of list 1 already holds, so both "
              "lists refer to the same point and show whatever is written into it. Append a "
              "point of its own to each list, a new P or another element of an array.");

    Recorder unknown;
    unknown.identities = false;
    unknown.records = recorder.records;
    for (TraceRecord& record : unknown.records) {
        record.observed.point.ref = 0;
        std::fill(std::begin(record.observed.before.refs), std::end(record.observed.before.refs),
                  0);
        std::fill(std::begin(record.observed.after.refs), std::end(record.observed.after.refs), 0);
    }
    EXPECT_EQ(Notes(unknown), std::vector<std::string>(7, "")) << "a trace of no identities";
}

// One point reused for each append, as reused_point does: each SetP writes
// into the point the list's slots refer to. A SetP on the point that a walk
// of another list just delivered is the walk's to make.
TEST(ReplayNotes, ASetPIntoAPointThatAListRefersToIsNamedWhereItIsMade)
{
    Recorder recorder;
    P point{};
    List list{};
    recorder.Init(&list, 1);
    recorder.Set(&point, 1, 2, 2);
    recorder.Insert(&list, &point, 3);
    recorder.Set(&point, 2, 3, 2);
    recorder.Insert(&list, &point, 3);
    recorder.Set(&point, 3, 4, 2);
    P own{7, 7};
    List walked{};
    recorder.Init(&walked, 4);
    recorder.Insert(&walked, &own, 5);
    P* delivered = nullptr;
    recorder.Walk(LibraryCall::LFirst, &walked, &delivered, 6);
    recorder.Set(delivered, 8, 8, 7);
    const std::vector<std::string> notes = Notes(recorder);
    ASSERT_EQ(notes.size(), 10U);
    EXPECT_EQ(notes[1], "");
    EXPECT_EQ(notes[3],
              "This SetP wrote into the point that slot 0 of the list refers to: a list holds "
              "references to points, not copies, so that slot now shows (2,3). If the list was to "
              "keep what it held, give each element a point of its own.");
    EXPECT_EQ(notes[5], "This SetP wrote into the point that slot 0 of the list refers to, which "
                        "now shows (3,4) (step 4 says more).");
    EXPECT_EQ(notes[9], "") << "the walk's own point";
}

// A point in two lists, removed from one of them and handed out again (the
// same memory, the same identity) for a new point: the SetP and the other
// list's change are told as a point freed and handed out again.
TEST(ReplayNotes, AReferenceThatLRemoveReturnedTurningUpAgainIsToldAsAPointFreed)
{
    Recorder recorder;
    P memory{};
    P other{3, 3};
    List all{};
    List even{};
    recorder.Init(&all, 1);
    recorder.Init(&even, 2);
    recorder.Set(&memory, 2, 2, 3);
    recorder.Insert(&all, &memory, 4);
    recorder.Insert(&even, &memory, 5);
    recorder.Insert(&all, &other, 6);
    P* point = nullptr;
    recorder.Walk(LibraryCall::LFirst, &all, &point, 7);
    recorder.Remove(&all, 8);  // step 8; even still refers to it
    recorder.Set(&memory, 9, 9, 3);
    recorder.Walk(LibraryCall::LFirst, &even, &point, 10);
    const std::vector<std::string> notes = Notes(recorder);
    ASSERT_EQ(notes.size(), 10U);
    EXPECT_EQ(notes[8],
              "This SetP wrote into the point that slot 0 of list 2 still refers to, whose "
              "reference LRemove returned at step 8: a point freed after its removal and handed "
              "out again by malloc looks like this. Free a point only once no list refers to it.");
    EXPECT_EQ(notes[9],
              "Between step 5 and this call, a point list 2 refers to changed: slot 0 went from "
              "(2,2) to (9,9). Its reference is the one that LRemove returned at step 8: a point "
              "freed after its removal and handed out again by malloc looks like this, so free a "
              "point only once no list refers to it.");
}

// A point moved from one list to another, LInSert(&into, LRemove(&from)),
// then written: the list it was moved into holds it, not a freed one.
TEST(ReplayNotes, APointMovedToAnotherListIsNotTakenForOneFreed)
{
    Recorder recorder;
    P point{1, 1};
    List from{};
    List into{};
    recorder.Init(&from, 1);
    recorder.Init(&into, 2);
    recorder.Insert(&from, &point, 3);
    P* delivered = nullptr;
    recorder.Walk(LibraryCall::LFirst, &from, &delivered, 4);
    recorder.Insert(&into, recorder.Remove(&from, 5), 5);
    recorder.Set(&point, 7, 7, 6);
    recorder.Walk(LibraryCall::LFirst, &into, &delivered, 7);
    const std::vector<std::string> notes = Notes(recorder);
    ASSERT_EQ(notes.size(), 8U);
    EXPECT_EQ(notes[6],
              "This SetP wrote into the point that slot 0 of list 2 refers to: a list holds "
              "references to points, not copies, so that slot now shows (7,7). If the list was to "
              "keep what it held, give each element a point of its own.");
    EXPECT_EQ(notes[7],
              "Between step 6 and this call, a point list 2 refers to changed: slot 0 went from "
              "(1,1) to (7,7). The list holds references, so it shows what was written into its "
              "points since.");
}

}  // namespace
