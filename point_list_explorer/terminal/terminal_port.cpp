#include "terminal_port.h"

#include "terminal.h"

namespace {

std::string TakeOutput(void* context)
{
    return TakeCaughtStdout(&static_cast<TerminalPort*>(context)->caught);
}

std::string ReadAsUtf8(void* context, const std::string& text)
{
    return ConvertCp949(&static_cast<TerminalPort*>(context)->to_utf8, text);
}

// Whether the demo's texts stay in code page 949 in the calls: on Windows,
// a file or a pipe takes the library's code page 949 as it is written, and
// the calls' Korean with it, where a console takes UTF-16 of UTF-8.
bool KeepingCp949(const TerminalPort& port)
{
#ifdef _WIN32
    return !IsTerminal(port.caught.real);
#else
    static_cast<void>(port);
    return false;
#endif
}

std::string KeptAsItIs(void* /*context*/, const std::string& text)
{
    return text;
}

}  // namespace

void OpenTerminalPort(TerminalPort* port, bool catch_stdout)
{
    if (catch_stdout) {
        CatchStdout(&port->caught);
    }
    port->reading = OpenCp949Converter(&port->to_utf8, "UTF-8");
}

LibraryPort PortOf(TerminalPort* port)
{
    const auto take = port->caught.catching ? TakeOutput : nullptr;
    if (KeepingCp949(*port)) {
        return {take, KeptAsItIs, port};
    }
    return {take, port->reading ? ReadAsUtf8 : nullptr, port};
}

FILE* RealOutput(const TerminalPort& port)
{
    return port.caught.real;
}

bool CloseTerminalPort(TerminalPort* port)
{
    if (port->reading) {
        CloseCp949Converter(&port->to_utf8);
        port->reading = false;
    }
    return ReleaseStdout(&port->caught) && std::ferror(stdout) == 0;
}
