/*
 * Runs the demo with each of its calls replaced by a wrapper that makes the real call and reports
 * it as a step. TourDemo reports the target, sets touring and passes kTourCalls to RunDemo; the
 * wrappers take the sink and the latest line from there, as their parameters are only those of the
 * real calls. A wrapper begins its step before the real call and finishes it afterwards. touring
 * is a single global, so one tour can run at a time.
 */
#include "demo_tour.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "call_text.h"
#include "demo_run.h"
#include "demo_source.h"
#include "message.h"
#include "narrate.h"
#include "prediction.h"
#include "text.h"
#include "translation.h"

namespace {

// The demo's list and where its steps go while it runs, and the line of
// demo_run.cpp that made the latest call; the demo's calls carry no context.
struct Tour {
    List* list;
    const StepSink* sink;
    int32_t line;
};

Tour touring{};  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

constexpr std::string_view kTargetArgument = "&target";

// Must run before the wrapper's step is finished: FinishTourStep reads the line stored here.
void NoteLine(int32_t line)
{
    touring.line = line;
}

CallSite DemoSite(int32_t line)
{
    return {std::string(kDemoRunFile), line, "", std::string(DemoRunLine(line))};
}

// Hands on a step of the demo, marked with the line that made its call.
void FinishTourStep(Step* step)
{
    step->site = DemoSite(touring.line);
    FinishStep(touring.sink, touring.list, step);
}

// Records one call of the demo as a step.
void Report(std::string call, std::string sentence, Step step)
{
    step.calls = {std::move(call)};
    step.sentence = std::move(sentence);
    FinishTourStep(&step);
}

void TourSetP(P* point, int32_t x, int32_t y)
{
    const Step step = BeginStep(touring.list);
    SetP(point, x, y);
    Report(SetPCall(kPointArgument, std::to_string(x), std::to_string(y)), DescribeSetP(x, y),
           step);
}

void TourShowP(const P* point)
{
    const Step step = BeginStep(touring.list);
    ShowP(point);
    Report(ShowPCall(kPointArgument), DescribeShowP(*point), step);
}

// The second point is always named &target and the sentence calls it the target, so the demo must
// pass the target second. A result of 0 means equal, hence the element to remove.
int32_t TourPComp(const P* first, const P* second)
{
    const Step step = BeginStep(touring.list);
    const int32_t result = PComp(first, second);
    Report(PCompCall(kPointArgument, kTargetArgument, result),
           DescribePComp(*first, *second, result) + " " +
               FormatMessage(result == 0
                                 ? Tr("The target is %1$s, so this element is the one to remove.")
                                 : Tr("The target is %1$s, so this element stays."),
                             {PointText(*second)}),
           step);
    return result;
}

// The demo's list is the explorer's: the points it held are freed first.
void TourListInit(List* list)
{
    // Report would replace the step's calls, and ReleaseAndInit is given the step to write to, so
    // this wrapper finishes the step itself.
    Step step = BeginStep(list);
    step.sentence = DescribeInit(ReleaseAndInit(list, &step));
    FinishTourStep(&step);
}

void TourLInSert(List* list, P* point)
{
    Step step = BeginStep(list);
    const ListState before = CaptureState(list);
    // The text is made before LInSert runs, and a null point becomes "null" instead of being read.
    const std::string appended = point == nullptr ? "null" : PointText(*point);
    NoteAskedCall(&step, AskedCall::LInSert, before, appended);
    LInSert(list, point);
    const ListState after = CaptureState(list);
    MarkAppended(&step, before.count, after.count);
    Report(InsertCall(kListArgument, kPointArgument), DescribeInsert(before, after, appended),
           step);
}

int32_t TourLCount(const List* list)
{
    const Step step = BeginStep(list);
    const int32_t count = LCount(list);
    Report(CountCall(kListArgument, count), DescribeCount(count), step);
    return count;
}

int32_t TourLFirst(List* list, P** point)
{
    Step step = BeginStep(list);
    NoteAskedCall(&step, AskedCall::LFirst, CaptureState(list));
    const int32_t result = LFirst(list, point);
    const ListState after = CaptureState(list);
    // The delivered point is read at the cursor, not through the receiver; when the result is 0,
    // FirstCall leaves it out.
    Report(FirstCall(kListArgument, kReceiverArgument, result, CursorPointText(after)),
           DescribeFirst(after, result), step);
    return result;
}

int32_t TourLNext(List* list, P** point)
{
    Step step = BeginStep(list);
    const ListState before = CaptureState(list);
    NoteAskedCall(&step, AskedCall::LNext, before);
    const int32_t result = LNext(list, point);
    const ListState after = CaptureState(list);
    Report(NextCall(kListArgument, kReceiverArgument, result, CursorPointText(after)),
           DescribeNext(before, after, result), step);
    return result;
}

P* TourLRemove(List* list)
{
    Step step = BeginStep(list);
    const ListState before = CaptureState(list);
    NoteAskedCall(&step, AskedCall::LRemove, before);
    P* const removed = LRemove(list);
    const ListState after = CaptureState(list);
    // Elements move only if some followed the removed one. Of 5 elements with the cursor at 1, 4
    // remain and 1 < 4, so the mark is 1. With the cursor at 4, 4 < 4 fails and the mark stays as
    // BeginStep left it.
    if (removed != nullptr && before.cursor < after.count) {
        step.marks.moved_from = before.cursor;
    }
    Report(RemoveCall(kListArgument, removed == nullptr ? "null" : PointText(*removed)),
           DescribeRemove(before, after), step);
    return removed;
}

void* TourMalloc(size_t size)
{
    const Step step = BeginStep(touring.list);
    void* const block = std::malloc(size);
    Report(MallocCall(kPointArgument),
           Tr(block != nullptr ? N_("malloc made room on the heap for a new point.")
                               : N_("malloc returned null: there is no memory for a new point.")),
           step);
    return block;
}

void TourFree(void* block)
{
    const Step step = BeginStep(touring.list);
    // The point's text is taken before free, as its memory can't be read afterwards. The block
    // must hold a P; null is not accepted.
    const std::string freed = PointText(*static_cast<P*>(block));
    std::free(block);
    Report(FreeCall(kPointArgument),
           FormatMessage(Tr("free released %1$s, the point LRemove handed back."), {freed}), step);
}

// The format as a C string literal, as the source writes it: newlines,
// quotes, backslashes and other control bytes escaped, and every byte from
// 0x80 up as it is, so that the demo's code page 949 texts stay its own bytes.
std::string Literal(const char* format)
{
    constexpr unsigned char kFirstNonAscii = 0x80;
    std::string literal = "\"";
    for (const char* next = format; *next != '\0'; next++) {
        // Compared as unsigned char: where char is signed, a byte from 0x80 up would be negative
        // and be taken for a control byte.
        const auto byte = static_cast<unsigned char>(*next);
        if (byte == '\n') {
            literal += "\\n";
        } else if (byte == '"' || byte == '\\') {
            literal += std::string("\\") + *next;
        } else if (byte < kFirstNonAscii && !IsPrintableAscii(byte)) {
            literal += "\\x" + HexDigits(byte);
        } else {
            literal += *next;
        }
    }
    return literal + "\"";
}

// The demo's texts take only %d arguments.
std::string PrintfCall(const char* format, va_list args)
{
    std::string call = "printf(" + Literal(format);
    // Each %d takes the next int: "(%d,%d)" with 3 and 4 gives printf("(%d,%d)", 3, 4). Another
    // kind of conversion in the format would put the values out of step. at + 2 skips the %d just
    // found.
    for (const char* at = std::strstr(format, "%d"); at != nullptr;
         at = std::strstr(at + 2, "%d")) {
        call += ", " + std::to_string(va_arg(args, int));
    }
    return call + ")";
}

// It stands in for printf, so it is variadic as printf is.
int TourPrintf(const char* format, ...)  // NOLINT(cert-dcl50-cpp)
{
    const Step step = BeginStep(touring.list);
    va_list args;
    va_start(args, format);
    // vprintf uses up args, so PrintfCall needs a copy taken before it.
    va_list for_call;
    va_copy(for_call, args);
    const int written = std::vprintf(format, args);
    const std::string call = PrintfCall(format, for_call);
    va_end(for_call);
    va_end(args);
    int lines = 0;
    // Counting in the format is enough, since %d arguments print no newlines.
    for (const char* next = format; *next != '\0'; next++) {
        lines += *next == '\n' ? 1 : 0;
    }
    Report(call,
           FormatMessage(lines == 1 ? Tr("printf wrote %1$s line of the report.")
                                    : Tr("printf wrote %1$s lines of the report."),
                         {std::to_string(lines)}),
           step);
    return written;
}

// The table is filled by position, so the order here must follow DemoCalls' members. Each wrapper
// is paired with NoteLine, which is how its step learns its line.
const DemoCalls kTourCalls = {
    {TourSetP, NoteLine},     {TourShowP, NoteLine},   {TourPComp, NoteLine},
    {TourListInit, NoteLine}, {TourLInSert, NoteLine}, {TourLCount, NoteLine},
    {TourLFirst, NoteLine},   {TourLNext, NoteLine},   {TourLRemove, NoteLine},
    {TourMalloc, NoteLine},   {TourFree, NoteLine},    {TourPrintf, NoteLine}};

// The target's step is marked on the line of DrawTarget that sets it, or
// that seeds the generator for a drawn one.
P ChooseTarget(List* list, const StepSink* sink, const Command& command)
{
    Step step = BeginStep(list);
    P target{};
    if (command.arg_count == 2) {
        SetP(&target, command.args[0], command.args[1]);
        step.calls = {
            SetPCall(kTargetArgument, std::to_string(target.x), std::to_string(target.y))};
        step.sentence = FormatMessage(Tr("The target point is %1$s, as given; the run removes the "
                                         "element equal to it, if any."),
                                      {PointText(target)});
        // The line is found by its content, so it need not be updated when lines shift. If none
        // matches, the number is 0 and DemoSite gets an empty line text.
        step.site = DemoSite(DemoRunLineHolding("void DrawTarget(", "SetP("));
    } else {
        DrawTarget(&target);
        // rand() % 7 is 0 to 6, so adding 1 gives 1 to 7, the range the parser accepts for a given
        // target.
        constexpr std::string_view kDrawn = "rand() % 7 + 1";
        step.calls = {CallText("srand", {CallText("time", {kNullArgument})}),
                      CallText("SetP", {kTargetArgument, kDrawn, kDrawn}, PointText(target))};
        step.sentence = FormatMessage(
            Tr("The target point %1$s was drawn as the demo draws it, from the current second."),
            {PointText(target)});
        step.site = DemoSite(DemoRunLineHolding("void DrawTarget(", "srand("));
    }
    FinishStep(sink, list, &step);
    return target;
}

}  // namespace

bool TourDemo(List* list, const StepSink* sink, const Command& command)
{
    // This step goes out before touring is set, so ChooseTarget uses the list and sink it is
    // passed. The target must live until RunDemo has returned.
    const P target = ChooseTarget(list, sink, command);
    touring = {list, sink, 0};
    const bool ran = RunDemo(&kTourCalls, list, &target) != 0;
    // Drops the pointers to the caller's list and sink, which need not outlive this call.
    touring = {};
    return ran;
}
