// A trace file as the terminal reads it: opened to read, a folder refused as
// such, as not every system refuses to open one; fed to a replay a piece at
// a time; and read back where it lies for a step made again, from the file
// when it is a regular one, which can be read again, else, when asked, from
// a copy of the bytes fed.
#ifndef EXPLORER_TRACE_INPUT_H
#define EXPLORER_TRACE_INPUT_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "trace_replay.h"

struct TraceInput {
    const char* path = nullptr;  // as given
    FILE* file = nullptr;
    bool seekable = false;    // a regular file, which records can be read from again
    bool keeping = false;     // the bytes fed are kept, the file not being seekable
    std::string kept;         // those bytes
    std::vector<char> piece;  // room for the next piece read
    int failure = 0;          // errno of a read that failed
};

// Opens the trace at path to read; keep_unseekable: keep the bytes fed of a
// trace that cannot be read again, so that its steps can be made again. On
// failure says why on stderr, "point_list_explorer: cannot read TRACE: why",
// and returns false.
bool OpenTraceInput(TraceInput* input, const char* path, bool keep_unseekable);

// Feeds the replay the trace's next piece, or says that the input ended.
// Returns false, with why in failure, when the file cannot be read.
bool FeedNextPiece(TraceInput* input, TraceReplay* replay);

// The trace's bytes read back for the replay: they come from the file, or
// from what was kept, the file's place left where the reading goes on.
TraceBytes ReadBackFrom(TraceInput* input);

// Closes the file. Can't fail.
void CloseTraceInput(TraceInput* input);

// Moves the file's place to offset, past 2 GiB too; false when it cannot.
bool SeekTo(FILE* file, int64_t offset);

// The size of the file at path, or 0 when there is none. Can't fail.
int64_t FileSize(const char* path);

// "point_list_explorer: cannot read PATH: why" on stderr, why an errno.
void SayUnreadable(const char* path, int why);

#endif
