#include "korean_output.h"

#include <array>
#include <cerrno>
#include <string>

#include "terminal.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <clocale>
#include <langinfo.h>
#include <unistd.h>
#endif

namespace {

constexpr int kStdoutDescriptor = 1;

// The descriptor calls, by the names each C library gives them.
#ifdef _WIN32
int Duplicate(int descriptor)
{
    return _dup(descriptor);
}

int DuplicateOnto(int source, int target)
{
    return _dup2(source, target);
}

void CloseDescriptor(int descriptor)
{
    _close(descriptor);
}

FILE* WritingStream(int descriptor)
{
    return _fdopen(descriptor, "w");
}

int DescriptorOf(FILE* stream)
{
    return _fileno(stream);
}

long ReadSome(int descriptor, char* buffer, size_t size)
{
    return _read(descriptor, buffer, static_cast<unsigned>(size));
}

void Rewind(int descriptor)
{
    _lseek(descriptor, 0, SEEK_SET);
}

long long Tell(int descriptor)
{
    return _lseeki64(descriptor, 0, SEEK_CUR);
}
#else
int Duplicate(int descriptor)
{
    return dup(descriptor);
}

int DuplicateOnto(int source, int target)
{
    return dup2(source, target);
}

void CloseDescriptor(int descriptor)
{
    close(descriptor);
}

FILE* WritingStream(int descriptor)
{
    return fdopen(descriptor, "w");
}

int DescriptorOf(FILE* stream)
{
    return fileno(stream);
}

long ReadSome(int descriptor, char* buffer, size_t size)
{
    return read(descriptor, buffer, size);
}

void Rewind(int descriptor)
{
    lseek(descriptor, 0, SEEK_SET);
}

long long Tell(int descriptor)
{
    return lseek(descriptor, 0, SEEK_CUR);
}
#endif

#ifdef _WIN32
// A console takes UTF-8 from the converter and shows it, whatever its code
// page, through WriteConsoleW.
std::string TargetEncoding()
{
    return "UTF-8";
}

// A file in the user's temporary folder, deleted when closed; -1 if none.
int OpenCatchFile()
{
    std::array<wchar_t, MAX_PATH + 1> folder{};
    std::array<wchar_t, MAX_PATH + 1> path{};
    if (GetTempPathW(static_cast<DWORD>(folder.size()), folder.data()) == 0 ||
        GetTempFileNameW(folder.data(), L"ple", 0, path.data()) == 0) {
        return -1;
    }
    HANDLE const file =
        CreateFileW(path.data(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DeleteFileW(path.data());
        return -1;
    }
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDWR | _O_BINARY);
    if (descriptor < 0) {
        CloseHandle(file);
    }
    return descriptor;
}

// Writes converted UTF-8 text to the console as UTF-16, after what the
// stream holds; a file or a pipe takes the bytes as they are.
bool WriteShown(const KoreanOutput& output, const std::string& text)
{
    FILE* const shown = output.shown;
    if (!output.converting) {
        return std::fwrite(text.data(), 1, text.size(), shown) == text.size();
    }
    if (std::fflush(shown) != 0) {
        return false;
    }
    if (text.empty()) {
        return true;
    }
    const int size = static_cast<int>(text.size());
    std::wstring wide(static_cast<size_t>(size), L'\0');
    wide.resize(
        static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), size)));
    HANDLE const console = reinterpret_cast<HANDLE>(_get_osfhandle(DescriptorOf(shown)));
    DWORD written = 0;
    return WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written,
                         nullptr) != 0;
}
#else
std::string TargetEncoding()
{
    return UserEncoding();
}

int OpenCatchFile()
{
    FILE* const file = std::tmpfile();
    if (file == nullptr) {
        return -1;
    }
    const int descriptor = Duplicate(DescriptorOf(file));
    std::fclose(file);
    return descriptor;
}

bool WriteShown(const KoreanOutput& output, const std::string& text)
{
    return std::fwrite(text.data(), 1, text.size(), output.shown) == text.size();
}
#endif

void NoteFailure(KoreanOutput* output)
{
    if (!output->failed) {
        output->failed = true;
        output->failure = errno;
    }
}

// What stdout's descriptor, the catching file, holds: the bytes from its
// start to where stdout has written. It is left as it is but for its
// position, back at the start, where the next bytes overwrite it: a step
// that writes nothing then costs one call of the system, as a replay makes
// a step of each of a trace's records.
std::string TakeCaught()
{
    const long long written = Tell(kStdoutDescriptor);
    if (written <= 0) {
        return {};
    }
    std::string caught(static_cast<size_t>(written), '\0');
    Rewind(kStdoutDescriptor);
    size_t got = 0;
    for (long more = 0; got < caught.size() && (more = ReadSome(kStdoutDescriptor, &caught[got],
                                                                caught.size() - got)) > 0;) {
        got += static_cast<size_t>(more);
    }
    caught.resize(got);
    Rewind(kStdoutDescriptor);
    return caught;
}

void Show(KoreanOutput* output, const std::string& text)
{
    errno = 0;
    if (!WriteShown(*output, text)) {
        NoteFailure(output);
    }
}

// The text as the real output takes it.
std::string Converted(KoreanOutput* output, const std::string& text)
{
    return output->converting ? ConvertCp949(&output->converter, text) : text;
}

void FlushStdout(KoreanOutput* output)
{
    errno = 0;
    if (std::fflush(stdout) != 0) {
        NoteFailure(output);
    }
}

// Moves stdout's descriptor aside, as the stream shown, and points it at the
// catching file; false, changing nothing, when one of them cannot be had.
bool StartCatching(KoreanOutput* output)
{
    const int catching = OpenCatchFile();
    const int real = catching >= 0 ? Duplicate(kStdoutDescriptor) : -1;
    FILE* const shown = real >= 0 ? WritingStream(real) : nullptr;
    if (shown != nullptr && DuplicateOnto(catching, kStdoutDescriptor) >= 0) {
        CloseDescriptor(catching);
        // Steps of a long replay come by the megabyte: fewer, larger writes.
        constexpr size_t kShownBuffer = size_t{64} * 1024;
        output->shown_buffer.resize(kShownBuffer);
        std::setvbuf(shown, output->shown_buffer.data(), _IOFBF, kShownBuffer);
        output->shown = shown;
        return true;
    }
    if (shown != nullptr) {
        std::fclose(shown);
    } else if (real >= 0) {
        CloseDescriptor(real);
    }
    if (catching >= 0) {
        CloseDescriptor(catching);
    }
    return false;
}

// Hands what stdout caught since the latest time on to the real output,
// converted, without flushing it.
void PassCaught(KoreanOutput* output)
{
    FlushStdout(output);
    if (output->catching) {
        Show(output, Converted(output, TakeCaught()));
    }
}

}  // namespace

#ifndef _WIN32
std::string UserEncoding()
{
    const std::string program_locale = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "");
    std::string encoding = nl_langinfo(CODESET);
    std::setlocale(LC_CTYPE, program_locale.c_str());
    return encoding == "ANSI_X3.4-1968" ? "UTF-8" : encoding;
}
#endif

void OpenKoreanOutput(KoreanOutput* output, bool steps_shown)
{
    if (!steps_shown) {
        return;
    }
    output->terminal = IsTerminal(stdout);
#ifdef _WIN32
    // A file or a pipe keeps the bytes as written.
    const bool other_encoding = output->terminal;
#else
    const bool other_encoding = true;
#endif
    output->catching = StartCatching(output);
    output->converting = output->catching && other_encoding &&
                         OpenCp949Converter(&output->converter, TargetEncoding().c_str());
}

std::string TakeWritten(KoreanOutput* output)
{
    FlushStdout(output);
    return output->catching ? TakeCaught() : std::string();
}

void FlushKoreanOutput(KoreanOutput* output)
{
    PassCaught(output);
    errno = 0;
    if (output->catching && std::fflush(output->shown) != 0) {
        NoteFailure(output);
    }
}

void ShowConverted(KoreanOutput* output, const std::string& text)
{
    if (!output->catching) {
        std::fputs(text.c_str(), stdout);
        return;
    }
    PassCaught(output);
    Show(output, Converted(output, text));
}

void ShowTaken(KoreanOutput* output, const std::string& text, bool convert)
{
    if (!output->catching) {
        std::fputs(text.c_str(), stdout);
        return;
    }
    Show(output, convert ? Converted(output, text) : text);
}

void ShowAsItIs(KoreanOutput* output, const std::string& text)
{
    if (!output->catching) {
        std::fputs(text.c_str(), stdout);
        return;
    }
    PassCaught(output);
    Show(output, text);
}

void ShowAhead(KoreanOutput* output, const std::string& text)
{
    Show(output, text);
    errno = 0;
    if (std::fflush(output->shown) != 0) {
        NoteFailure(output);
    }
}

bool CloseKoreanOutput(KoreanOutput* output)
{
    FlushKoreanOutput(output);
    if (output->converting) {
        Show(output, CloseCp949Converter(&output->converter));
        output->converting = false;
    }
    if (output->catching) {
        errno = 0;
        const bool put_back = DuplicateOnto(DescriptorOf(output->shown), kStdoutDescriptor) >= 0;
        if (std::fclose(output->shown) != 0 || !put_back) {
            NoteFailure(output);
        }
        output->shown = stdout;
        output->catching = false;
    }
    if (std::ferror(stdout) != 0) {
        NoteFailure(output);
    }
    errno = output->failure;
    return !output->failed;
}
