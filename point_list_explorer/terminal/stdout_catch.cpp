#include "stdout_catch.h"

#include <array>
#include <cerrno>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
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
#endif

}  // namespace

bool CatchStdout(StdoutCatch* caught)
{
    const int catching = OpenCatchFile();
    const int real = catching >= 0 ? Duplicate(kStdoutDescriptor) : -1;
    FILE* const shown = real >= 0 ? WritingStream(real) : nullptr;
    if (shown != nullptr && DuplicateOnto(catching, kStdoutDescriptor) >= 0) {
        CloseDescriptor(catching);
        // Steps of a long replay come by the megabyte: fewer, larger writes.
        constexpr size_t kRealBuffer = size_t{64} * 1024;
        caught->real_buffer.resize(kRealBuffer);
        std::setvbuf(shown, caught->real_buffer.data(), _IOFBF, kRealBuffer);
        caught->real = shown;
        caught->catching = true;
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

// The file holds the bytes from its start to where stdout has written. It is
// left as it is but for its position, back at the start, where the next
// bytes overwrite it: a step that writes nothing then costs one call of the
// system, as a replay makes a step of each of a trace's records.
std::string TakeCaughtStdout(StdoutCatch* caught)
{
    std::fflush(stdout);
    if (!caught->catching) {
        return {};
    }
    const long long written = Tell(kStdoutDescriptor);
    if (written <= 0) {
        return {};
    }
    std::string taken(static_cast<size_t>(written), '\0');
    Rewind(kStdoutDescriptor);
    size_t got = 0;
    for (long more = 0; got < taken.size() && (more = ReadSome(kStdoutDescriptor, &taken[got],
                                                               taken.size() - got)) > 0;) {
        got += static_cast<size_t>(more);
    }
    taken.resize(got);
    Rewind(kStdoutDescriptor);
    return taken;
}

bool ReleaseStdout(StdoutCatch* caught)
{
    if (!caught->catching) {
        return true;
    }
    errno = 0;
    std::fflush(stdout);
    const bool put_back = DuplicateOnto(DescriptorOf(caught->real), kStdoutDescriptor) >= 0;
    const bool closed = std::fclose(caught->real) == 0;
    caught->real = stdout;
    caught->catching = false;
    return put_back && closed;
}
