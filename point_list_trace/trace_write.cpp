// On POSIX systems the lines go to the stream's descriptor: the stream has
// no buffer, and its fwrite would only check the stream and pass the line
// on. A write to a pipe whose reader left raises SIGPIPE in the writing
// thread, which would end the program, so for a pipe or a socket that
// signal is blocked in this thread for the write, and the one the write
// raised, if any, is taken off again before it is unblocked; one that was
// pending before is the program's, and stays. The program's own handling of
// SIGPIPE, and every other signal, is left as it was. Windows has neither
// signal nor interrupted writes: fwrite on the stream, which has no buffer,
// writes the line whole or fails.
#include "trace_write.h"

#include <cerrno>

#if !defined(_WIN32)
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#endif

#if defined(_WIN32)

TraceSink SinkOf(FILE* file)
{
    return {file, false};
}

bool WriteWhole(const TraceSink* sink, const char* line, size_t size)
{
    return std::fwrite(line, 1, size, sink->file) == size;
}

#else

namespace {

// One write, of what the descriptor takes, SIGPIPE blocked around it. A
// SIGPIPE can wait to be handled only where the program blocks it itself,
// so only then is one looked for before the write.
ssize_t WriteToPipe(int descriptor, const char* bytes, size_t size)
{
    sigset_t pipe_signal;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    sigset_t kept;
    pthread_sigmask(SIG_BLOCK, &pipe_signal, &kept);
    const bool blocked_before = sigismember(&kept, SIGPIPE) == 1;
    sigset_t pending;
    const bool was_pending =
        blocked_before && sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
    const ssize_t written = write(descriptor, bytes, size);
    const int error = errno;
    if (written < 0 && error == EPIPE && !was_pending) {
        const timespec now = {0, 0};
        while (sigtimedwait(&pipe_signal, nullptr, &now) < 0 && errno == EINTR) {
        }
    }
    if (!blocked_before) {
        pthread_sigmask(SIG_SETMASK, &kept, nullptr);
    }
    errno = error;
    return written;
}

}  // namespace

TraceSink SinkOf(FILE* file)
{
    struct stat status {};
    const bool pipe =
        fstat(fileno(file), &status) == 0 && (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode));
    return {file, pipe};
}

bool WriteWhole(const TraceSink* sink, const char* line, size_t size)
{
    const int descriptor = fileno(sink->file);
    while (size > 0) {
        const ssize_t written =
            sink->pipe ? WriteToPipe(descriptor, line, size) : write(descriptor, line, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        line += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

#endif
