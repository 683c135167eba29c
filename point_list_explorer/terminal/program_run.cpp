#include "program_run.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "message.h"
#include "text.h"
#include "user_language.h"

#ifdef _WIN32
#include <windows.h>
// windows.h names its FormatMessageA so, which the explorer's messages need.
#undef FormatMessage
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#endif

namespace {

constexpr const char* kTraceName = "trace";
constexpr const char* kOutputName = "stdout";
constexpr const char* kInputName = "stdin";

// The signals that end programs, by their names on this system.
struct NamedSignal {
    int number;
    const char* name;
};

constexpr NamedSignal kSignals[] = {
    {SIGSEGV, "SIGSEGV"}, {SIGABRT, "SIGABRT"}, {SIGFPE, "SIGFPE"},   {SIGILL, "SIGILL"},
    {SIGINT, "SIGINT"},   {SIGTERM, "SIGTERM"},
#ifndef _WIN32
    {SIGBUS, "SIGBUS"},   {SIGKILL, "SIGKILL"}, {SIGQUIT, "SIGQUIT"}, {SIGHUP, "SIGHUP"},
    {SIGPIPE, "SIGPIPE"}, {SIGALRM, "SIGALRM"}, {SIGTRAP, "SIGTRAP"}, {SIGXCPU, "SIGXCPU"},
#endif
};

// Says why the run did not start, "cannot run ./app: No such file or
// directory", and removes its folder.
bool Fail(ProgramRun* run, const char* what, const std::string& name, int error)
{
    run->end = RunEnd::NotStarted;
    run->error = FormatMessage(Tr(what), {name, std::strerror(error)});
    ReleaseProgramRun(run);
    return false;
}

// Writes the bytes to a new file at path; false, errno saying why, when
// it cannot.
bool WriteFile(const std::string& path, const std::string& bytes)
{
    FILE* const file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const int error = errno;
    const bool closed = std::fclose(file) == 0;
    errno = written ? errno : error;
    return written && closed;
}

// The folder temporary files go in: TMPDIR's, or the system's.
std::string TemporaryFolder()
{
#ifdef _WIN32
    char folder[MAX_PATH + 1];
    const DWORD size = GetTempPathA(sizeof folder, folder);
    return size > 0 && size < sizeof folder ? std::string(folder, size) : std::string(".\\");
#else
    const char* const folder = std::getenv("TMPDIR");
    return std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/";
#endif
}

#ifdef _WIN32

// A folder of the run's own, made new in the temporary folder.
bool MakeFolder(ProgramRun* run)
{
    const std::string base =
        TemporaryFolder() + "point_list_run." + std::to_string(GetCurrentProcessId()) + ".";
    for (unsigned attempt = 0; attempt < 1000; attempt++) {
        const std::string folder = base + std::to_string(attempt);
        if (CreateDirectoryA(folder.c_str(), nullptr)) {
            run->folder = folder;
            return true;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS) {
            break;
        }
    }
    errno = EACCES;
    return false;
}

std::string InFolder(const ProgramRun& run, const char* name)
{
    return run.folder + "\\" + name;
}

// One argument as the C library of the program it starts splits a command
// line: quoted when it holds a space, a tab or a quote, or is empty, each
// quote and the backslashes before one escaped.
std::string Quoted(const std::string& argument)
{
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) {
        return argument;
    }
    std::string quoted = "\"";
    size_t backslashes = 0;
    for (const char byte : argument) {
        if (byte == '\\') {
            backslashes++;
            continue;
        }
        quoted.append(byte == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += byte;
    }
    quoted.append(2 * backslashes, '\\');
    return quoted + "\"";
}

// An inheritable copy of one of the explorer's standard handles.
HANDLE Inheritable(HANDLE handle)
{
    HANDLE copy = nullptr;
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE ||
        !DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy, 0, TRUE,
                         DUPLICATE_SAME_ACCESS)) {
        return nullptr;
    }
    return copy;
}

// A variable of the environment, set for the program and put back after.
struct KeptVariable {
    const char* name;
    bool was_set;
    std::string value;
};

KeptVariable SetForProgram(const char* name, const std::string& value)
{
    KeptVariable kept{name, false, std::string(32767, '\0')};
    const DWORD size =
        GetEnvironmentVariableA(name, kept.value.data(), static_cast<DWORD>(kept.value.size()));
    kept.was_set = size > 0 && size < kept.value.size();
    kept.value.resize(kept.was_set ? size : 0);
    SetEnvironmentVariableA(name, value.c_str());
    return kept;
}

void PutBack(const KeptVariable& kept)
{
    SetEnvironmentVariableA(kept.name, kept.was_set ? kept.value.c_str() : nullptr);
}

bool Start(const RunRequest& request, ProgramRun* run)
{
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE const output = CreateFileA(run->output.c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      &inherited, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    HANDLE input = nullptr;
    if (request.input != nullptr) {
        const std::string path = InFolder(*run, kInputName);
        input = WriteFile(path, *request.input)
                    ? CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, &inherited,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)
                    : INVALID_HANDLE_VALUE;
    } else {
        input = Inheritable(GetStdHandle(STD_INPUT_HANDLE));
    }
    HANDLE const errors = Inheritable(GetStdHandle(STD_ERROR_HANDLE));
    std::string line;
    for (const std::string& argument : request.command) {
        line += (line.empty() ? "" : " ") + Quoted(argument);
    }
    std::vector<KeptVariable> kept = {SetForProgram("POINT_LIST_TRACE", run->trace),
                                      SetForProgram("POINT_LIST_TRACE_STDOUT", "1")};
    if (request.limits.trace_records > 0) {
        kept.push_back(
            SetForProgram("POINT_LIST_TRACE_LIMIT", std::to_string(request.limits.trace_records)));
    }
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = output;
    startup.hStdError = errors;
    PROCESS_INFORMATION process{};
    const bool started = output != INVALID_HANDLE_VALUE && input != INVALID_HANDLE_VALUE &&
                         CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &startup, &process);
    const DWORD why = GetLastError();
    for (const KeptVariable& variable : kept) {
        PutBack(variable);
    }
    for (HANDLE handle : {output, input, errors}) {
        if (handle != nullptr && handle != INVALID_HANDLE_VALUE) {
            CloseHandle(handle);
        }
    }
    if (!started) {
        errno = why == ERROR_FILE_NOT_FOUND || why == ERROR_PATH_NOT_FOUND ? ENOENT : EACCES;
        return false;
    }
    CloseHandle(process.hThread);
    SetConsoleCtrlHandler(nullptr, TRUE);
    const DWORD limit = request.limits.milliseconds > 0
                            ? static_cast<DWORD>(request.limits.milliseconds)
                            : INFINITE;
    if (WaitForSingleObject(process.hProcess, limit) == WAIT_TIMEOUT) {
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, INFINITE);
        run->end = RunEnd::TimedOut;
    } else {
        run->end = RunEnd::Exited;
    }
    SetConsoleCtrlHandler(nullptr, FALSE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    run->status = static_cast<int32_t>(code);
    return true;
}

void RemoveFolder(const std::string& folder)
{
    WIN32_FIND_DATAA found;
    HANDLE const search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            DeleteFileA((folder + "\\" + found.cFileName).c_str());
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
}

#else

bool MakeFolder(ProgramRun* run)
{
    std::string folder = TemporaryFolder() + "point_list_run.XXXXXX";
    if (mkdtemp(folder.data()) == nullptr) {
        return false;
    }
    run->folder = folder;
    return true;
}

std::string InFolder(const ProgramRun& run, const char* name)
{
    return run.folder + "/" + name;
}

// The signals that the explorer lays aside while the program runs, and
// how they stood.
struct SetAside {
    sigset_t mask;
    struct sigaction interrupt;
    struct sigaction quit;
};

// In the child: everything as the explorer had it before the run, the
// output, the input and the environment the tracer reads, then the
// program. What goes wrong goes to the parent through report.
[[noreturn]] void StartChild(const RunRequest& request, const ProgramRun& run,
                             const SetAside& aside, int output, int input, int report)
{
    sigaction(SIGINT, &aside.interrupt, nullptr);
    sigaction(SIGQUIT, &aside.quit, nullptr);
    sigprocmask(SIG_SETMASK, &aside.mask, nullptr);
    if (request.limits.milliseconds > 0) {
        setpgid(0, 0);
    }
    std::vector<char*> arguments(request.command.size() + 1, nullptr);
    std::transform(request.command.begin(), request.command.end(), arguments.begin(),
                   [](const std::string& argument) {
                       return const_cast<char*>(argument.c_str());  // NOLINT(*-const-cast)
                   });
    const bool ready = dup2(output, STDOUT_FILENO) >= 0 &&
                       (input < 0 || dup2(input, STDIN_FILENO) >= 0) &&
                       setenv("POINT_LIST_TRACE", run.trace.c_str(), 1) == 0 &&
                       setenv("POINT_LIST_TRACE_STDOUT", "1", 1) == 0 &&
                       (request.limits.trace_records <= 0 ||
                        setenv("POINT_LIST_TRACE_LIMIT",
                               std::to_string(request.limits.trace_records).c_str(), 1) == 0);
    if (ready) {
        execvp(arguments[0], arguments.data());
    }
    const int error = errno;
    const ssize_t reported = write(report, &error, sizeof error);
    (void)reported;  // the parent reads no error when this fails, and the child ends all the same
    constexpr int kNotRun = 127;  // a shell's status for a command it could not run
    _exit(kNotRun);
}

// Waits for the child, killing it, and its process group, at the time
// limit; SIGCHLD is blocked, so that it can be waited for with a limit.
int WaitFor(pid_t child, int64_t milliseconds, bool* timed_out)
{
    int status = 0;
    *timed_out = false;
    if (milliseconds <= 0) {
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        return status;
    }
    constexpr int64_t kThousand = 1000;
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += static_cast<time_t>(milliseconds / kThousand);
    deadline.tv_nsec += static_cast<long>(milliseconds % kThousand * kThousand * kThousand);
    constexpr long kBillion = 1000000000L;
    if (deadline.tv_nsec >= kBillion) {
        deadline.tv_sec++;
        deadline.tv_nsec -= kBillion;
    }
    sigset_t child_ended;
    sigemptyset(&child_ended);
    sigaddset(&child_ended, SIGCHLD);
    while (waitpid(child, &status, WNOHANG) == 0) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        timespec left{deadline.tv_sec - now.tv_sec, deadline.tv_nsec - now.tv_nsec};
        if (left.tv_nsec < 0) {
            left.tv_sec--;
            left.tv_nsec += kBillion;
        }
        if (left.tv_sec < 0) {
            kill(-child, SIGKILL);
            kill(child, SIGKILL);
            while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
            *timed_out = true;
            return status;
        }
        sigtimedwait(&child_ended, nullptr, &left);
    }
    return status;
}

bool Start(const RunRequest& request, ProgramRun* run)
{
    const int output = open(run->output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    int input = -1;
    if (request.input != nullptr) {
        const std::string path = InFolder(*run, kInputName);
        input = WriteFile(path, *request.input) ? open(path.c_str(), O_RDONLY | O_CLOEXEC) : -1;
    }
    int report[2] = {-1, -1};
    if (output < 0 || (request.input != nullptr && input < 0) || pipe2(report, O_CLOEXEC) != 0) {
        const int error = errno;
        for (const int descriptor : {output, input}) {
            if (descriptor >= 0) {
                close(descriptor);
            }
        }
        errno = error;
        return false;
    }
    SetAside aside{};
    struct sigaction ignored {};
    ignored.sa_handler = SIG_IGN;
    sigemptyset(&ignored.sa_mask);
    sigaction(SIGINT, &ignored, &aside.interrupt);
    sigaction(SIGQUIT, &ignored, &aside.quit);
    sigset_t child_ended;
    sigemptyset(&child_ended);
    sigaddset(&child_ended, SIGCHLD);
    sigprocmask(SIG_BLOCK, &child_ended, &aside.mask);
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        StartChild(request, *run, aside, output, input, report[1]);
    }
    const int fork_error = errno;
    close(report[1]);
    close(output);
    if (input >= 0) {
        close(input);
    }
    int exec_error = 0;
    const bool started =
        child > 0 && read(report[0], &exec_error, sizeof exec_error) != sizeof exec_error;
    close(report[0]);
    bool timed_out = false;
    int status = 0;
    if (child > 0) {
        status = WaitFor(child, started ? request.limits.milliseconds : 0, &timed_out);
    }
    sigprocmask(SIG_SETMASK, &aside.mask, nullptr);
    sigaction(SIGINT, &aside.interrupt, nullptr);
    sigaction(SIGQUIT, &aside.quit, nullptr);
    if (!started) {
        errno = child > 0 ? exec_error : fork_error;
        return false;
    }
    if (timed_out) {
        run->end = RunEnd::TimedOut;
    } else if (WIFSIGNALED(status)) {
        run->end = RunEnd::Signalled;
        run->status = WTERMSIG(status);
    } else {
        run->end = RunEnd::Exited;
        run->status = WEXITSTATUS(status);
    }
    return true;
}

void RemoveFolder(const std::string& folder)
{
    DIR* const listing = opendir(folder.c_str());
    if (listing != nullptr) {
        // The explorer reads the folder on one thread, and readdir_r is
        // deprecated for readdir, which POSIX makes safe on a stream of its own.
        // cppcheck-suppress readdirCalled
        for (const dirent* entry = readdir(listing); entry != nullptr; entry = readdir(listing)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") {
                unlink(std::string(folder).append("/").append(name).c_str());
            }
        }
        closedir(listing);
    }
    rmdir(folder.c_str());
}

#endif

// Whether the program, named with no folder, is not found on PATH but is a
// file in the working folder, which a shell too runs only as ./NAME. POSIX
// systems look no further than PATH; Windows looks in the working folder
// first.
bool OnlyInThisFolder(const std::string& program)
{
#ifdef _WIN32
    (void)program;
    return false;
#else
    struct stat info {};
    return program.find('/') == std::string::npos && stat(program.c_str(), &info) == 0 &&
           S_ISREG(info.st_mode);
#endif
}

}  // namespace

bool RunTracedProgram(const RunRequest& request, ProgramRun* run)
{
    *run = ProgramRun{};
    const std::string program = request.command.empty() ? "" : request.command[0];
    if (!MakeFolder(run)) {
        return Fail(run, N_("cannot make a folder in %1$s: %2$s"), TemporaryFolder(), errno);
    }
    run->trace = InFolder(*run, kTraceName);
    run->output = InFolder(*run, kOutputName);
    if (request.command.empty() || !Start(request, run)) {
        const int why = request.command.empty() ? ENOENT : errno;
        return Fail(run,
                    why == ENOENT && OnlyInThisFolder(program)
                        ? N_("cannot run %1$s: %2$s; a program in this folder is run as ./%1$s")
                        : N_("cannot run %1$s: %2$s"),
                    Printable(program), why);
    }
    return true;
}

std::string SignalName(int32_t number)
{
    const NamedSignal* const known =
        std::find_if(std::begin(kSignals), std::end(kSignals),
                     [number](const NamedSignal& each) { return each.number == number; });
    return known != std::end(kSignals) ? known->name : "";
}

ProgramEnd ProgramEndOf(const ProgramRun& run)
{
    constexpr int32_t kKill = 9;  // SIGKILL's number, which Windows does not define
    ProgramEnd end;
    end.known = run.end != RunEnd::NotStarted;
    end.signalled = run.end == RunEnd::Signalled || run.end == RunEnd::TimedOut;
    end.status = run.end == RunEnd::TimedOut ? kKill : run.status;
    end.signal = run.end == RunEnd::TimedOut ? "SIGKILL"
                 : end.signalled             ? SignalName(run.status)
                                             : "";
    return end;
}

void ReleaseProgramRun(ProgramRun* run)
{
    if (!run->folder.empty()) {
        RemoveFolder(run->folder);
        run->folder.clear();
    }
}
