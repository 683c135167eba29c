// Standard output's place is its stream's, ftell's, which counts what its
// buffer holds: no byte of the program's is written earlier than it would
// be. A file, as a front end gives it, is fully buffered, where a terminal
// is line-buffered: so that a program that crashes leaves in the file what
// a terminal would have shown, the stream is made line-buffered before
// main starts, before anything is written to it. That takes a compiler
// that runs code before main, GCC or clang; by another, nothing is done.
// Windows's C library buffers a "line-buffered" stream fully, and writes a
// console's output at once: there the stream gets no buffer.
#include "program_output.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

// Set before main, read only after: no lock is needed.
bool recording = false;  // NOLINT(*-non-const-global-variables)

#if defined(__GNUC__)
__attribute__((constructor(101))) void SetUpProgramOutput()
{
    const char* const asked = std::getenv("POINT_LIST_TRACE_STDOUT");
    recording = asked != nullptr && *asked != '\0';
    if (recording) {
#if defined(_WIN32)
        std::setvbuf(stdout, nullptr, _IONBF, 0);
#else
        std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
#endif
    }
}
#endif

}  // namespace

int64_t StdoutPlace()
{
    if (!recording) {
        return -1;
    }
    const int saved = errno;
#if defined(_WIN32)
    const int64_t place = _ftelli64(stdout);
#else
    const int64_t place = ftello(stdout);
#endif
    errno = saved;
    return place < 0 ? -1 : place;
}
