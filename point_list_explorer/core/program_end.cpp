#include "program_end.h"

#include <algorithm>
#include <iterator>

namespace {

// A signal as a sentence names it: the five that a fault or abort raises
// with what raises them, another by its name, or by its number.
Phrase SignalWords(const std::string& name, int32_t number)
{
    struct Known {
        const char* name;
        const char* words;
    };
    static const Known kKnown[] = {
        // TRANSLATORS: a signal that ended a program, with what raises it.
        {"SIGSEGV", N_("SIGSEGV (a read or write of memory that the program may not touch)")},
        {"SIGABRT", N_("SIGABRT (abort, as a failed assert calls it)")},
        {"SIGFPE", N_("SIGFPE (an arithmetic error, such as a division by zero)")},
        {"SIGBUS", N_("SIGBUS (a read or write of memory that cannot be reached)")},
        {"SIGILL", N_("SIGILL (an instruction that the processor cannot run)")},
        {"SIGINT", N_("SIGINT (an interrupt, as Ctrl-C sends it)")},
        {"SIGTERM", N_("SIGTERM (a request to end, as kill sends it)")},
        {"SIGKILL", N_("SIGKILL (a kill that cannot be caught, as a time limit sends it)")},
    };
    const Known* const known = std::find_if(std::begin(kKnown), std::end(kKnown),
                                            [&](const Known& each) { return name == each.name; });
    if (known != std::end(kKnown)) {
        return Words(known->words);
    }
    return name.empty() ? Words(N_("signal %1$s"), {Number(number)}) : AsIs(name);
}

Phrase KilledBy(const Phrase& signal, const LastCall& last)
{
    if (last.cut) {
        return Words(N_("the program went on past the trace's limit, untraced, and was then killed "
                        "by %1$s"),
                     {signal});
    }
    if (last.seq == 0) {
        return Words(N_("the program was killed by %1$s before it made a call of the list library"),
                     {signal});
    }
    return Words(N_("the program was killed by %1$s after its last call, step %2$s: %3$s at %4$s"),
                 {signal, Number(last.seq), AsIs(last.call),
                  AsIs(last.file + ":" + std::to_string(last.line))});
}

}  // namespace

Phrase DescribeProgramEnd(const ProgramEnd& program, const RecordedEnd& recorded,
                          const LastCall& last)
{
    if (program.known && program.signalled) {
        return KilledBy(SignalWords(program.signal, program.status), last);
    }
    // The signal that the trace says was about to end the program, which
    // then, on Windows, exits with the status its C library gives it.
    if (recorded.recorded && recorded.how != TRACE_END_EXIT) {
        return KilledBy(SignalWords(TraceFormatEndName(recorded.how), 0), last);
    }
    if (program.known) {
        return last.cut
                   ? Words(N_("the program went on past the trace's limit, untraced, and "
                              "ended with exit status %1$s"),
                           {Number(program.status)})
                   : Words(N_("the program ended with exit status %1$s"), {Number(program.status)});
    }
    if (!recorded.recorded) {
        return Words(N_("the trace ends here, with no record of how the program ended"));
    }
    return Words(N_("the program ended here: it returned from main or called exit"));
}
