/*
 * Feeds a trace to a replay in pieces and gives it earlier bytes again when asked. OpenTraceInput
 * settles once whether the file can be sought and whether a copy is kept; FeedNextPiece goes by
 * that as it reads on. ReadBackFrom pairs ReadBack with a pointer to the input, which must
 * therefore stay in place while the replay may use it.
 */
#include "trace_input.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

#include "message.h"
#include "text.h"
#include "user_language.h"

bool SeekTo(FILE* file, int64_t offset)
{
#ifdef _WIN32
    return _fseeki64(file, offset, SEEK_SET) == 0;
#else
    return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0;
#endif
}

namespace {

constexpr size_t kPieceBytes = size_t{64} * 1024;

// Reads bytes of the trace again from where they lie, and goes back to
// where the reading goes on.
bool ReadBack(void* context, int64_t offset, int32_t size, std::string* bytes)
{
    const auto* input = static_cast<const TraceInput*>(context);
    // The copy starts at the trace's first byte, so an offset in the trace is also an index into
    // it. With 100 bytes kept, offset 90 and size 20 are refused.
    if (input->keeping) {
        if (offset < 0 || size < 0 ||
            static_cast<size_t>(offset) + static_cast<size_t>(size) > input->kept.size()) {
            return false;
        }
        *bytes = input->kept.substr(static_cast<size_t>(offset), static_cast<size_t>(size));
        return true;
    }
    fpos_t in_order{};
    if (!input->seekable || std::fgetpos(input->file, &in_order) != 0 ||
        !SeekTo(input->file, offset)) {
        return false;
    }
    bytes->resize(static_cast<size_t>(size));
    const size_t got = std::fread(bytes->data(), 1, bytes->size(), input->file);
    // The place is put back even after a short read, or the next piece would come from the wrong
    // part of the trace.
    return std::fsetpos(input->file, &in_order) == 0 && got == bytes->size();
}

}  // namespace

void SayUnreadable(const char* path, int why)
{
    const std::string reason = std::strerror(why);
    std::fputs(FormatMessage(Tr("%1$s: cannot read %2$s: %3$s\n"),
                             {"point_list_explorer", Printable(path), reason})
                   .c_str(),
               stderr);
}

bool OpenTraceInput(TraceInput* input, const char* path, bool keep_unseekable)
{
    struct stat info {};
    // A path that stat fails on is no folder here: fopen then fails too and sets the reason.
    const bool folder = stat(path, &info) == 0 && (info.st_mode & S_IFMT) == S_IFDIR;
    *input = TraceInput{};
    input->path = path;
    input->file = folder ? nullptr : std::fopen(path, "rb");
    if (input->file == nullptr) {
        SayUnreadable(path, folder ? EISDIR : errno);
        return false;
    }
    // Moves nothing in a file just opened, but fails on a pipe, which makes it the test.
    input->seekable = SeekTo(input->file, 0);
    input->keeping = keep_unseekable && !input->seekable;
    input->piece.resize(kPieceBytes);
    return true;
}

bool FeedNextPiece(TraceInput* input, TraceReplay* replay)
{
    // A short piece is fed as it is; only a read of nothing is looked at for an error or the end.
    const size_t got = std::fread(input->piece.data(), 1, input->piece.size(), input->file);
    if (got > 0) {
        const std::string_view piece(input->piece.data(), got);
        TraceReplayFeed(replay, piece);
        if (input->keeping) {
            input->kept.append(piece);
        }
    } else if (std::ferror(input->file) != 0) {
        input->failure = errno;
        return false;
    } else {
        TraceReplayEndInput(replay);
    }
    return true;
}

TraceBytes ReadBackFrom(TraceInput* input)
{
    return {ReadBack, input};
}

void CloseTraceInput(TraceInput* input)
{
    if (input->file != nullptr) {
        std::fclose(input->file);
        input->file = nullptr;
    }
}

int64_t FileSize(const char* path)
{
    struct stat info {};
    return stat(path, &info) == 0 ? static_cast<int64_t>(info.st_size) : 0;
}
