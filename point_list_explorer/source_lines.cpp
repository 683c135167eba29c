/*
 * Finds the text of a source line from the file name and line number a trace gives.
 * SourceLinesInit must run first, as it sets the folder where relative names are tried before the
 * working folder. SourceLine and SourceFileFound share one lookup, which keeps the files used
 * latest in memory.
 */
#include "source_lines.h"

#include <cstdio>

#include "message.h"
#include "user_language.h"

namespace {

// The whole file, when it can be read and is not too large.
bool ReadWhole(const std::string& path, std::string* text)
{
    FILE* const file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    constexpr size_t kPieceBytes = 4096;
    char buffer[kPieceBytes];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0 &&
           text->size() + got <= kMaxSourceBytes) {
        text->append(buffer, got);
    }
    const bool whole = std::ferror(file) == 0 && std::feof(file) != 0;
    std::fclose(file);
    if (!whole) {
        // Load may read a second path into the same string, so a failed first read must leave
        // nothing behind.
        text->clear();
    }
    return whole;
}

bool IsSeparator(char byte)
{
#ifdef _WIN32
    return byte == '/' || byte == '\\';
#else
    return byte == '/';
#endif
}

bool IsAbsolute(const std::string& name)
{
#ifdef _WIN32
    const bool drive = name.size() > 2 && name[1] == ':' && IsSeparator(name[2]);
#else
    const bool drive = false;
#endif
    return drive || (!name.empty() && IsSeparator(name[0]));
}

SourceFile Load(const std::string& trace_folder, const std::string& name)
{
    SourceFile file{name, "", {}};
    // An empty folder is skipped, since joining it to the name would give a path from the root.
    const bool in_trace_folder = !IsAbsolute(name) && !trace_folder.empty() &&
                                 ReadWhole(trace_folder + "/" + name, &file.text);
    if (!in_trace_folder) {
        ReadWhole(name, &file.text);
    }
    if (!file.text.empty()) {
        file.line_starts.push_back(0);
    }
    for (size_t at = 0; at < file.text.size(); at++) {
        // A newline that ends the text starts no further line: "a\nb\n" gives starts 0 and 2, so
        // two lines.
        if (file.text[at] == '\n' && at + 1 < file.text.size()) {
            file.line_starts.push_back(at + 1);
        }
    }
    return file;
}

// The file the trace names, looked up and read the first time, then kept
// among the latest.
const SourceFile& Lookup(SourceLines* sources, const std::string& file)
{
    std::deque<SourceFile>& files = sources->files;
    if (files.empty() || files.back().name != file) {
        auto kept = files.begin();
        while (kept != files.end() && kept->name != file) {
            ++kept;
        }
        if (kept != files.end()) {
            // Moved out before erase makes kept invalid, then put at the back, so the front is the
            // file unused longest and the one to drop.
            SourceFile found = std::move(*kept);
            files.erase(kept);
            files.push_back(std::move(found));
        } else {
            // A failed load is kept too, so a missing file is not tried again until it is dropped.
            files.push_back(Load(sources->trace_folder, file));
            if (files.size() > kKeptSourceFiles) {
                files.pop_front();
            }
        }
    }
    return files.back();
}

}  // namespace

void SourceLinesInit(SourceLines* sources, const std::string& trace_path)
{
    size_t end = trace_path.size();
    // Stops just past the last separator: traces/run.txt gives the folder traces, /run.txt gives
    // /, and run.txt gives an empty one.
    while (end > 0 && !IsSeparator(trace_path[end - 1])) {
        end--;
    }
    // The folder without its last separator, unless it is the root.
    sources->trace_folder = trace_path.substr(0, end > 1 ? end - 1 : end);
    sources->files.clear();
}

// Lines count from 1, and a number out of range gives an empty view. The view points into the kept
// file, so use it before a later lookup can move or drop that file.
std::string_view SourceLine(SourceLines* sources, const std::string& file, int32_t line)
{
    const SourceFile& source = Lookup(sources, file);
    if (line < 1 || static_cast<size_t>(line) > source.line_starts.size()) {
        return {};
    }
    const size_t start = source.line_starts[static_cast<size_t>(line) - 1];
    const size_t end = source.text.find('\n', start);
    return std::string_view(source.text)
        .substr(start, end == std::string::npos ? end : end - start);
}

bool SourceFileFound(SourceLines* sources, const std::string& file)
{
    // An empty file counts as not found, as it has no line to show.
    return !Lookup(sources, file).text.empty();
}

std::string SourceFileHint(const std::string& file)
{
    if (IsAbsolute(file)) {
        return FormatMessage(Tr("%1$s cannot be read, so the lines of its calls are not shown"),
                             {file});
    }
    return FormatMessage(Tr("%1$s is neither beside the trace nor in the working folder: replay "
                            "from the folder the program was traced in, or put the file beside "
                            "the trace, to see the line of each call"),
                         {file});
}
