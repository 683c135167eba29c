// Writes the trace's lines to its file whole, however the system cuts a
// write short, and without a signal of the tracer's making: a pipe or a
// socket whose reader went away fails the write with EPIPE, and the program
// gets no SIGPIPE for it.
#ifndef TRACE_WRITE_H
#define TRACE_WRITE_H

#include <cstddef>
#include <cstdio>

// How the lines go to a file, found once when it is opened.
struct TraceSink {
    FILE* file;  // without a buffer
    bool pipe;   // a pipe or a socket, which a reader can leave
};

// The sink of a file just opened, without a buffer. Can't fail.
TraceSink SinkOf(FILE* file);

// Writes the whole line, going on after a write cut short or interrupted
// by a signal (EINTR). Returns false, errno saying why, when a write fails.
bool WriteWhole(const TraceSink* sink, const char* line, size_t size);

#endif
