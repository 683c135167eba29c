// Traces of every version of the format, read and replayed by the core:
// what each record read holds, or the first thing wrong, "line N: ...".
// Version 1 reads as it always has; version 2 adds each call's arguments'
// texts, points that could not be read and the cut record, each checked in
// full; version 3 the thread that made a call; version 4 the identities of
// references, the place in standard output and the end record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "trace_replay.h"

namespace {

// The header that opens a trace, for whatever version number a test asks for, so that a test can
// also ask for 5, which the reader refuses. With a version of one digit it takes 45 bytes, its
// newline included. A cut record counts those bytes, so one that follows the header alone must say
// bytes 45.
std::string Header(int version)
{
    return "{\"format\": \"point_list trace\", \"version\": " + std::to_string(version) + "}\n";
}

// The start of a call record, left open: it ends in a comma and a space, and the caller adds the
// rest of the fields and the closing brace. The site is fixed, which is why the expected texts say
// a.c:4 main; a record with another site is written out by hand.
std::string Site(int seq)
{
    return "{\"seq\": " + std::to_string(seq) +
           ", \"file\": \"a.c\", \"line\": 4, \"function\": \"main\", ";
}

// A record's line: its site, then these fields.
std::string Line(int seq, const std::string& fields)
{
    // Closes the object that Site opened. The fields must hold at least one member and no comma at
    // their end, or the line would not be valid JSON.
    return Site(seq) + fields + "}\n";
}

// The state of an empty list as versions 1 to 3 write it. It has no refs, which version 4 requires
// beside the points and the earlier versions refuse.
const char kEmpty[] = R"({"count": 0, "cursor": -1, "points": []})";

// ListInit of list 1 as the first record, in version 1 and in version 2.
std::string Init1()
{
    return Line(1, std::string(R"("call": "ListInit", "list": 1, "after": )") + kEmpty);
}

std::string Init2()
{
    // The args are the only difference from Init1, 17 bytes more. The line takes 156 bytes, so a
    // header and Init2 take 45 + 156 = 201, the count that a cut record right after them must
    // give. Version 3 traces use it too, as that version also reads a record with no thread.
    return Line(1, std::string(R"("call": "ListInit", "args": ["&to"], "list": 1, "after": )") +
                       kEmpty);
}

// An identity, where the record gives one: "#3".
std::string RefText(int32_t ref)
{
    // A call's identities start at 1, so 0 is free to say that there is none to show: the record
    // gave none, or the reference is null or not known. Points of traces before version 4 are
    // therefore printed with no # after them.
    return ref != 0 ? "#" + std::to_string(ref) : "";
}

// A point that a call was given or delivered, as the expected texts write it: (1,2) or (1,2)#1,
// null, or unreadable. The coordinates are printed only when neither flag is set, so a flag that
// the reader lost shows up as a pair of numbers.
std::string TracedPoint(const PointReference& point)
{
    if (point.unreadable) {
        return "unreadable" + RefText(point.ref);
    }
    return point.null ? "null" : PointText(point.value) + RefText(point.ref);
}

// A state on one line, as count/cursor and then the slots in order: 2/-1 [(3,4)#2 (1,2)#1] has two
// elements and its cursor at -1.
std::string StateText(const ListState& state)
{
    std::string text = std::to_string(state.count) + "/" + std::to_string(state.cursor);
    // A state marked not valid may have a count that is no number of slots, such as the 200 in one
    // of the cases of version 4, so this must return before the loop below uses the count as its
    // bound.
    if (state.invalid) {
        return text + " not valid";
    }
    text += " [";
    // Only the slots below count are elements of the list. The first gets no space before it, and
    // an empty list comes out as [].
    for (int32_t slot = 0; slot < state.count; slot++) {
        text += slot == 0 ? "" : " ";
        text += state.unreadable_at[slot] ? "unreadable"
                : state.null_at[slot]     ? "null"
                                          : PointText(state.points[slot]);
        // Added whatever the slot holds. In the traces below a null or unreadable slot comes with
        // identity 0, which adds nothing, so an identity that the reader made up for such a slot
        // would show in the text.
        text += RefText(state.refs[slot]);
    }
    return text + "]";
}

// What a record holds, the fields its call has, on one line.
std::string RecordText(const TraceRecord& record)
{
    // The thread is printed right after the seq, wherever the record has the field. A thread of 0
    // stands for a record that names none, as the threads that a record may name start at 1.
    std::string seq = "seq " + std::to_string(record.seq);
    if (record.thread != 0) {
        seq += " thread " + std::to_string(record.thread);
    }
    // A cut record has no site and no call, so it must return before those are printed. The end
    // record after it returns early for the same reason.
    if (record.cut) {
        return seq + " cut: calls " + std::to_string(record.cut_calls) + ", bytes " +
               std::to_string(record.cut_bytes);
    }
    if (record.end) {
        return seq + " end " + TraceFormatEndName(record.ended_by);
    }
    std::string text = seq + " " + record.file + ":" + std::to_string(record.line) + " " +
                       record.function + " " + std::string(CallName(record.observed.call));
    // Version 1 records have no args, and their count of 0 leaves the word out. Each text stands
    // in brackets of its own, so that spaces within one, as in [i + 1], cannot be taken for the
    // gap between two arguments.
    if (record.observed.arg_count > 0) {
        text += " args";
        for (size_t argument = 0; argument < static_cast<size_t>(record.observed.arg_count);
             argument++) {
            text += " [" + record.observed.args.at(argument) + "]";
        }
    }
    const LibraryCall call = record.observed.call;
    // SetP, ShowP and PComp work on points alone, so their records name no list and show no state.
    if (IsListCall(call)) {
        text += " list " + std::to_string(record.list);
    }
    // Set when the record has a point of its own, as for SetP, ShowP and LInSert, or for an LFirst
    // that delivers one. LCount has none, and its text goes straight on to the result.
    if (record.observed.has_point) {
        text += " point " + TracedPoint(record.observed.point);
    }
    // PComp has two points under their own names instead of one. The reader takes only [x, y] for
    // them, so they are printed as plain values, with no look at null or unreadable.
    if (call == LibraryCall::PComp) {
        text += " first " + PointText(record.observed.first) + RefText(record.observed.first_ref) +
                " second " + PointText(record.observed.second) +
                RefText(record.observed.second_ref);
    }
    // The calls whose result is a number. LRemove's result is a point and follows below; SetP,
    // ShowP, LInSert and ListInit have no result in their records.
    if (call == LibraryCall::PComp || call == LibraryCall::LCount || call == LibraryCall::LFirst ||
        call == LibraryCall::LNext) {
        text += " result " + std::to_string(record.observed.result);
    }
    // The reference that LRemove took out, which is null when it removed nothing: with the state
    // 1/-1 [(1,2)] the cursor is on no element, so the result is null and the list stays as it
    // was.
    if (call == LibraryCall::LRemove) {
        text += " result " + TracedPoint(record.observed.removed);
    }
    // A ListInit record gives only the state after it, so there is no before to print. The other
    // list calls print both, which shows a mix-up of the two in the reader.
    if (IsListCall(call) && call != LibraryCall::ListInit) {
        text += " before " + StateText(record.observed.before);
    }
    if (IsListCall(call)) {
        text += " after " + StateText(record.observed.after);
    }
    // Zero is a real place, the very start of the output, and must be printed as stdout 0. A
    // negative number stands for a record without the field.
    if (record.stdout_bytes >= 0) {
        text += " stdout " + std::to_string(record.stdout_bytes);
    }
    return text;
}

// The records read from the trace, one line each, then "end", or the
// first thing wrong; the step that says how the program ended as its
// sentence says it, after its end record or in place of one.
std::string ReadAll(const std::string& trace)
{
    // A new replay for each trace, so that no case sees the lists or the seq of another. The whole
    // trace is fed and the input ended before the first step, so the loop comes to a last line cut
    // short as well.
    TraceReplay replay;
    TraceReplayInit(&replay, true, {});
    TraceReplayFeed(&replay, trace);
    TraceReplayEndInput(&replay);
    std::string read;
    Step step;
    // What is written to standard output during the steps would run into the test's own output, so
    // it is captured here and dropped after the loop. GoogleTest allows one capture at a time, so
    // this one must have ended before ReadAll is called again.
    testing::internal::CaptureStdout();
    TraceOutcome outcome = TraceOutcome::Record;
    // Takes one step a turn until the trace ends or something is wrong. The records read before an
    // error stay in the text, so a case also checks how far the reader came.
    while ((outcome = TraceReplayNext(&replay, true, &step)) == TraceOutcome::Record) {
        // A step whose number is not the seq of the record read last has no record of its own. A
        // version 4 trace that stops after seq 3 with no end record gives such a step 4, and
        // printing the record for it would list seq 3 twice.
        if (step.number == replay.record.seq) {
            read += RecordText(replay.record) + "\n";
        }
        // An end record gives two lines, its own and its sentence: seq 2 end exit, then step 2 and
        // how the program ended. The added step of a version 4 trace with no end record gives the
        // sentence alone. Plain calls give no sentence, and neither does a cut record or the end
        // of a trace of versions 1 to 3.
        if (step.number != replay.record.seq || replay.record.end) {
            read +=
                "step " + std::to_string(step.number) + ": " + Say(step.sentence, kEnglish) + "\n";
        }
    }
    // Ends the capture; the text it returns is not looked at.
    testing::internal::GetCapturedStdout();
    // No newline follows, so an expected text ends with the word end or with the message itself.
    return read + (outcome == TraceOutcome::End ? "end" : Say(replay.error, kEnglish));
}

// One trace and all that ReadAll must make of it. The name is printed only when the two differ, to
// say which entry of the list it was.
struct Case {
    const char* name;
    std::string trace;
    std::string read;  // each record read, then "end" or what is wrong
};

void ExpectRead(const std::vector<Case>& cases)
{
    // The whole text is compared, the records before an error included. EXPECT_EQ lets the loop go
    // on after a difference, so one run reports every case that fails.
    for (const Case& test : cases) {
        EXPECT_EQ(ReadAll(test.trace), test.read) << test.name;
    }
}

// What an empty list holds after an LInSert of (1,2): the count goes from 0 to 1 and the cursor
// stays at -1. It has no refs, so it serves versions 1 to 3.
const char kOne[] = R"({"count": 1, "cursor": -1, "points": [[1, 2]]})";

// A version 4 state: count, cursor, points and their identities.
std::string State4(int count, int cursor, const std::string& points, const std::string& refs)
{
    // The points and refs are pieces of JSON, put between the brackets as they stand and not
    // checked against the count or each other. The tests of bad records need that: points of null
    // with refs of 1 make a null slot with an identity, which the reader must refuse.
    return "{\"count\": " + std::to_string(count) + ", \"cursor\": " + std::to_string(cursor) +
           ", \"points\": [" + points + "], \"refs\": [" + refs + "]}";
}

// ListInit of list 1 as the first record, in version 4.
std::string Init4()
{
    // Init2 will not do here, as its state has no refs. The record itself has no point_ref, since
    // ListInit is given no point.
    return Line(1, R"("call": "ListInit", "args": ["&to"], "list": 1, "after": )" +
                       State4(0, -1, "", ""));
}

// The traces that must be accepted, each read to its end with every field shown in the text. A
// field that the reader took but lost or mixed up shows as a difference here, while the tests of
// refusals below look at the message for one bad line.
TEST(TraceVersions, EveryVersionIsRead)
{
    // A list of one slot whose point cannot be read, first with the cursor at -1 and then at 0.
    // They are handed on from record to record: LInSert leaves the first, LFirst goes from the
    // first to the second, and LRemove starts from the second and leaves an empty list.
    const std::string unreadable_one = R"({"count": 1, "cursor": -1, "points": ["unreadable"]})";
    const std::string unreadable_on = R"({"count": 1, "cursor": 0, "points": ["unreadable"]})";
    const std::string show = Line(2, R"("call": "ShowP", "args": ["p"], "point": [1, 2])");
    // A cut record gives the bytes before its own line, newlines included: 45 for the header, 156
    // for Init2 and 106 for show make 307. Taking the sizes of the strings themselves keeps the
    // count right when one of them changes.
    const std::string before_cut = std::to_string(Header(2).size() + Init2().size() + show.size());
    // The LInSert of version 2 needs the raw string delimiter j: in its argument LRemove(&from) a
    // parenthesis is followed by a quote, which would end a plain raw string there. A record's
    // before need not be the after of the record ahead of it: in the version 4 trace with null
    // references, seq 2 leaves count 1 and seq 3 starts from count 2, and both are read. The model
    // is checked within a record, since a program may change a list between two calls.
    ExpectRead({
        {"version 1",
         Header(1) + Init1() +
             Line(2, std::string(R"("call": "LInSert", "list": 1, "point": [1, 2], "before": )") +
                         kEmpty + ", \"after\": " + kOne) +
             Line(3, R"("call": "PComp", "first": [1, 2], "second": [1, 5], "result": 1)") +
             Line(4, std::string(R"("call": "LRemove", "list": 1, "result": null, "before": )") +
                         kOne + ", \"after\": " + kOne),
         "seq 1 a.c:4 main ListInit list 1 after 0/-1 []\n"
         "seq 2 a.c:4 main LInSert list 1 point (1,2) before 0/-1 [] after 1/-1 [(1,2)]\n"
         "seq 3 a.c:4 main PComp first (1,2) second (1,5) result 1\n"
         "seq 4 a.c:4 main LRemove list 1 result null before 1/-1 [(1,2)] after 1/-1 [(1,2)]\n"
         "end"},
        {"version 2, every call with its arguments' texts",
         Header(2) + Init2() +
             Line(2, R"("call": "SetP", "args": ["&points[i]", "i + 1", "2"], "point": [1, 2])") +
             Line(3, R"("call": "ShowP", "args": ["p"], "point": [1, 2])") +
             Line(4, R"("call": "PComp", "args": ["p", "&target"], "first": [1, 2], )"
                     R"("second": [1, 2], "result": 0)") +
             Line(5, std::string(R"j("call": "LInSert", "args": ["&to", "LRemove(&from)"], )j"
                                 R"("list": 1, "point": [1, 2], "before": )") +
                         kEmpty + ", \"after\": " + kOne) +
             Line(6, std::string(R"("call": "LCount", "args": ["*lists"], "list": 1, )"
                                 R"("result": 1, "before": )") +
                         kOne + ", \"after\": " + kOne) +
             Line(7, std::string(R"("call": "LNext", "args": ["list", "pp"], "list": 1, )"
                                 R"("point": [1, 2], "result": 1, "before": )") +
                         kOne + R"(, "after": {"count": 1, "cursor": 0, "points": [[1, 2]]})"),
         "seq 1 a.c:4 main ListInit args [&to] list 1 after 0/-1 []\n"
         "seq 2 a.c:4 main SetP args [&points[i]] [i + 1] [2] point (1,2)\n"
         "seq 3 a.c:4 main ShowP args [p] point (1,2)\n"
         "seq 4 a.c:4 main PComp args [p] [&target] first (1,2) second (1,2) result 0\n"
         "seq 5 a.c:4 main LInSert args [&to] [LRemove(&from)] list 1 point (1,2) before 0/-1 [] "
         "after 1/-1 [(1,2)]\n"
         "seq 6 a.c:4 main LCount args [*lists] list 1 result 1 before 1/-1 [(1,2)] after 1/-1 "
         "[(1,2)]\n"
         "seq 7 a.c:4 main LNext args [list] [pp] list 1 point (1,2) result 1 before 1/-1 "
         "[(1,2)] after 1/0 [(1,2)]\n"
         "end"},
        {"version 2, points that could not be read",
         Header(2) + Init2() +
             Line(2, std::string(R"("call": "LInSert", "args": ["&to", "p"], "list": 1, )"
                                 R"("point": "unreadable", "before": )") +
                         kEmpty + ", \"after\": " + unreadable_one) +
             Line(3, R"("call": "LFirst", "args": ["&to", "&p"], "list": 1, )"
                     R"("point": "unreadable", "result": 1, "before": )" +
                         unreadable_one + ", \"after\": " + unreadable_on) +
             Line(4, R"("call": "LRemove", "args": ["&to"], "list": 1, "result": "unreadable", )"
                     R"("before": )" +
                         unreadable_on + ", \"after\": " + kEmpty),
         "seq 1 a.c:4 main ListInit args [&to] list 1 after 0/-1 []\n"
         "seq 2 a.c:4 main LInSert args [&to] [p] list 1 point unreadable before 0/-1 [] after "
         "1/-1 [unreadable]\n"
         "seq 3 a.c:4 main LFirst args [&to] [&p] list 1 point unreadable result 1 before 1/-1 "
         "[unreadable] after 1/0 [unreadable]\n"
         "seq 4 a.c:4 main LRemove args [&to] list 1 result unreadable before 1/0 [unreadable] "
         "after 0/-1 []\n"
         "end"},
        // "unreadable" is a point's word only where a point may be null; a
        // name may be that word as well as any other.
        {"version 2, names that are the word",
         Header(2) + "{\"seq\": 1, \"file\": \"unreadable\", \"line\": 1, \"function\": "
                     "\"unreadable\", \"call\": \"ShowP\", \"args\": [\"unreadable\"], "
                     "\"point\": [0, 0]}\n",
         "seq 1 unreadable:1 unreadable ShowP args [unreadable] point (0,0)\nend"},
        {"version 2, the cut record, its members in any order",
         Header(2) + Init2() + show + "{\"seq\": 3, \"cut\": {\"bytes\": " + before_cut +
             ", \"calls\": 2}}\n",
         "seq 1 a.c:4 main ListInit args [&to] list 1 after 0/-1 []\n"
         "seq 2 a.c:4 main ShowP args [p] point (1,2)\n"
         "seq 3 cut: calls 2, bytes " +
             before_cut + "\nend"},
        {"version 2, a cut record with nothing before it",
         Header(2) + "{\"seq\": 1, \"cut\": {\"calls\": 0, \"bytes\": 45}}\n",
         "seq 1 cut: calls 0, bytes 45\nend"},
        {"version 3, a record as version 2 writes it, and one that names its thread",
         Header(3) + Init2() +
             Line(2, R"("call": "ShowP", "args": ["p"], "thread": 2, "point": [1, 2])"),
         "seq 1 a.c:4 main ListInit args [&to] list 1 after 0/-1 []\n"
         "seq 2 thread 2 a.c:4 main ShowP args [p] point (1,2)\nend"},
        // before: empty; after LInSert #1, LInSert #2 and LInSert #1 again:
        // (1,2)#1 (3,4)#2 (1,2)#1; LFirst delivers #1, LRemove takes it out.
        {"version 4, every call with the identities of its references, and the end record",
         Header(4) + Init4() +
             Line(2, R"("call": "SetP", "args": ["&p", "1", "2"], "point": [1, 2], )"
                     R"("point_ref": 1)") +
             Line(3, R"("call": "PComp", "args": ["&p", "&q"], "first": [1, 2], "first_ref": 1, )"
                     R"("second": [3, 4], "second_ref": 2, "result": -1)") +
             Line(4, R"("call": "LInSert", "args": ["&to", "&p"], "list": 1, "point": [1, 2], )"
                     R"("point_ref": 1, "before": )" +
                         State4(0, -1, "", "") + ", \"after\": " + State4(1, -1, "[1, 2]", "1")) +
             Line(5, R"("call": "LInSert", "args": ["&to", "&q"], "list": 1, "point": [3, 4], )"
                     R"("point_ref": 2, "before": )" +
                         State4(1, -1, "[1, 2]", "1") +
                         ", \"after\": " + State4(2, -1, "[1, 2], [3, 4]", "1, 2")) +
             Line(6, R"("call": "LInSert", "args": ["&to", "&p"], "list": 1, "point": [1, 2], )"
                     R"("point_ref": 1, "before": )" +
                         State4(2, -1, "[1, 2], [3, 4]", "1, 2") +
                         ", \"after\": " + State4(3, -1, "[1, 2], [3, 4], [1, 2]", "1, 2, 1")) +
             Line(7, R"("call": "LFirst", "args": ["&to", "&r"], "list": 1, "point": [1, 2], )"
                     R"("point_ref": 1, "result": 1, "before": )" +
                         State4(3, -1, "[1, 2], [3, 4], [1, 2]", "1, 2, 1") +
                         ", \"after\": " + State4(3, 0, "[1, 2], [3, 4], [1, 2]", "1, 2, 1")) +
             Line(8, R"("call": "LRemove", "args": ["&to"], "list": 1, "result": [1, 2], )"
                     R"("result_ref": 1, "before": )" +
                         State4(3, 0, "[1, 2], [3, 4], [1, 2]", "1, 2, 1") +
                         ", \"after\": " + State4(2, -1, "[3, 4], [1, 2]", "2, 1")) +
             "{\"seq\": 9, \"end\": \"exit\"}\n",
         "seq 1 a.c:4 main ListInit args [&to] list 1 after 0/-1 []\n"
         "seq 2 a.c:4 main SetP args [&p] [1] [2] point (1,2)#1\n"
         "seq 3 a.c:4 main PComp args [&p] [&q] first (1,2)#1 second (3,4)#2 result -1\n"
         "seq 4 a.c:4 main LInSert args [&to] [&p] list 1 point (1,2)#1 before 0/-1 [] after "
         "1/-1 [(1,2)#1]\n"
         "seq 5 a.c:4 main LInSert args [&to] [&q] list 1 point (3,4)#2 before 1/-1 [(1,2)#1] "
         "after 2/-1 [(1,2)#1 (3,4)#2]\n"
         "seq 6 a.c:4 main LInSert args [&to] [&p] list 1 point (1,2)#1 before 2/-1 [(1,2)#1 "
         "(3,4)#2] after 3/-1 [(1,2)#1 (3,4)#2 (1,2)#1]\n"
         "seq 7 a.c:4 main LFirst args [&to] [&r] list 1 point (1,2)#1 result 1 before 3/-1 "
         "[(1,2)#1 (3,4)#2 (1,2)#1] after 3/0 [(1,2)#1 (3,4)#2 (1,2)#1]\n"
         "seq 8 a.c:4 main LRemove args [&to] list 1 result (1,2)#1 before 3/0 [(1,2)#1 (3,4)#2 "
         "(1,2)#1] after 2/-1 [(3,4)#2 (1,2)#1]\n"
         "seq 9 end exit\n"
         "step 9: the program ended here: it returned from main or called exit\nend"},
        // A null reference has a null identity, and a slot that could not be
        // read has 0: its reference is not known.
        {"version 4, null and unknown references, standard output's place, and a trace with no "
         "end record",
         Header(4) + Init4() +
             Line(2, R"("call": "LInSert", "args": ["&to", "NULL"], "list": 1, "point": null, )"
                     R"("point_ref": null, "before": )" +
                         State4(0, -1, "", "") + ", \"after\": " + State4(1, -1, "null", "null") +
                         R"(, "stdout": 0)") +
             Line(3, R"("call": "LCount", "args": ["&to"], "list": 1, "result": 2, "before": )" +
                         State4(2, -1, "null, \"unreadable\"", "null, 0") + ", \"after\": " +
                         State4(2, -1, "null, \"unreadable\"", "null, 0") + R"(, "stdout": 12)"),
         "seq 1 a.c:4 main ListInit args [&to] list 1 after 0/-1 []\n"
         "seq 2 a.c:4 main LInSert args [&to] [NULL] list 1 point null before 0/-1 [] after 1/-1 "
         "[null] stdout 0\n"
         "seq 3 a.c:4 main LCount args [&to] list 1 result 2 before 2/-1 [null unreadable] after "
         "2/-1 [null unreadable] stdout 12\n"
         "step 4: the trace ends here, with no record of how the program ended\nend"},
        {"version 4, a program that abort ended",
         Header(4) + Init4() + "{\"seq\": 2, \"end\": \"SIGABRT\"}\n",
         "seq 1 a.c:4 main ListInit args [&to] list 1 after 0/-1 []\n"
         "seq 2 end SIGABRT\n"
         "step 2: the program was killed by SIGABRT (abort, as a failed assert calls it) after "
         "its last call, step 1: ListInit at a.c:4\nend"},
        {"version 4, the cut record, which needs no end record",
         Header(4) + "{\"seq\": 1, \"cut\": {\"calls\": 0, \"bytes\": 45}}\n",
         "seq 1 cut: calls 0, bytes 45\nend"},
    });
}

// What version 4 adds has no place before it.
TEST(TraceVersions, Version4sAdditionsAreUnknownBeforeIt)
{
    const std::string first = "seq 1 a.c:4 main ListInit args [&to] list 1 after 0/-1 []\n";
    // A field within a state is named together with the state, as in before: unknown field "refs".
    // That case gives refs to before alone, since the reader stops there and does not come to
    // after.
    ExpectRead({
        {"a point's identity",
         Header(3) + Init2() +
             Line(2, R"("call": "ShowP", "args": ["p"], "point": [1, 2], "point_ref": 1)"),
         first + "line 3: unknown field \"point_ref\""},
        {"a state's identities",
         Header(3) + Init2() +
             Line(2, R"("call": "LCount", "args": ["&to"], "list": 1, "result": 0, "before": )" +
                         State4(0, -1, "", "") + ", \"after\": " + kEmpty),
         first + "line 3: before: unknown field \"refs\""},
        {"standard output's place",
         Header(3) + Init2() +
             Line(2, R"("call": "ShowP", "args": ["p"], "point": [1, 2], )"
                     R"("stdout": 4)"),
         first + "line 3: unknown field \"stdout\""},
        {"the end record", Header(3) + Init2() + "{\"seq\": 2, \"end\": \"exit\"}\n",
         first + "line 3: unknown field \"end\""},
        {"the end record in version 1", Header(1) + Init1() + "{\"seq\": 2, \"end\": \"exit\"}\n",
         "seq 1 a.c:4 main ListInit list 1 after 0/-1 []\nline 3: unknown field \"end\""},
    });
}

// Each record below follows a good ListInit of list 1, version 4's, and is
// refused with the message given, on line 3.
TEST(TraceVersions, ABadVersion4RecordIsRefusedWithWhatIsWrong)
{
    // Init4 prints just as Init2 does, since an empty list has no identities to show.
    const std::string first = "seq 1 a.c:4 main ListInit args [&to] list 1 after 0/-1 []\n";
    // Two states that are good in themselves, for cases whose fault lies elsewhere in the record.
    const std::string empty = State4(0, -1, "", "");
    const std::string one = State4(1, -1, "[1, 2]", "1");
    const std::string count = R"("call": "LCount", "args": ["&to"], "list": 1, "result": 1, )";
    // The same state goes before and after, as LCount changes nothing. Each of these cases is
    // refused while before is read, so the messages name before, and the result of 1 plays no part
    // even where the state has another count.
    const auto counted = [&](const std::string& state) {
        return Line(2, count + "\"before\": " + state + ", \"after\": " + state);
    };
    // Stops short of the point, so that the case can give the point, its identity and both states
    // itself.
    const std::string insert = R"("call": "LInSert", "args": ["&to", "&p"], "list": 1, )";
    // A call's identity starts at 1, but a slot's may be 0, which goes only with an unreadable
    // slot, and a null identity goes only with a null point. The cases where something does not
    // follow from before have matching coordinates and differ in the identity alone: with (1,2)#1
    // (1,2)#2 and the cursor at -1, LFirst moves to slot 0 and must deliver #1, so #2 is refused.
    // A reader that compared only coordinates would let these pass.
    const struct {
        const char* name;
        // The whole line, newline included: made by Line for a call, written out for an end
        // record, which has no site.
        std::string record;
        // Without the line number, which is the same for all and is added in the loop.
        std::string message;
    } cases[] = {
        {"a point without its identity",
         Line(2, R"("call": "ShowP", "args": ["p"], "point": [1, 2])"),
         R"(ShowP: missing "point_ref")"},
        {"an identity of 0",
         Line(2, R"("call": "ShowP", "args": ["p"], "point": [1, 2], "point_ref": 0)"),
         R"(point_ref "0" is outside 1 to 2147483647)"},
        {"an identity as a string",
         Line(2, R"("call": "ShowP", "args": ["p"], "point": [1, 2], "point_ref": "1")"),
         "point_ref must be an integer or null"},
        {"a null identity of a point",
         Line(2, R"("call": "ShowP", "args": ["p"], "point": [1, 2], "point_ref": null)"),
         "point_ref is null, but point is not"},
        {"an identity of a null point",
         Line(2, R"("call": "ShowP", "args": ["p"], "point": null, "point_ref": 1)"),
         "point_ref is not null, but point is"},
        {"PComp's identity null",
         Line(2, R"("call": "PComp", "args": ["p", "q"], "first": [1, 2], "first_ref": null, )"
                 R"("second": [1, 2], "second_ref": 1, "result": 0)"),
         "first_ref must be an integer"},
        {"LRemove's removed reference without its identity",
         Line(2, R"("call": "LRemove", "args": ["&to"], "list": 1, "result": null, "before": )" +
                     empty + ", \"after\": " + empty),
         R"(LRemove: missing "result_ref")"},
        {"LRemove's null result with an identity",
         Line(2, R"("call": "LRemove", "args": ["&to"], "list": 1, "result": null, )"
                 R"("result_ref": 3, "before": )" +
                     empty + ", \"after\": " + empty),
         "result_ref is not null, but result is"},
        {"LNext that delivers nothing, with an identity",
         Line(2, R"("call": "LNext", "args": ["&to", "&p"], "list": 1, "point_ref": 1, )"
                 R"("result": 0, "before": )" +
                     empty + ", \"after\": " + empty),
         R"(LNext: unexpected field "point_ref")"},
        {"a state without its identities",
         counted(R"({"count": 1, "cursor": -1, "points": [[1, 2]]})"), R"(before: missing "refs")"},
        {"identities without points",
         counted(R"({"count": 200, "cursor": 1, "valid": false, "refs": []})"),
         R"(before: has "refs" but no "points")"},
        {"too few identities", counted(State4(1, -1, "[1, 2]", "")), "before: 0 refs for count 1"},
        {"one too many", counted(State4(0, -1, "", "1")), "before: 1 ref for count 0"},
        {"an identity below 0", counted(State4(1, -1, "[1, 2]", "-1")),
         R"(before.refs[0] "-1" is outside 0 to 2147483647)"},
        {"an identity that is a point", counted(State4(1, -1, "[1, 2]", "[1, 2]")),
         "before.refs[0] must be an integer or null"},
        {"identities as a number",
         counted(R"({"count": 0, "cursor": -1, "points": [], "refs": 0})"),
         "before.refs must be an array of integers and nulls"},
        {"a null identity of a point in a slot", counted(State4(1, -1, "[1, 2]", "null")),
         "before.refs[0] is null, but before.points[0] is not"},
        {"an identity of a null slot", counted(State4(1, -1, "null", "1")),
         "before.refs[0] is not null, but before.points[0] is"},
        {"an unknown reference to a point that was read", counted(State4(1, -1, "[1, 2]", "0")),
         R"(before.refs[0] is 0, but before.points[0] is not "unreadable")"},
        // before: (1,2)#1; after LInSert of (5,6)#2 the trace says #3
        {"LInSert's appended reference elsewhere",
         Line(2, insert + R"("point": [5, 6], "point_ref": 2, "before": )" + one +
                     ", \"after\": " + State4(2, -1, "[1, 2], [5, 6]", "1, 3")),
         "LInSert: after does not follow from before"},
        // before: (1,2)#1 (1,2)#2; LFirst delivers slot 0's, #1, not #2
        {"LFirst delivering another reference to a point alike",
         Line(2, R"("call": "LFirst", "args": ["&to", "&p"], "list": 1, "point": [1, 2], )"
                 R"("point_ref": 2, "result": 1, "before": )" +
                     State4(2, -1, "[1, 2], [1, 2]", "1, 2") +
                     ", \"after\": " + State4(2, 0, "[1, 2], [1, 2]", "1, 2")),
         "LFirst: point does not follow from before"},
        {"LRemove returning another reference to a point alike",
         Line(2, R"("call": "LRemove", "args": ["&to"], "list": 1, "result": [1, 2], )"
                 R"("result_ref": 2, "before": )" +
                     State4(2, 0, "[1, 2], [1, 2]", "1, 2") +
                     ", \"after\": " + State4(1, -1, "[1, 2]", "2")),
         "LRemove: result does not follow from before"},
        {"standard output's place below 0",
         Line(2,
              R"("call": "ShowP", "args": ["p"], "point": [1, 2], "point_ref": 1, "stdout": -1)"),
         R"(stdout "-1" is outside 0 to 9223372036854775807)"},
        {"an end of another name", "{\"seq\": 2, \"end\": \"SIGKILL\"}\n",
         R"(unknown end "SIGKILL")"},
        {"an end as a number", "{\"seq\": 2, \"end\": 9}\n", "end must be a string"},
        {"an end record with its place in standard output",
         "{\"seq\": 2, \"end\": \"exit\", \"stdout\": 3}\n",
         R"(an end record has only "seq" and "end", not "stdout")"},
        {"an end record out of order", "{\"seq\": 3, \"end\": \"exit\"}\n",
         "seq 3 where 2 comes next"},
    };
    // Each trace is built anew from the header, ListInit and one bad record, so no case depends on
    // another.
    for (const auto& test : cases) {
        EXPECT_EQ(ReadAll(Header(4) + Init4() + test.record), first + "line 3: " + test.message)
            << test.name;
    }
}

// The end record ends the trace: a line after it is refused.
TEST(TraceVersions, NothingFollowsTheEndRecord)
{
    // Seq 2 comes right after ListInit's 1, so this end record is good and the fault lies in what
    // follows it.
    const std::string end = "{\"seq\": 2, \"end\": \"exit\"}\n";
    const std::string read =
        "seq 1 a.c:4 main ListInit args [&to] list 1 after 0/-1 []\n"
        "seq 2 end exit\n"
        "step 2: the program ended here: it returned from main or called exit\n";
    // The added lines differ in what they are: a good call with the next seq, a piece of JSON that
    // cannot be parsed, and an end record whose seq 2 has been used. They all get the same
    // message, so the place after the end record must be looked at before the line's content.
    ExpectRead({
        {"a record after it",
         Header(4) + Init4() + end +
             Line(3, R"("call": "ShowP", "args": ["p"], "point": [1, 2], "point_ref": 1)"),
         read + "line 4: a line after the end record, which ends the trace"},
        {"a line cut short after it", Header(4) + Init4() + end + "{",
         read + "line 4: a line after the end record, which ends the trace"},
        {"a second end record", Header(4) + Init4() + end + end,
         read + "line 4: a line after the end record, which ends the trace"},
    });
}

// What version 2 adds has no place in version 1, which reads as it always has.
TEST(TraceVersions, Version2sAdditionsAreUnknownInVersion1)
{
    // It has no args on purpose: version 1 would refuse them first, and the message about the
    // point would not be seen.
    const std::string point = Line(2, R"("call": "ShowP", "point": "unreadable")");
    ExpectRead({
        {"args",
         Header(1) + Init1() + Line(2, R"("call": "ShowP", "args": ["p"], "point": [1, 2])"),
         "seq 1 a.c:4 main ListInit list 1 after 0/-1 []\nline 3: unknown field \"args\""},
        {"an unreadable point", Header(1) + Init1() + point,
         "seq 1 a.c:4 main ListInit list 1 after 0/-1 []\nline 3: point must be [x, y] or null"},
        {"an unreadable slot",
         Header(1) + Init1() +
             Line(2, R"("call": "LCount", "list": 1, "result": 1, "before": {"count": 1, )"
                     R"("cursor": -1, "points": ["unreadable"]})"),
         "seq 1 a.c:4 main ListInit list 1 after 0/-1 []\n"
         "line 3: before.points[0] must be [x, y] or null"},
        {"the cut record",
         Header(1) + Init1() + "{\"seq\": 2, \"cut\": {\"calls\": 1, \"bytes\": 188}}\n",
         "seq 1 a.c:4 main ListInit list 1 after 0/-1 []\nline 3: unknown field \"cut\""},
        {"a later version", Header(5) + Init2(),
         "line 1: version 5 of the trace format, but this reads versions 1 to 4"},
    });
}

// Version 3's thread has no place in versions 1 and 2.
TEST(TraceVersions, Version3sThreadIsUnknownBeforeIt)
{
    // For version 2 only. Version 1 would stop at the args before it came to the thread, so its
    // case writes a record without them.
    const std::string show = R"("call": "ShowP", "args": ["p"], "thread": 2, "point": [1, 2])";
    // The ListInit ahead of the bad record is read as usual in both versions: the reader refuses
    // the field where it meets it and keeps what it read before.
    ExpectRead({
        {"version 1",
         Header(1) + Init1() + Line(2, R"("call": "ShowP", "thread": 2, "point": [1, 2])"),
         "seq 1 a.c:4 main ListInit list 1 after 0/-1 []\nline 3: unknown field \"thread\""},
        {"version 2", Header(2) + Init2() + Line(2, show),
         "seq 1 a.c:4 main ListInit args [&to] list 1 after 0/-1 []\n"
         "line 3: unknown field \"thread\""},
    });
}

// Records with their thread and records without it, in any order and at
// any place in the record: a trace names the threads once a second one
// made a call, and the tests' checker holds the tracer to that.
TEST(TraceVersions, Version3RecordsMayNameTheirThread)
{
    // Line can put a thread only after the site, so the record that has it right after the seq,
    // and another function, is written out by hand. Both print alike, with the thread after the
    // seq. The first record names no thread though later ones do, and the order 2, then 1, is no
    // error.
    ExpectRead({
        {"threads named from the second record on",
         Header(3) + Init2() +
             "{\"seq\": 2, \"thread\": 2, \"file\": \"a.c\", \"line\": 4, \"function\": "
             "\"worker\", \"call\": \"ShowP\", \"args\": [\"p\"], \"point\": [1, 2]}\n" +
             Line(3, R"("call": "ShowP", "args": ["q"], "point": [3, 4], "thread": 1)"),
         "seq 1 a.c:4 main ListInit args [&to] list 1 after 0/-1 []\n"
         "seq 2 thread 2 a.c:4 worker ShowP args [p] point (1,2)\n"
         "seq 3 thread 1 a.c:4 main ShowP args [q] point (3,4)\nend"},
    });
}

// Each record below follows a good ListInit of list 1, version 3's, and is
// refused with the message given, on line 3.
TEST(TraceVersions, ABadThreadIsRefusedWithWhatIsWrong)
{
    // Good as far as it goes, and ends in a comma and a space, so that the thread comes last and
    // is the only thing wrong.
    const std::string show = R"("call": "ShowP", "args": ["p"], "point": [1, 2], )";
    // 45 + 156 = 201 bytes, as the header has a version of one digit here too. With the right
    // count, the thread is the one fault of the cut record.
    const std::string cut_bytes = std::to_string(Header(3).size() + Init2().size());
    // 0 and 2147483648 lie just below and just above the range of 1 to 2147483647. A thread of 2.0
    // is refused for how it is written, though its value is whole, and a second thread is refused
    // even when it says the same as the first.
    const struct {
        const char* name;
        std::string record;
        std::string message;
    } cases[] = {
        {"thread 0", Line(2, show + R"("thread": 0)"), R"(thread "0" is outside 1 to 2147483647)"},
        {"a thread past 32 bits", Line(2, show + R"("thread": 2147483648)"),
         R"(thread "2147483648" is outside 1 to 2147483647)"},
        {"a thread as a string", Line(2, show + R"("thread": "2")"), "thread must be an integer"},
        {"a thread with a fraction", Line(2, show + R"("thread": 2.0)"),
         R"(thread "2.0" is not a decimal integer)"},
        {"a thread twice", Line(2, show + R"("thread": 2, "thread": 2)"),
         R"(field "thread" appears twice)"},
        {"a cut record with a thread",
         "{\"seq\": 2, \"thread\": 1, \"cut\": {\"calls\": 1, \"bytes\": " + cut_bytes + "}}\n",
         R"(a cut record has only "seq" and "cut", not "thread")"},
    };
    // Init2 names no thread, so nothing ahead of the record under test can cause the refusal.
    for (const auto& test : cases) {
        EXPECT_EQ(ReadAll(Header(3) + Init2() + test.record),
                  "seq 1 a.c:4 main ListInit args [&to] list 1 after 0/-1 []\nline 3: " +
                      test.message)
            << test.name;
    }
}

// Each record below follows a good ListInit of list 1, version 2's, and is
// refused with the message given, on line 3.
TEST(TraceVersions, ABadVersion2RecordIsRefusedWithWhatIsWrong)
{
    const std::string first = "seq 1 a.c:4 main ListInit args [&to] list 1 after 0/-1 []\n";
    // Used with a before and no after: the word in slot 0 is refused while before is read, so the
    // record need not be complete.
    const std::string count = R"("call": "LCount", "args": ["&to"], "list": 1, "result": 0, )";
    // The two states of a call that leaves an empty list as it was. They would not do for an
    // LInSert that appends, yet the LInSert given one argument is refused for its args, which
    // shows that the number of texts is checked before the states are compared.
    const std::string empty_states =
        std::string("\"before\": ") + kEmpty + ", \"after\": " + kEmpty;
    // 201 bytes. Cases about another fault of the cut record give this count, so that the count
    // cannot be what is refused. The case about the count itself says 10, and its message gives
    // 201 as the bytes there are.
    const std::string cut_bytes = std::to_string(Header(2).size() + Init2().size());
    // Many records stop at their bad field, as the reader does not get past it. Messages count
    // places from 0, so args[1] is SetP's second argument. An unreadable point is refused for SetP
    // and ShowP, which go through the reference themselves, while LInSert may be given one. An
    // unreadable slot matches no point that was read: LFirst cannot deliver (1,2) from it, and an
    // unreadable point that LInSert appends cannot be (1,2) after. A cut record's numbers are held
    // to the trace: calls 5 is refused after 1 call record.
    const struct {
        const char* name;
        std::string record;
        std::string message;
    } cases[] = {
        {"no args", Line(2, R"("call": "ShowP", "point": [1, 2])"), R"(ShowP: missing "args")"},
        {"too few args",
         Line(2,
              R"("call": "LInSert", "args": ["&to"], "list": 1, "point": [1, 2], )" + empty_states),
         "LInSert: args holds 1 text, but LInSert takes 2 arguments"},
        {"too many args",
         Line(2, R"("call": "SetP", "args": ["p", "1", "2", "3"], "point": [1, 2])"),
         "SetP: args holds 4 texts, but SetP takes 3 arguments"},
        {"no texts at all", Line(2, R"("call": "ShowP", "args": [], "point": [1, 2])"),
         "ShowP: args holds 0 texts, but ShowP takes 1 argument"},
        {"args a string", Line(2, R"("call": "ShowP", "args": "p", "point": [1, 2])"),
         "args must be an array of strings"},
        {"an argument a number",
         Line(2, R"("call": "SetP", "args": ["p", 1, "2"], "point": [1, 2])"),
         "args[1] must be a string"},
        {"an argument null", Line(2, R"("call": "ShowP", "args": [null], "point": [1, 2])"),
         "args[0] must be a string"},
        {"an argument an array", Line(2, R"("call": "ShowP", "args": [["p"]], "point": [1, 2])"),
         "args[0] must be a string"},
        {"an empty argument", Line(2, R"("call": "ShowP", "args": [""], "point": [1, 2])"),
         "args[0] is empty"},
        {"a NUL in an argument",
         Line(2, R"("call": "ShowP", "args": ["p\u0000"], "point": [1, 2])"),
         "args[0] holds a NUL character"},
        {"args twice", Line(2, R"("call": "ShowP", "args": ["p"], "args": ["p"], "point": [1, 2])"),
         R"(field "args" appears twice)"},
        {"SetP's point unreadable",
         Line(2, R"("call": "SetP", "args": ["p", "1", "2"], "point": "unreadable")"),
         R"(SetP: point cannot be "unreadable": SetP itself goes through it to the point)"},
        {"ShowP's point unreadable",
         Line(2, R"("call": "ShowP", "args": ["p"], "point": "unreadable")"),
         R"(ShowP: point cannot be "unreadable": ShowP itself goes through it to the point)"},
        {"PComp's first unreadable",
         Line(2, R"("call": "PComp", "args": ["p", "q"], "first": "unreadable")"),
         "first must be [x, y]"},
        {"LCount's result unreadable",
         Line(2, R"("call": "LCount", "args": ["&to"], "list": 1, "result": "unreadable", )" +
                     empty_states),
         "LCount: result must be an integer"},
        {"LRemove's result a number",
         Line(2, R"("call": "LRemove", "args": ["&to"], "list": 1, "result": 0, )" + empty_states),
         R"(LRemove: result must be [x, y], null or "unreadable")"},
        {"another word for a point", Line(2, R"("call": "ShowP", "args": ["p"], "point": "gone")"),
         R"(point must be [x, y], null or "unreadable")"},
        {"another word for a slot",
         Line(2, count + R"("before": {"count": 1, "cursor": -1, "points": ["freed"]})"),
         R"(before.points[0] must be [x, y], null or "unreadable")"},
        {"the word for a coordinate",
         Line(2, R"("call": "ShowP", "args": ["p"], "point": ["unreadable", 2])"),
         R"(point must be [x, y], null or "unreadable")"},
        {"a slot unreadable where LFirst delivers a point",
         Line(2, R"("call": "LFirst", "args": ["&to", "&p"], "list": 1, "point": [1, 2], )"
                 R"("result": 1, "before": {"count": 1, "cursor": -1, "points": ["unreadable"]}, )"
                 R"("after": {"count": 1, "cursor": 0, "points": ["unreadable"]})"),
         "LFirst: point does not follow from before"},
        {"an unreadable point appended, read after",
         Line(2, R"("call": "LInSert", "args": ["&to", "p"], "list": 1, "point": "unreadable", )"
                 R"("before": )" +
                     std::string(kEmpty) + ", \"after\": " + kOne),
         "LInSert: after does not follow from before"},
        {"a cut record with a site",
         "{\"seq\": 2, \"file\": \"a.c\", \"cut\": {\"calls\": 1, \"bytes\": " + cut_bytes + "}}\n",
         R"(a cut record has only "seq" and "cut", not "file")"},
        {"a cut record with args",
         "{\"seq\": 2, \"args\": [], \"cut\": {\"calls\": 1, \"bytes\": " + cut_bytes + "}}\n",
         R"(a cut record has only "seq" and "cut", not "args")"},
        {"a cut record without its seq",
         "{\"cut\": {\"calls\": 1, \"bytes\": " + cut_bytes + "}}\n", R"(missing "seq")"},
        {"a cut with another member",
         "{\"seq\": 2, \"cut\": {\"calls\": 1, \"records\": 1, \"bytes\": " + cut_bytes + "}}\n",
         R"(cut: unknown field "records")"},
        {"a cut without its bytes", "{\"seq\": 2, \"cut\": {\"calls\": 1}}\n",
         R"(cut: missing "bytes")"},
        {"a cut with its calls twice", "{\"seq\": 2, \"cut\": {\"calls\": 1, \"calls\": 1}}\n",
         R"(cut: field "calls" appears twice)"},
        {"a cut's calls as a string", "{\"seq\": 2, \"cut\": {\"calls\": \"1\"}}\n",
         "cut.calls must be an integer"},
        {"a cut's calls below 0", "{\"seq\": 2, \"cut\": {\"calls\": -1}}\n",
         R"(cut.calls "-1" is outside 0 to 2147483647)"},
        {"a cut's bytes with a fraction", "{\"seq\": 2, \"cut\": {\"bytes\": 1.5}}\n",
         R"(cut.bytes "1.5" is not a decimal integer)"},
        {"a cut as a number", "{\"seq\": 2, \"cut\": 1}\n", "cut must be an object"},
        {"a cut's calls not those before it",
         "{\"seq\": 2, \"cut\": {\"calls\": 5, \"bytes\": " + cut_bytes + "}}\n",
         "cut: calls 5, but 1 call record comes before it"},
        {"a cut's bytes not those before it",
         "{\"seq\": 2, \"cut\": {\"calls\": 1, \"bytes\": 10}}\n",
         "cut: bytes 10, but the trace has " + cut_bytes + " bytes before its line"},
        {"a cut's seq out of order",
         "{\"seq\": 3, \"cut\": {\"calls\": 2, \"bytes\": " + cut_bytes + "}}\n",
         "seq 3 where 2 comes next"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(ReadAll(Header(2) + Init2() + test.record), first + "line 3: " + test.message)
            << test.name;
    }
}

// The cut record ends the trace: a line after it is refused, a whole one or
// one cut short, even an empty one.
TEST(TraceVersions, NothingFollowsTheCutRecord)
{
    // One call and 201 bytes, both true of the header and Init2, so this cut record is good and
    // the fault lies in what follows it.
    const std::string cut = "{\"seq\": 2, \"cut\": {\"calls\": 1, \"bytes\": " +
                            std::to_string(Header(2).size() + Init2().size()) + "}}\n";
    // Unlike the end record, a cut record adds no sentence, so its own line is the last one before
    // the message.
    const std::string read = "seq 1 a.c:4 main ListInit args [&to] list 1 after 0/-1 []\n"
                             "seq 2 cut: calls 1, bytes " +
                             std::to_string(Header(2).size() + Init2().size()) + "\n";
    ExpectRead({
        {"a record after it",
         Header(2) + Init2() + cut + Line(3, R"("call": "ShowP", "args": ["p"], "point": [1, 2])"),
         read + "line 4: a line after the cut record, which ends the trace"},
        {"an empty line after it", Header(2) + Init2() + cut + "\n",
         read + "line 4: a line after the cut record, which ends the trace"},
        {"a line cut short after it", Header(2) + Init2() + cut + "{",
         read + "line 4: a line after the cut record, which ends the trace"},
        {"a second cut record", Header(2) + Init2() + cut + cut,
         read + "line 4: a line after the cut record, which ends the trace"},
    });
}

}  // namespace
