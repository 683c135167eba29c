#include "demo_tour.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "call_step.h"
#include "call_text.h"
#include "demo_run.h"
#include "demo_source.h"
#include "narrate.h"
#include "observe.h"
#include "text.h"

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

// Records one call of the demo that is not the library's as a step.
void Report(std::string call, Phrase sentence, Step step)
{
    step.calls = {std::move(call)};
    step.sentence = std::move(sentence);
    FinishTourStep(&step);
}

// Records one observed call of the demo as a step.
void ReportCall(const ObservedCall& call, Step step)
{
    AddCallToStep(call, &step);
    FinishTourStep(&step);
}

void TourSetP(P* point, int32_t x, int32_t y)
{
    const Step step = BeginStep(touring.list);
    ObservedCall call;
    ObserveSetP(point, x, y, &call);
    ReportCall(call, step);
}

void TourShowP(const P* point)
{
    const Step step = BeginStep(touring.list);
    ObservedCall call;
    ObserveShowP(point, &call);
    ReportCall(call, step);
}

int32_t TourPComp(const P* first, const P* second)
{
    Step step = BeginStep(touring.list);
    ObservedCall call;
    const int32_t result = ObservePComp(first, second, &call);
    call.args[1] = kTargetArgument;
    AddCallToStep(call, &step);
    step.sentence = Sentences(
        {step.sentence,
         Words(result == 0 ? N_("The target is %1$s, so this element is the one to remove.")
                           : N_("The target is %1$s, so this element stays."),
               {AsIs(PointText(*second))})});
    FinishTourStep(&step);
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
    const Step step = BeginStep(list);
    ObservedCall call;
    ObserveLInSert(list, point, &call);
    ReportCall(call, step);
}

int32_t TourLCount(const List* list)
{
    const Step step = BeginStep(list);
    ObservedCall call;
    const int32_t count = ObserveLCount(list, &call);
    ReportCall(call, step);
    return count;
}

int32_t TourLFirst(List* list, P** point)
{
    const Step step = BeginStep(list);
    ObservedCall call;
    const int32_t result = ObserveLFirst(list, point, &call);
    ReportCall(call, step);
    return result;
}

int32_t TourLNext(List* list, P** point)
{
    const Step step = BeginStep(list);
    ObservedCall call;
    const int32_t result = ObserveLNext(list, point, &call);
    ReportCall(call, step);
    return result;
}

P* TourLRemove(List* list)
{
    const Step step = BeginStep(list);
    ObservedCall call;
    P* const removed = ObserveLRemove(list, &call);
    ReportCall(call, step);
    return removed;
}

void* TourMalloc(size_t size)
{
    const Step step = BeginStep(touring.list);
    void* const block = std::malloc(size);
    Report(MallocCall(kPointArgument),
           Words(block != nullptr
                     ? N_("malloc made room on the heap for a new point.")
                     : N_("malloc returned null: there is no memory for a new point.")),
           step);
    return block;
}

void TourFree(void* block)
{
    const Step step = BeginStep(touring.list);
    Phrase freed = AsIs(PointText(*static_cast<P*>(block)));
    std::free(block);
    Report(FreeCall(kPointArgument),
           Words(N_("free released %1$s, the point LRemove handed back."), {std::move(freed)}),
           step);
}

// The format as a C string literal, as the source writes it: newlines,
// quotes, backslashes and other control bytes escaped, and the demo's code
// page 949 texts, every byte from 0x80 up, read as UTF-8 by the port, or
// escaped when it cannot.
std::string Literal(const char* format, const LibraryPort& port)
{
    constexpr unsigned char kFirstNonAscii = 0x80;
    std::string literal = "\"";
    std::string korean;  // the latest run of bytes from 0x80 up
    const auto put_korean = [&]() {
        if (korean.empty()) {
            return;
        }
        if (port.cp949_to_utf8 != nullptr) {
            literal += port.cp949_to_utf8(port.context, korean);
        } else {
            for (const char byte : korean) {
                literal += "\\x" + HexDigits(static_cast<unsigned char>(byte));
            }
        }
        korean.clear();
    };
    for (const char* next = format; *next != '\0'; next++) {
        const auto byte = static_cast<unsigned char>(*next);
        if (byte >= kFirstNonAscii) {
            korean += *next;
            continue;
        }
        put_korean();
        if (byte == '\n') {
            literal += "\\n";
        } else if (byte == '"' || byte == '\\') {
            literal += std::string("\\") + *next;
        } else if (!IsPrintableAscii(byte)) {
            literal += "\\x" + HexDigits(byte);
        } else {
            literal += *next;
        }
    }
    put_korean();
    return literal + "\"";
}

// The demo's texts take only %d arguments.
std::string PrintfCall(const char* format, va_list args)
{
    std::string call = "printf(" + Literal(format, touring.sink->port);
    for (const char* at = std::strstr(format, "%d"); at != nullptr;
         at = std::strstr(at + 2, "%d")) {
        call += ", " + std::to_string(va_arg(args, int));
    }
    return call + ")";
}

// The text that printf writes of the format and its arguments.
std::string Printed(const char* format, va_list args)
{
    va_list measuring;
    va_copy(measuring, args);
    const int size = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (size <= 0) {
        return "";
    }
    std::string text(static_cast<size_t>(size) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.pop_back();
    return text;
}

// It stands in for printf, so it is variadic as printf is. What printf would
// write is the step's output, which the front end writes.
int TourPrintf(const char* format, ...)  // NOLINT(cert-dcl50-cpp)
{
    Step step = BeginStep(touring.list);
    va_list args;
    va_start(args, format);
    va_list for_call;
    va_copy(for_call, args);
    const std::string printed = Printed(format, args);
    step.output = TakeLibraryOutput(touring.sink->port) + printed;
    const std::string call = PrintfCall(format, for_call);
    va_end(for_call);
    va_end(args);
    int lines = 0;
    for (const char* next = format; *next != '\0'; next++) {
        lines += *next == '\n' ? 1 : 0;
    }
    const auto written = static_cast<int>(printed.size());
    Report(call,
           Words(lines == 1 ? N_("printf wrote %1$s line of the report.")
                            : N_("printf wrote %1$s lines of the report."),
                 {Number(lines)}),
           std::move(step));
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
        step.sentence = Words(N_("The target point is %1$s, as given; the run removes the "
                                 "element equal to it, if any."),
                              {AsIs(PointText(target))});
        step.site = DemoSite(DemoRunLineHolding("void DrawTarget(", "SetP("));
    } else {
        DrawTarget(&target);
        constexpr std::string_view kDrawn = "rand() % 7 + 1";
        step.calls = {CallText("srand", {CallText("time", {kNullArgument})}),
                      CallText("SetP", {kTargetArgument, kDrawn, kDrawn}, PointText(target))};
        step.sentence = Words(
            N_("The target point %1$s was drawn as the demo draws it, from the current second."),
            {AsIs(PointText(target))});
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
