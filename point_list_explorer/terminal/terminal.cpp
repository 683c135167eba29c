/*
 * Asks the system about a stream, on Windows through its console handle and elsewhere through its
 * descriptor. Where the system's call fails, the stream counts as no terminal, with no colour and
 * a width of 0.
 */
#include "terminal.h"

#include <cstdlib>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <sys/ioctl.h>
#include <unistd.h>
#endif

#ifdef _WIN32
namespace {

HANDLE HandleOf(FILE* stream)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
}

}  // namespace

bool IsTerminal(FILE* stream)
{
    DWORD mode = 0;
    return GetConsoleMode(HandleOf(stream), &mode) != 0;
}

bool UseColour(FILE* out)
{
    DWORD mode = 0;
    // NO_COLOR is looked at first, so when it is set the console's mode stays untouched; the
    // mode's other bits are kept.
    return std::getenv("NO_COLOR") == nullptr && GetConsoleMode(HandleOf(out), &mode) != 0 &&
           SetConsoleMode(HandleOf(out), mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

size_t TerminalColumns(FILE* stream)
{
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(HandleOf(stream), &info) == 0) {
        return 0;
    }
    // Both edges lie inside the window: 0 to 79 makes 80 columns.
    const int columns = info.srWindow.Right - info.srWindow.Left + 1;
    return columns > 0 ? static_cast<size_t>(columns) : 0;
}
#else
bool IsTerminal(FILE* stream)
{
    return isatty(fileno(stream)) != 0;
}

bool UseColour(FILE* out)
{
    return std::getenv("NO_COLOR") == nullptr && IsTerminal(out);
}

size_t TerminalColumns(FILE* stream)
{
    winsize size{};
    return ioctl(fileno(stream), TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
}
#endif
