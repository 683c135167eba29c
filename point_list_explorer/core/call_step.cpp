/*
 * Turns one observed library call into the text, sentence and marks of a step. AddCallToStep first
 * adds the call's text, then takes one of three ways. A point call gets only a sentence; a
 * ListInit, or a call on an invalid list, gets a sentence and a cursor mark; an operation on a
 * valid list also gets its slot marks and the call to ask about. No state is kept here between
 * calls.
 */
#include "call_step.h"

#include "call_text.h"
#include "narrate.h"
#include "prediction.h"

namespace {

Phrase PointCallSentence(const ObservedCall& call)
{
    const PointReference& point = call.point;
    switch (call.call) {
    case LibraryCall::SetP:
        return point.null ? DescribeNullPoint(CallName(call.call))
                          : DescribeSetP(point.value.x, point.value.y);
    case LibraryCall::ShowP:
        return point.null ? DescribeNullPoint(CallName(call.call)) : DescribeShowP(point.value);
    // PComp is what remains here only because AddCallToStep sends list calls elsewhere; a new
    // point operation needs its own case, or it would be told as a PComp.
    default:
        return DescribePComp(call.first, call.second, call.result);
    }
}

// The sentence of a list operation on a valid list.
Phrase ListCallSentence(const ObservedCall& call)
{
    const ListState& before = call.before;
    const ListState& after = call.after;
    switch (call.call) {
    case LibraryCall::ListInit:
        return DescribeInit(0);
    case LibraryCall::LInSert:
        return DescribeInsert(before, after, ReferenceWords(call.point));
    case LibraryCall::LCount:
        return DescribeCount(call.result);
    case LibraryCall::LFirst:
        return DescribeFirst(after, call.result);
    case LibraryCall::LNext:
        return DescribeNext(before, after, call.result);
    default:
        return DescribeRemove(before, after);
    }
}

// The call that a question before the step asks about, if any.
AskedCall AskedCallOf(LibraryCall call)
{
    switch (call) {
    case LibraryCall::LFirst:
        return AskedCall::LFirst;
    case LibraryCall::LNext:
        return AskedCall::LNext;
    case LibraryCall::LRemove:
        return AskedCall::LRemove;
    case LibraryCall::LInSert:
        return AskedCall::LInSert;
    default:
        return AskedCall::None;
    }
}

// The marks of a list operation on a valid list: the slots it appended, the
// slots a removal moved down one, and where the cursor stood.
void MarkListCall(const ObservedCall& call, Step* step)
{
    const ListState& before = call.before;
    const ListState& after = call.after;
    step->marks.cursor_before = before.cursor;
    MarkAppended(step, before.count, after.count);
    // Slots count from 0. Removing slot 1 of 4 leaves 3 elements, and 1 < 3, so the elements now
    // from slot 1 on have moved; removing slot 3, the last, moves none.
    if (call.call == LibraryCall::LRemove && after.count < before.count &&
        before.cursor < after.count) {
        step->marks.moved_from = before.cursor;
    }
}

}  // namespace

std::string ObservedCallText(const ObservedCall& call)
{
    const std::string_view first = call.args[0];
    const std::string_view second = call.args[1];
    switch (call.call) {
    case LibraryCall::SetP:
        return SetPCall(first, second, call.args[2]);
    case LibraryCall::ShowP:
        return ShowPCall(first);
    case LibraryCall::PComp:
        return PCompCall(first, second, call.result);
    case LibraryCall::ListInit:
        return ListInitCall(first);
    case LibraryCall::LInSert:
        return InsertCall(first, second);
    case LibraryCall::LCount:
        return CountCall(first, call.result);
    case LibraryCall::LFirst:
        return FirstCall(first, second, call.result, ReferenceText(call.point));
    case LibraryCall::LNext:
        return NextCall(first, second, call.result, ReferenceText(call.point));
    default:
        return RemoveCall(first, ReferenceText(call.removed));
    }
}

void AddCallToStep(const ObservedCall& call, Step* step)
{
    step->calls.push_back(ObservedCallText(call));
    if (!IsListCall(call.call)) {
        // Assigned, not appended: a caller with words of its own to add, as the demo has for a
        // PComp, must add them after AddCallToStep.
        step->sentence = PointCallSentence(call);
        return;
    }
    // ListInit comes here whatever the list held before, as its account needs only the state after
    // it. The return keeps MarkListCall from comparing the counts of an invalid list.
    if (call.call == LibraryCall::ListInit || call.before.invalid) {
        step->marks.cursor_before = call.after.cursor;
        step->sentence = call.call == LibraryCall::ListInit
                             ? ListCallSentence(call)
                             : DescribeInvalid(CallName(call.call), call.before, 0);
        return;
    }
    MarkListCall(call, step);
    const AskedCall asked = AskedCallOf(call.call);
    // A question is about the list as it stood before the call, so it is given that state and not
    // the result.
    NoteAskedCall(step, asked, call.before,
                  asked == AskedCall::LInSert ? ReferenceWords(call.point) : AsIs(""));
    step->sentence = ListCallSentence(call);
}
