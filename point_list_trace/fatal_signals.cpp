// The handler writes the end record if the trace is open and no record of
// the same thread is being written (the signal came from inside the
// tracer), and then lets the signal end the program as its default action
// would: it is set to be reset to the default as the handler starts. A
// fault that the kernel raised as an instruction ran comes again when the
// handler returns, and ends the program there, where a debugger or a core
// dump shows it; one that was sent, by abort, raise or kill, is sent again.
// Windows's C library resets the handler itself, and gives a fault to it
// from an exception, which comes again as the handler returns; abort
// raises SIGABRT, which is raised again to end the program as it would.
#include "fatal_signals.h"

#include <cerrno>
#include <csignal>

#include "format/trace_format.h"
#include "record_writer.h"
#include "trace_file.h"
#include "trace_threads.h"

namespace {

struct FatalSignal {
    int number;
    TraceFormatEnd end;
};

constexpr FatalSignal kFatalSignals[] = {
    {SIGSEGV, TRACE_END_SIGSEGV}, {SIGABRT, TRACE_END_SIGABRT}, {SIGFPE, TRACE_END_SIGFPE},
#ifdef SIGBUS
    {SIGBUS, TRACE_END_SIGBUS},
#endif
    {SIGILL, TRACE_END_SIGILL},
};

void WriteEndAt(int number)
{
    const int saved = errno;
    for (const FatalSignal& fatal : kFatalSignals) {
        if (fatal.number == number && LockTrace()) {
            if (TraceIsOpen()) {
                WriteEndRecord(fatal.end);
            }
            UnlockTrace();
        }
    }
    errno = saved;
}

#if defined(_WIN32)

void OnFatalSignal(int number)
{
    WriteEndAt(number);
    if (number == SIGABRT) {
        std::raise(number);
    }
}

#else

void OnFatalSignal(int number, siginfo_t* info, void* /*context*/)
{
    WriteEndAt(number);
    if (info == nullptr || info->si_code <= 0) {
        std::raise(number);
    }
}

#endif

}  // namespace

void CatchFatalSignals()
{
    for (const FatalSignal& fatal : kFatalSignals) {
#if defined(_WIN32)
        // NOLINTNEXTLINE(cert-err33-c): a signal that cannot be caught stays as it was
        void (*const kept)(int) = std::signal(fatal.number, OnFatalSignal);
        if (kept != SIG_DFL && kept != SIG_ERR) {
            std::signal(fatal.number, kept);
        }
#else
        struct sigaction kept {};
        if (sigaction(fatal.number, nullptr, &kept) != 0 || (kept.sa_flags & SA_SIGINFO) != 0 ||
            kept.sa_handler != SIG_DFL) {
            continue;
        }
        struct sigaction caught {};
        caught.sa_sigaction = OnFatalSignal;
        // SA_RESETHAND is the sign bit, where the field is an int.
        caught.sa_flags = static_cast<int>(SA_SIGINFO | SA_RESETHAND | SA_NODEFER);
        sigemptyset(&caught.sa_mask);
        sigaction(fatal.number, &caught, nullptr);
#endif
    }
}
