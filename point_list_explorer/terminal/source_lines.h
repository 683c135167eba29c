// The lines of the source files that a trace names, for a replay's steps: a
// name is looked up as it is when absolute, else in the trace's folder and
// then in the working directory. Only a regular file is read: a FIFO, a
// device or a folder counts as not found. A file is read once, when first
// needed, and the latest few are kept, each with the time it was last
// written, which a replay holds against the trace's.
#ifndef EXPLORER_SOURCE_LINES_H
#define EXPLORER_SOURCE_LINES_H

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

// A larger file shows no lines; the latest kKeptSourceFiles names looked up
// are kept, found or not.
constexpr size_t kMaxSourceBytes = size_t{8} << 20;
constexpr size_t kKeptSourceFiles = 16;

struct SourceFile {
    std::string name;  // as the trace names it
    std::string text;  // "" when not found
    std::vector<size_t> line_starts;
    int64_t written = 0;  // when it was last written, in nanoseconds; 0 when not known
};

struct SourceLines {
    std::string trace_folder;      // "" for the working directory
    int64_t trace_written = 0;     // when the trace was last written; 0 when not known
    std::deque<SourceFile> files;  // the latest looked up last
};

// Sets up the lookup for a trace at trace_path. Can't fail.
void SourceLinesInit(SourceLines* sources, const std::string& trace_path);

// Line `line` (1 for the first) of the file the trace names `file`, without
// its newline; "" when the file cannot be found or read, or has no such line.
std::string_view SourceLine(SourceLines* sources, const std::string& file, int32_t line);

// Whether the file the trace names `file` was found and read, as SourceLine
// looks it up.
bool SourceFileFound(SourceLines* sources, const std::string& file);

// Whether the file the trace names `file`, found, was written after the
// trace: its lines may not be those of the program that was traced.
bool SourceFileNewer(SourceLines* sources, const std::string& file);

// What to do so that a file the trace names, not found, is found; what a
// file written after the trace may show. Can't fail.
std::string SourceFileHint(const std::string& file);
std::string SourceFileNewerHint(const std::string& file);

#endif
