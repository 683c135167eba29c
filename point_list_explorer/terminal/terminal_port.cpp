#include "terminal_port.h"

namespace {

std::string TakeOutput(void* context)
{
    return TakeCaughtStdout(&static_cast<TerminalPort*>(context)->caught);
}

std::string ReadAsUtf8(void* context, const std::string& text)
{
    return ConvertCp949(&static_cast<TerminalPort*>(context)->to_utf8, text);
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
    return {port->caught.catching ? TakeOutput : nullptr, port->reading ? ReadAsUtf8 : nullptr,
            port};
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
