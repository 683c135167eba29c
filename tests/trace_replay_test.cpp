// The core's replay of a trace, fed in pieces as a front end feeds it: the
// place it keeps of each record, each step made again from the lines read
// back from those places, and the first thing wrong ending the replay.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "trace_replay.h"

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

std::string Fixture(const char* name)
{
    return ReadFile(std::string(REPLAY_FIXTURES) + "/" + name + ".trace");
}

// Everything a step holds, one field a line, so that two steps compare in
// full and a difference shows where it is.
std::string Described(const Step& step)
{
    std::string text = "calls:";
    for (const std::string& call : step.calls) {
        text += " [" + call + "]";
    }
    text += "\nsentence: " + Say(step.sentence, kEnglish) + "\nresult: " + step.result +
            "\nlist: count " + std::to_string(step.after.count) + ", cursor " +
            std::to_string(step.after.cursor) + (step.after.invalid ? ", not valid" : "") +
            "\npoints:";
    for (int32_t slot = 0; !step.after.invalid && slot < step.after.count; slot++) {
        text += step.after.unreadable_at[slot] ? " unreadable"
                : step.after.null_at[slot]     ? " null"
                                               : " " + PointText(step.after.points[slot]);
    }
    text += "\nmarks: " + std::to_string(step.marks.appended_from) + " " +
            std::to_string(step.marks.moved_from) + " " + std::to_string(step.marks.cursor_before);
    text += "\nsite: " + step.site.file + ":" + std::to_string(step.site.line) + " " +
            step.site.function + " [" + step.site.text + "]";
    text += "\nnumber " + std::to_string(step.number) + ", list " + std::to_string(step.list) +
            " [" + step.list_name + "]\npoint operation: " + step.points + "\nnotes:";
    for (const Phrase& note : step.notes) {
        text += " [" + Say(note, kEnglish) + "]";
    }
    return text + "\n";
}

// A step as first made, and what the library wrote while it was made.
struct Made {
    std::string step;
    std::string output;
};

// Replays the trace, fed in pieces of piece bytes; returns the steps made
// until the replay stopped, and its last outcome.
std::vector<Made> ReplayInPieces(TraceReplay* replay, const std::string& trace, size_t piece,
                                 TraceOutcome* last)
{
    std::vector<Made> made;
    size_t fed = 0;
    for (;;) {
        Step step;
        testing::internal::CaptureStdout();
        *last = TraceReplayNext(replay, true, &step);
        const std::string output = testing::internal::GetCapturedStdout();
        if (*last == TraceOutcome::Record) {
            made.push_back({Described(step), output});
        } else if (*last == TraceOutcome::NeedMore && fed < trace.size()) {
            TraceReplayFeed(replay, std::string_view(trace).substr(fed, piece));
            fed += piece;
        } else if (*last == TraceOutcome::NeedMore) {
            TraceReplayEndInput(replay);
        } else {
            return made;
        }
    }
}

// Reads back from a trace kept whole, as the page keeps one, each place
// moved by the given number of bytes, or its size changed, as a trace that
// changed under the replay, or a place kept wrong, would read.
struct KeptTrace {
    const std::string* bytes = nullptr;
    int64_t moved = 0;
    int32_t longer = 0;
};

bool ReadKept(void* context, int64_t offset, int32_t size, std::string* bytes)
{
    const auto* kept = static_cast<const KeptTrace*>(context);
    const int64_t from = offset + kept->moved;
    const int64_t length = size + kept->longer;
    if (from < 0 || length < 0 || static_cast<size_t>(from + length) > kept->bytes->size()) {
        return false;
    }
    *bytes = kept->bytes->substr(static_cast<size_t>(from), static_cast<size_t>(length));
    return true;
}

// Line number `line` of the text, 1 for the first, with its newline.
std::string LineOf(const std::string& text, int32_t line)
{
    size_t start = 0;
    for (int32_t at = 1; at < line; at++) {
        start = text.find('\n', start) + 1;
    }
    return text.substr(start, text.find('\n', start) + 1 - start);
}

// Two lists, set up one after the other, and two point operations between:
// the lists used before each record, and the record before it on its list.
TEST(TraceReplay, KeepsEachRecordsLineAndTheRecordBeforeItOnItsList)
{
    const std::string trace = Fixture("two_lists");
    struct Expected {
        int32_t lists_before;
        int32_t previous_on_list;
    };
    const std::vector<Expected> expected = {
        {0, 0},  // 1 ListInit list 1
        {1, 0},  // 2 ListInit list 2
        {2, 0},  // 3 SetP
        {2, 0},  // 4 SetP
        {2, 1},  // 5 LInSert list 1
        {2, 2},  // 6 LInSert list 2
        {2, 6},  // 7 LInSert list 2
        {2, 5},  // 8 LFirst list 1
        {2, 8},  // 9 LRemove list 1
        {2, 9},  // 10 LCount list 1
        {2, 7},  // 11 LCount list 2
    };
    TraceReplay replay;
    TraceReplayInit(&replay, true, {});
    TraceOutcome last = TraceOutcome::Record;
    ASSERT_EQ(ReplayInPieces(&replay, trace, 5, &last).size(), expected.size());
    EXPECT_EQ(last, TraceOutcome::End);
    ASSERT_EQ(replay.places.size(), expected.size());
    for (size_t index = 0; index < expected.size(); index++) {
        const RecordPlace& place = replay.places[index];
        const std::string line = LineOf(trace, static_cast<int32_t>(index) + 2);
        EXPECT_EQ(trace.substr(static_cast<size_t>(place.offset), static_cast<size_t>(place.size)),
                  line)
            << "record " << index + 1;
        EXPECT_EQ(place.lists_before, expected[index].lists_before) << "record " << index + 1;
        EXPECT_EQ(place.list.latest_seq, expected[index].previous_on_list)
            << "record " << index + 1;
    }
}

// Every step of every fixture, in pieces of one byte, of seven and of the
// whole trace, made again from the trace kept whole: the same step, the same
// output of the library, in any order.
TEST(TraceReplay, AStepMadeAgainIsTheStepFirstMadeWithTheSameOutput)
{
    for (const char* name : {"changed_between_calls", "every_call", "invalid_list",
                             "korean_comment", "null_references", "one_list", "two_lists",
                             "move_between", "before_init", "hand_raised", "endless_walk"}) {
        const std::string trace = Fixture(name);
        for (const size_t piece : {size_t{1}, size_t{7}, trace.size()}) {
            TraceReplay replay;
            TraceReplayInit(&replay, true, {});
            TraceOutcome last = TraceOutcome::Record;
            const std::vector<Made> made = ReplayInPieces(&replay, trace, piece, &last);
            ASSERT_EQ(last, TraceOutcome::End) << name << ": " << Say(replay.error, kEnglish);
            KeptTrace kept{&trace};
            const TraceBytes bytes{ReadKept, &kept};
            for (size_t seq = made.size(); seq >= 1; seq--) {
                Step again;
                testing::internal::CaptureStdout();
                const bool remade =
                    TraceReplayStepAgain(&replay, static_cast<int32_t>(seq), &bytes, &again);
                const std::string output = testing::internal::GetCapturedStdout();
                ASSERT_TRUE(remade) << name << " step " << seq;
                EXPECT_EQ(Described(again), made[seq - 1].step) << name << " step " << seq;
                EXPECT_EQ(output, made[seq - 1].output) << name << " step " << seq;
            }
        }
    }
}

// Step 7, an LInSert on list 2, is made from its line and that of step 6.
// Each line read back one byte off, or one byte short or long, or a step
// whose place was not kept, is refused.
TEST(TraceReplay, AStepIsNotMadeAgainFromLinesThatAreNotItsRecordsNorFromNoPlace)
{
    const std::string trace = Fixture("two_lists");
    TraceReplay replay;
    TraceReplayInit(&replay, true, {});
    TraceOutcome last = TraceOutcome::Record;
    ASSERT_EQ(ReplayInPieces(&replay, trace, trace.size(), &last).size(), 11U);
    struct Misread {
        int64_t moved;
        int32_t longer;
    };
    for (const Misread misread : {Misread{-1, 0}, Misread{1, 0}, Misread{0, -1}, Misread{0, 1}}) {
        KeptTrace kept{&trace, misread.moved, misread.longer};
        const TraceBytes bytes{ReadKept, &kept};
        Step again;
        EXPECT_FALSE(TraceReplayStepAgain(&replay, 7, &bytes, &again))
            << "moved " << misread.moved << ", longer by " << misread.longer;
    }
    KeptTrace kept{&trace};
    const TraceBytes bytes{ReadKept, &kept};
    Step again;
    EXPECT_TRUE(TraceReplayStepAgain(&replay, 7, &bytes, &again));
    EXPECT_FALSE(TraceReplayStepAgain(&replay, 0, &bytes, &again));
    EXPECT_FALSE(TraceReplayStepAgain(&replay, 12, &bytes, &again));

    TraceReplay unkept;
    TraceReplayInit(&unkept, false, {});
    ASSERT_EQ(ReplayInPieces(&unkept, trace, trace.size(), &last).size(), 11U);
    EXPECT_TRUE(unkept.places.empty());
    EXPECT_FALSE(TraceReplayStepAgain(&unkept, 7, &bytes, &again));
}

// Reads back from a trace kept whole, as ReadKept does, and notes each place
// read, as "offset+size".
struct NotedTrace {
    const std::string* bytes = nullptr;
    std::vector<std::string> read;
};

bool ReadNoted(void* context, int64_t offset, int32_t size, std::string* bytes)
{
    auto* noted = static_cast<NotedTrace*>(context);
    noted->read.push_back(std::to_string(offset) + "+" + std::to_string(size));
    KeptTrace kept{noted->bytes};
    return ReadKept(&kept, offset, size, bytes);
}

// The records a step is made again from, which a front end reads back first:
// in two_lists, step 7 (LInSert on list 2) from its line and step 6's, step 3
// (SetP, on no list) and step 2 (the first on list 2) from their own alone;
// no record for a step whose place is not kept. In every fixture, a step
// made again reads exactly those records' lines, in that order.
TEST(TraceReplay, AStepIsMadeAgainFromTheLinesOfTheRecordsItNames)
{
    const std::string two_lists = Fixture("two_lists");
    TraceReplay replay;
    TraceReplayInit(&replay, true, {});
    TraceOutcome last = TraceOutcome::Record;
    ASSERT_EQ(ReplayInPieces(&replay, two_lists, two_lists.size(), &last).size(), 11U);
    struct Case {
        int32_t seq;
        std::vector<int32_t> records;
    };
    for (const Case& step : {Case{7, {7, 6}}, Case{3, {3}}, Case{2, {2}}, Case{11, {11, 7}},
                             Case{0, {}}, Case{12, {}}}) {
        int32_t records[2] = {-1, -1};
        const int32_t count = TraceReplayStepRecords(&replay, step.seq, records);
        EXPECT_EQ(std::vector<int32_t>(records, records + count), step.records)
            << "step " << step.seq;
    }

    for (const char* name : {"every_call", "korean_comment", "null_references", "two_lists",
                             "move_between", "before_init", "endless_walk"}) {
        const std::string trace = Fixture(name);
        TraceReplay kept;
        TraceReplayInit(&kept, true, {});
        const size_t steps = ReplayInPieces(&kept, trace, trace.size(), &last).size();
        ASSERT_EQ(last, TraceOutcome::End) << name;
        for (int32_t seq = 1; static_cast<size_t>(seq) <= steps; seq++) {
            int32_t records[2] = {0, 0};
            const int32_t count = TraceReplayStepRecords(&kept, seq, records);
            std::vector<std::string> places;
            for (int32_t at = 0; at < count; at++) {
                const RecordPlace& place = kept.places[static_cast<size_t>(records[at]) - 1];
                places.push_back(std::to_string(place.offset) + "+" + std::to_string(place.size));
            }
            NotedTrace noted{&trace, {}};
            const TraceBytes bytes{ReadNoted, &noted};
            Step again;
            testing::internal::CaptureStdout();
            EXPECT_TRUE(TraceReplayStepAgain(&kept, seq, &bytes, &again)) << name << " " << seq;
            testing::internal::GetCapturedStdout();
            EXPECT_EQ(noted.read, places) << name << " step " << seq;
        }
    }

    TraceReplay unkept;
    TraceReplayInit(&unkept, false, {});
    ASSERT_EQ(ReplayInPieces(&unkept, two_lists, two_lists.size(), &last).size(), 11U);
    int32_t records[2] = {0, 0};
    EXPECT_EQ(TraceReplayStepRecords(&unkept, 7, records), 0);
}

// The first thing wrong ends the replay after the steps before it, with its
// line's number, and the replay stays stopped: the same failure again, and
// bytes fed after it are not taken.
TEST(TraceReplay, TheFirstThingWrongEndsTheReplayAfterTheStepsBeforeIt)
{
    const std::string trace = Fixture("two_lists");
    const std::string count_line = LineOf(trace, 11);  // seq 10: LCount on list 1 -> 0
    std::string contradicted = trace;
    contradicted.replace(trace.find(count_line) + count_line.find("\"result\": 0"), 11,
                         "\"result\": 1");
    struct Case {
        std::string trace;
        size_t steps;
        TraceOutcome failure;
        const char* error;
    };
    const std::vector<Case> cases = {
        {contradicted, 9, TraceOutcome::BadRecord,
         "line 11: LCount: result does not follow from before"},
        {trace.substr(0, trace.size() - 1), 10, TraceOutcome::BadRecord,
         "line 12: cut short: the trace ends inside it, with no newline"},
        {"", 0, TraceOutcome::NotATrace, "line 1: empty, not a point_list trace"},
    };
    for (const Case& bad : cases) {
        TraceReplay replay;
        TraceReplayInit(&replay, true, {});
        TraceOutcome last = TraceOutcome::Record;
        EXPECT_EQ(ReplayInPieces(&replay, bad.trace, 3, &last).size(), bad.steps) << bad.error;
        EXPECT_EQ(last, bad.failure) << bad.error;
        EXPECT_EQ(Say(replay.error, kEnglish), bad.error);
        EXPECT_EQ(replay.places.size(), bad.steps) << bad.error;
        const size_t held = replay.reader.pending.size();
        TraceReplayFeed(&replay, LineOf(trace, 2));
        EXPECT_EQ(replay.reader.pending.size(), held) << bad.error;
        Step step;
        EXPECT_EQ(TraceReplayNext(&replay, true, &step), bad.failure) << bad.error;
        EXPECT_EQ(Say(replay.error, kEnglish), bad.error);
    }
}

}  // namespace
