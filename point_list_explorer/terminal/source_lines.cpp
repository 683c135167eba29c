#include "source_lines.h"

#include <cstdio>

#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include "message.h"
#include "user_language.h"

namespace {

bool IsRegular(unsigned mode)
{
    return (mode & S_IFMT) == S_IFREG;
}

// When the file was last written, in nanoseconds, to the second on Windows.
template <typename Stat> int64_t WrittenAt(const Stat& info)
{
    constexpr int64_t kNanoseconds = 1000000000;
#ifdef _WIN32
    return static_cast<int64_t>(info.st_mtime) * kNanoseconds;
#else
    return static_cast<int64_t>(info.st_mtim.tv_sec) * kNanoseconds + info.st_mtim.tv_nsec;
#endif
}

// The file opened to read, or null when it cannot be or is not a regular
// file. A FIFO or a device that a trace names could hold the replay up for
// ever or take the input meant for the explorer (/dev/stdin): what the name
// is is looked at first, then again once it is opened, without waiting, in
// case it changed in between. written: when the file opened was last
// written.
FILE* OpenRegularFile(const std::string& path, int64_t* written)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !IsRegular(info.st_mode)) {
        return nullptr;
    }
#ifdef _WIN32
    FILE* const file = std::fopen(path.c_str(), "rb");
    struct _stat opened {};
    if (file != nullptr && (_fstat(_fileno(file), &opened) != 0 || !IsRegular(opened.st_mode))) {
        std::fclose(file);
        return nullptr;
    }
    *written = WrittenAt(opened);
    return file;
#else
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        return nullptr;
    }
    FILE* const file = fstat(descriptor, &info) == 0 && IsRegular(info.st_mode)
                           ? fdopen(descriptor, "rb")
                           : nullptr;
    if (file == nullptr) {
        close(descriptor);
    }
    *written = WrittenAt(info);
    return file;
#endif
}

// The whole file, when it is a regular file that can be read and is not
// too large, and when it was last written.
bool ReadWhole(const std::string& path, std::string* text, int64_t* written)
{
    FILE* const file = OpenRegularFile(path, written);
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
    SourceFile file{name, "", {}, 0};
    const bool in_trace_folder = !IsAbsolute(name) && !trace_folder.empty() &&
                                 ReadWhole(trace_folder + "/" + name, &file.text, &file.written);
    if (!in_trace_folder) {
        ReadWhole(name, &file.text, &file.written);
    }
    if (!file.text.empty()) {
        file.line_starts.push_back(0);
    }
    for (size_t at = 0; at < file.text.size(); at++) {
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
            SourceFile found = std::move(*kept);
            files.erase(kept);
            files.push_back(std::move(found));
        } else {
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
    while (end > 0 && !IsSeparator(trace_path[end - 1])) {
        end--;
    }
    // The folder without its last separator, unless it is the root.
    sources->trace_folder = trace_path.substr(0, end > 1 ? end - 1 : end);
    struct stat info {};
    sources->trace_written = stat(trace_path.c_str(), &info) == 0 ? WrittenAt(info) : 0;
    sources->files.clear();
}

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
    return !Lookup(sources, file).text.empty();
}

bool SourceFileNewer(SourceLines* sources, const std::string& file)
{
    const SourceFile& source = Lookup(sources, file);
    return !source.text.empty() && sources->trace_written > 0 &&
           source.written > sources->trace_written;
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

std::string SourceFileNewerHint(const std::string& file)
{
    return FormatMessage(Tr("%1$s was changed after the trace was made: its lines may not be "
                            "those that the program ran"),
                         {file});
}
