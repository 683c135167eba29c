/*
 * Sends two kinds of text to one stream, each through its own converter when one could be opened
 * and unchanged otherwise. OpenOutputWriter comes first, since it sets the stream and converters
 * that the other calls use. Both write functions end in Write, which hands the bytes to the
 * platform's WriteOut. Failures don't stop later writes: they collect in the writer until
 * CloseOutputWriter reports them.
 */
#include "output_writer.h"

#include <cerrno>

#include "terminal.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <clocale>
#include <langinfo.h>
#endif

namespace {

void NoteFailure(OutputWriter* writer)
{
    // Later failures leave the first one's errno in place.
    if (!writer->failed) {
        writer->failed = true;
        writer->failure = errno;
    }
}

#ifdef _WIN32
// A console takes UTF-8 and shows it, whatever its code page, through
// WriteConsoleW; a file or a pipe takes code page 949.
std::string TargetEncoding(const OutputWriter& writer)
{
    return writer.terminal ? "UTF-8" : "CP949";
}

// A console whose steps are shown takes the UTF-8 text as UTF-16, after
// what the stream holds; a file or a pipe takes the bytes as they are, as
// does a console written the library's own bytes alone (--quiet).
bool WriteOut(const OutputWriter& writer, std::string_view text)
{
    FILE* const stream = writer.stream;
    if (!writer.terminal || !writer.converting) {
        return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
    }
    if (std::fflush(stream) != 0) {
        return false;
    }
    if (text.empty()) {
        return true;
    }
    const int size = static_cast<int>(text.size());
    std::wstring wide(static_cast<size_t>(size), L'\0');
    // UTF-16 never needs more units than UTF-8 has bytes, so the buffer is large enough: a
    // three-byte Hangul syllable becomes one unit, a four-byte character two.
    wide.resize(
        static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), size)));
    HANDLE const console = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD written = 0;
    return WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written,
                         nullptr) != 0;
}
#else
std::string TargetEncoding(const OutputWriter& /*writer*/)
{
    return UserEncoding();
}

bool WriteOut(const OutputWriter& writer, std::string_view text)
{
    return std::fwrite(text.data(), 1, text.size(), writer.stream) == text.size();
}
#endif

void Write(OutputWriter* writer, std::string_view text)
{
    // Cleared so that a failure which sets no errno, as with WriteConsoleW, is noted as 0 and not
    // as some older error.
    errno = 0;
    if (!WriteOut(*writer, text)) {
        NoteFailure(writer);
    }
}

}  // namespace

#ifndef _WIN32
std::string UserEncoding()
{
    // Copied, because the next setlocale call may overwrite the string returned.
    const std::string program_locale = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "");
    std::string encoding = nl_langinfo(CODESET);
    std::setlocale(LC_CTYPE, program_locale.c_str());
    return encoding == "ANSI_X3.4-1968" ? "UTF-8" : encoding;
}
#endif

void OpenOutputWriter(OutputWriter* writer, FILE* stream, bool convert)
{
    writer->stream = stream;
    writer->terminal = IsTerminal(stream);
    if (!convert) {
        return;
    }
    // TargetEncoding reads writer->terminal on Windows, so that must be set by now.
    const std::string target = TargetEncoding(*writer);
    writer->converting = OpenCp949Converter(&writer->converter, target.c_str());
    writer->text_converting = OpenUtf8Converter(&writer->text_converter, target.c_str());
}

void WriteText(OutputWriter* writer, std::string_view text)
{
    if (writer->text_converting) {
        Write(writer, ConvertUtf8(&writer->text_converter, text));
    } else {
        Write(writer, text);
    }
}

void WriteLibraryBytes(OutputWriter* writer, std::string_view bytes)
{
    if (writer->converting) {
        Write(writer, ConvertCp949(&writer->converter, bytes));
    } else {
        Write(writer, bytes);
    }
}

void FlushOutput(OutputWriter* writer)
{
    errno = 0;
    if (std::fflush(writer->stream) != 0) {
        NoteFailure(writer);
    }
}

bool CloseOutputWriter(OutputWriter* writer)
{
    if (writer->converting) {
        // Comes before the flush, so that what the converter still held goes out with the rest.
        Write(writer, CloseCp949Converter(&writer->converter));
        writer->converting = false;
    }
    if (writer->text_converting) {
        CloseUtf8Converter(&writer->text_converter);
        writer->text_converting = false;
    }
    FlushOutput(writer);
    // Calls since the first failure may have changed errno; with no failure this sets it to 0.
    errno = writer->failure;
    return !writer->failed;
}
