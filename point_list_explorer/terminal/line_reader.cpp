#include "line_reader.h"

#include <cstdlib>

#include "command.h"

#ifdef POINT_LIST_HAVE_LIBEDIT
#include <editline/readline.h>
#endif

namespace {

// Enough to tell a line of the longest accepted length with a CR from one
// that is too long.
constexpr size_t kKeptBytes = kMaxLineBytes + 2;

bool ReadBoundedLine(FILE* input, std::string* line)
{
    line->clear();
    int byte = std::getc(input);
    if (byte == EOF) {
        return false;
    }
    for (; byte != EOF && byte != '\n'; byte = std::getc(input)) {
        if (line->size() < kKeptBytes) {
            line->push_back(static_cast<char>(byte));
        }
    }
    return true;
}

#ifdef POINT_LIST_HAVE_LIBEDIT
bool ReadEditedLine(FILE* output, const char* prompt, std::string* line)
{
    rl_outstream = output;
    char* const read = readline(prompt);
    if (read == nullptr) {
        return false;
    }
    *line = read;
    if (!line->empty()) {
        add_history(read);
    }
    std::free(read);
    return true;
}
#endif

}  // namespace

bool ReadLine(LineReader* reader, const char* prompt, std::string* line)
{
    if (!reader->interactive) {
        return ReadBoundedLine(reader->input, line);
    }
#ifdef POINT_LIST_HAVE_LIBEDIT
    return ReadEditedLine(reader->output, prompt, line);
#else
    std::fputs(prompt, reader->output);
    std::fflush(reader->output);
    if (!ReadBoundedLine(reader->input, line)) {
        return false;
    }
    // A Windows console's lines end in CR LF, and its input is read as bytes.
    if (!line->empty() && line->back() == '\r') {
        line->pop_back();
    }
    return true;
#endif
}
