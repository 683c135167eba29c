/*
 * Runs one command line at a time against a list of heap-allocated points and reports what
 * happened as a step. ExplorerRunLine parses the line and routes it. A list command first makes
 * the points it needs, then saves a snapshot of the list and the command's text, and then runs its
 * handler, while back rebuilds the list from the newest snapshot. Most handlers follow one
 * pattern: begin a step, call the list library, note each call's text, and finish the step to the
 * sink. ExplorerInit must come before the first line, and ExplorerRelease ends the use.
 */
#include "explorer.h"

#include <cstdlib>

#include "call_step.h"
#include "call_text.h"
#include "command.h"
#include "demo_tour.h"
#include "narrate.h"
#include "observe.h"

namespace {

LineResult Done()
{
    return {LineOutcome::Done, {}};
}

LineResult Refuse(Phrase error)
{
    return {LineOutcome::Refused, std::move(error)};
}

// Makes count new points, the i-th set to point_at(i); all or, when memory
// runs out, none of them.
template <typename PointAt> bool NewPoints(int32_t count, PointAt point_at, std::vector<P*>* points)
{
    // A count of 0 skips the loop and succeeds with no points, which commands that create none
    // rely on.
    for (int32_t i = 0; i < count; i++) {
        auto* point = static_cast<P*>(std::malloc(sizeof(P)));
        if (point == nullptr) {
            // The vector must come in empty, because this rollback frees everything in it, not
            // just what this call made.
            for (P* made : *points) {
                std::free(made);
            }
            points->clear();
            return false;
        }
        const P value = point_at(i);
        SetP(point, value.x, value.y);
        points->push_back(point);
    }
    return true;
}

// The texts of the calls that a fill, a walk or a back makes up to a hundred
// times each, on the explorer's own list and points: built once.
const std::string& MallocText()
{
    // The text names its argument by a constant, not by a point's value, so one string serves each
    // call.
    static const std::string text = MallocCall(kPointArgument);
    return text;
}

const std::string& InsertText()
{
    static const std::string text = InsertCall(kListArgument, kPointArgument);
    return text;
}

const std::string& ShowText()
{
    static const std::string text = ShowPCall(kPointArgument);
    return text;
}

// Hands the step on to the explorer's sink.
void Finish(Explorer* explorer, Step* step)
{
    FinishStep(&explorer->sink, &explorer->list, step);
}

// The call that made a point, and the one that set it.
void NoteNewPoint(const P& point, Step* step)
{
    // NewPoints made both calls before the step began; here they are only noted, so a fill's step
    // lists them point by point although all its points were made first.
    step->calls.push_back(MallocText());
    step->calls.push_back(
        SetPCall(kPointArgument, std::to_string(point.x), std::to_string(point.y)));
}

// The call texts of an LFirst and an LNext that left the list in state after,
// for the walks of a walk and a back, which make them by the hundred.
std::string FirstCallAfter(const ListState& after, int32_t result)
{
    // The state has to be captured right after the call described, because the next LFirst or
    // LNext can move the cursor that the text shows.
    return FirstCall(kListArgument, kReceiverArgument, result, CursorPointText(after));
}

std::string NextCallAfter(const ListState& after, int32_t result)
{
    return NextCall(kListArgument, kReceiverArgument, result, CursorPointText(after));
}

// Frees a point the list refused or gave back, noting the call.
void FreePoint(P* point, Step* step)
{
    // The list must no longer refer to the point, and the caller must not read it afterwards.
    std::free(point);
    step->calls.push_back(FreeCall(kPointArgument));
}

// Appends the point, or frees it when the list refuses it. Returns whether it
// was stored.
bool AppendOrFree(Explorer* explorer, P* point, Step* step)
{
    const int32_t before = LCount(&explorer->list);
    LInSert(&explorer->list, point);
    step->calls.push_back(InsertText());
    // A refusal shows only in the count: if it was 7 before LInSert and is still 7, the list did
    // not take the point, and it is still ours to free.
    if (LCount(&explorer->list) == before) {
        FreePoint(point, step);
        return false;
    }
    return true;
}

Phrase PointFreed()
{
    return Words(N_("The point was freed."));
}

void Insert(Explorer* explorer, P* point)
{
    Step step = BeginStep(&explorer->list);
    // Noted before the append, while the point is sure to exist; a refused one is freed below.
    NoteNewPoint(*point, &step);
    ObservedCall call;
    ObserveLInSert(&explorer->list, point, &call);
    AddCallToStep(call, &step);
    // The same test as in AppendOrFree, here on the counts that the observed call recorded.
    if (call.after.count == call.before.count) {
        FreePoint(point, &step);
        step.sentence = Sentences({step.sentence, PointFreed()});
    }
    Finish(explorer, &step);
}

Phrase FillSentence(int32_t asked, int32_t stored, int32_t first_slot)
{
    if (asked == 0) {
        return Words(N_("fill 0 appended nothing."));
    }
    const Phrase made = Number(asked);
    // The last point's coordinates follow from the count, as ApplyListCommand sets point i to (i +
    // 1, i + 2): fill 5 ends with (5,6). The two must change together.
    const Phrase last = AsIs(PointText({asked, asked + 1}));
    const Phrase refused = Number(asked - stored);
    // Handled apart because there is no slot range to name: with nothing stored, the last slot
    // would come out one below the first.
    if (stored == 0) {
        return Words(N_("fill made %1$s points, (1,2) to %2$s, and appended each with LInSert; "
                        "LInSert refused the last %3$s, as the list was full, wrote the "
                        "full-list line for each, and each was freed. The cursor did not move."),
                     {made, last, refused});
    }
    const Phrase went = Number(stored);
    const Phrase first = Number(first_slot);
    // Slots count from 0 and first_slot is the count before the fill, so 3 points stored from slot
    // 97 end in slot 99. Had 5 been asked for, the sentence would report the last 2 as refused.
    const Phrase last_stored = Number(first_slot + stored - 1);
    if (stored == asked) {
        return Words(N_("fill made %1$s points, (1,2) to %2$s, and appended each with LInSert; "
                        "%3$s went into slots %4$s to %5$s. The cursor did not move."),
                     {made, last, went, first, last_stored});
    }
    return Words(N_("fill made %1$s points, (1,2) to %2$s, and appended each with LInSert; %3$s "
                    "went into slots %4$s to %5$s; LInSert refused the last %6$s, as the list "
                    "was full, wrote the full-list line for each, and each was freed. The cursor "
                    "did not move."),
                 {made, last, went, first, last_stored, refused});
}

void Fill(Explorer* explorer, const std::vector<P*>& points)
{
    Step step = BeginStep(&explorer->list);
    const int32_t first_slot = LCount(&explorer->list);
    int32_t stored = 0;
    for (P* point : points) {
        // This reads the coordinates, so it must precede AppendOrFree, which may free the point.
        NoteNewPoint(*point, &step);
        stored += AppendOrFree(explorer, point, &step) ? 1 : 0;
    }
    // The counts before and after the loop bound the slots filled; they are equal when nothing was
    // stored.
    MarkAppended(&step, first_slot, LCount(&explorer->list));
    // Some pointers in points may be dangling by now, so only the vector's size is used.
    step.sentence = FillSentence(static_cast<int32_t>(points.size()), stored, first_slot);
    Finish(explorer, &step);
}

void Count(Explorer* explorer)
{
    Step step = BeginStep(&explorer->list);
    ObservedCall call;
    step.result = std::to_string(ObserveLCount(&explorer->list, &call));
    AddCallToStep(call, &step);
    Finish(explorer, &step);
}

// LFirst or LNext, its result as --quiet writes it: "0", or "1 (x,y)".
void Deliver(Explorer* explorer, int32_t (*observe)(List* list, P** point, ObservedCall* call))
{
    Step step = BeginStep(&explorer->list);
    ObservedCall call;
    P* point = nullptr;
    const int32_t result = observe(&explorer->list, &point, &call);
    AddCallToStep(call, &step);
    // The point is read only after a nonzero result; otherwise it may still be null.
    step.result = result == 0 ? "0" : "1 " + PointText(*point);
    Finish(explorer, &step);
}

void Remove(Explorer* explorer)
{
    Step step = BeginStep(&explorer->list);
    ObservedCall call;
    P* const removed = ObserveLRemove(&explorer->list, &call);
    AddCallToStep(call, &step);
    step.result = ReferenceText(call.removed);
    if (removed != nullptr) {
        // The list has given the point up, so it is freed here; a null result means there is
        // nothing to free.
        FreePoint(removed, &step);
        step.sentence = Sentences({step.sentence, PointFreed()});
    }
    Finish(explorer, &step);
}

Phrase WalkSentence(int32_t delivered, const ListState& after)
{
    if (delivered == 0) {
        return Words(N_("LFirst returned 0: the list is empty, so the walk wrote nothing."));
    }
    // Singular and plural are two whole templates, so that each can be translated as a full
    // sentence.
    return Words(delivered == 1 ? N_("The walk delivered %1$s element, LFirst and then LNext "
                                     "until it returned 0, and ShowP wrote each; the cursor "
                                     "rests on the last element, %2$s.")
                                : N_("The walk delivered %1$s elements, LFirst and then LNext "
                                     "until it returned 0, and ShowP wrote each; the cursor "
                                     "rests on the last element, %2$s."),
                 {Number(delivered), CursorPlace(after.cursor)});
}

void Walk(Explorer* explorer)
{
    Step step = BeginStep(&explorer->list);
    List* const list = &explorer->list;
    P* point = nullptr;
    int32_t delivered = 0;
    // A walk over 3 elements makes one LFirst, three ShowP and three LNext calls, the last LNext
    // returning 0. On an empty list LFirst returns 0 and the loop never starts.
    int32_t more = LFirst(list, &point);
    step.calls.push_back(FirstCallAfter(CaptureState(list), more));
    while (more != 0) {
        ShowP(point);
        step.calls.push_back(ShowText());
        delivered++;
        more = LNext(list, &point);
        step.calls.push_back(NextCallAfter(CaptureState(list), more));
    }
    step.sentence = WalkSentence(delivered, CaptureState(list));
    Finish(explorer, &step);
}

void Init(Explorer* explorer)
{
    Step step = BeginStep(&explorer->list);
    step.sentence = DescribeInit(ReleaseAndInit(&explorer->list, &step));
    Finish(explorer, &step);
}

// Rebuilds the list as it was in state, from points made for it: appends
// them to an emptied list, then walks to the cursor.
void Rebuild(List* list, const ListState& state, const std::vector<P*>& points, Step* step)
{
    // Emptying the list comes first, so points must be newly made ones, not those the list still
    // holds.
    ReleaseAndInit(list, step);
    for (P* point : points) {
        // The result is not checked for a refusal, because this list held the same number of
        // points when the state was captured.
        LInSert(list, point);
        step->calls.push_back(InsertText());
    }
    P* delivered = nullptr;
    // A negative cursor rests on no element, so the emptied list's cursor is left alone.
    if (state.cursor >= 0) {
        LFirst(list, &delivered);
        step->calls.push_back(FirstCallAfter(CaptureState(list), 1));
    }
    // Each LNext moves one element on: a saved cursor of 2 takes LFirst and then two LNext calls.
    // The loop ends only if the cursor lies within the points just appended.
    while (list->cursor < state.cursor) {
        LNext(list, &delivered);
        step->calls.push_back(NextCallAfter(CaptureState(list), 1));
    }
}

LineResult Back(Explorer* explorer)
{
    if (explorer->undo.empty()) {
        return Refuse(Words(N_("back: nothing to undo")));
    }
    const UndoEntry& entry = explorer->undo.back();
    std::vector<P*> points;
    // The copies are made before the list is touched, so running out of memory leaves both the
    // list and the history as they were.
    if (!NewPoints(
            entry.before.count, [&](int32_t index) { return entry.before.points[index]; },
            &points)) {
        return Refuse(Words(N_("back: out of memory")));
    }
    Step step = BeginStep(&explorer->list);
    Rebuild(&explorer->list, entry.before, points, &step);
    step.sentence = Words(
        entry.before.count == 1 ? N_("back undid \"%1$s\": the list holds %2$s element again, "
                                     "with the cursor at %3$s.")
                                : N_("back undid \"%1$s\": the list holds %2$s elements again, "
                                     "with the cursor at %3$s."),
        {AsIs(entry.command), Number(entry.before.count), CursorPlace(entry.before.cursor)});
    // The entry refers into the deque and must not be read after this. Back saves no snapshot of
    // its own, so it can't itself be undone, and repeated backs go further into the past.
    explorer->undo.pop_back();
    Finish(explorer, &step);
    return Done();
}

void RememberForUndo(Explorer* explorer, const Command& command)
{
    explorer->undo.push_back({CaptureState(&explorer->list), CommandText(command)});
    // The push comes first, so the 1001st entry drops the oldest.
    if (explorer->undo.size() > kUndoDepth) {
        explorer->undo.pop_front();
    }
}

// Applies a command that changes or reads the list; it can be undone.
LineResult ApplyListCommand(Explorer* explorer, const Command& command)
{
    std::vector<P*> points;  // made before anything changes
    // Insert needs one point, fill as many as its argument says, and the other commands none.
    const int32_t wanted = command.kind == CommandKind::Insert ? 1
                           : command.kind == CommandKind::Fill ? command.args[0]
                                                               : 0;
    const bool made = NewPoints(
        wanted,
        [&](int32_t index) {
            // The index starts at 0, so fill 3 makes (1,2), (2,3) and (3,4).
            return command.kind == CommandKind::Insert ? P{command.args[0], command.args[1]}
                                                       : P{index + 1, index + 2};
        },
        &points);
    if (!made) {
        return Refuse(Words(N_("%1$s: out of memory"), {AsIs(CommandText(command))}));
    }
    // This must follow the allocation, so that a refusal there leaves no history entry, and
    // precede the switch, so that the snapshot shows the list before the command. Commands that
    // only read, such as count, are remembered too.
    RememberForUndo(explorer, command);
    switch (command.kind) {
    case CommandKind::Init:
        Init(explorer);
        break;
    case CommandKind::Insert:
        // The element exists because wanted was 1. From here Insert answers for the point: it ends
        // up in the list or is freed.
        Insert(explorer, points[0]);
        break;
    case CommandKind::Count:
        Count(explorer);
        break;
    case CommandKind::First:
        Deliver(explorer, ObserveLFirst);
        break;
    case CommandKind::Next:
        Deliver(explorer, ObserveLNext);
        break;
    case CommandKind::Remove:
        Remove(explorer);
        break;
    case CommandKind::Fill:
        Fill(explorer, points);
        break;
    case CommandKind::Walk:
        Walk(explorer);
        break;
    // The tour gets the sink itself and reports its own steps, so no step is begun here.
    case CommandKind::Demo:
        return TourDemo(&explorer->list, &explorer->sink, command)
                   ? Done()
                   : Refuse(Words(N_("demo: out of memory")));
    default:  // back, help and quit are not list commands
        break;
    }
    return Done();
}

}  // namespace

void ExplorerInit(Explorer* explorer, const StepSink& sink)
{
    // Plain ListInit suits a new explorer, which has no points to free; one already in use should
    // go through ExplorerRelease first.
    ListInit(&explorer->list);
    explorer->undo.clear();
    explorer->sink = sink;
}

LineResult ExplorerRunLine(Explorer* explorer, std::string_view line)
{
    const ParsedLine parsed = ParseLine(line);
    if (parsed.kind == LineKind::Blank) {
        return {LineOutcome::Blank, {}};
    }
    if (parsed.kind == LineKind::Error) {
        return Refuse(parsed.error);
    }
    // Back, help and quit are dealt with here and so never enter the undo history.
    switch (parsed.command.kind) {
    case CommandKind::Back:
        return Back(explorer);
    case CommandKind::Help:
        return {LineOutcome::Help, {}};
    case CommandKind::Quit:
        return {LineOutcome::Quit, {}};
    default:
        return ApplyListCommand(explorer, parsed.command);
    }
}

void ExplorerRelease(Explorer* explorer)
{
    // ReleaseAndInit needs a step to note its calls in. This one is never finished, so the sink
    // hears nothing of the release.
    Step unreported = BeginStep(&explorer->list);
    ReleaseAndInit(&explorer->list, &unreported);
    explorer->undo.clear();
}
