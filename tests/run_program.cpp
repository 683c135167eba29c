/*
 * Runs a command in a forked child whose standard streams are temporary files, then returns what
 * it wrote and how it ended. Files rather than pipes let the parent simply wait for the child to
 * finish before reading, however much it writes. Output sent elsewhere by the options leaves the
 * collected stdout empty.
 */
#include "run_program.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string ReadAll(FILE* file)
{
    std::string text;
    // The child wrote through the same open file, so the shared offset stands at the end of its
    // output.
    std::rewind(file);
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, got);
    }
    std::fclose(file);
    return text;
}

// Runs only in the child and never returns; argv is taken by value because execvp needs writable
// strings. Closing stdout wins over a stdout path.
[[noreturn]] void ExecChild(std::vector<std::string> argv, const RunOptions& options, int input,
                            int output, int errors)
{
    dup2(input, STDIN_FILENO);
    dup2(errors, STDERR_FILENO);
    if (options.close_stdout) {
        close(STDOUT_FILENO);
    } else if (options.stdout_path != nullptr) {
        dup2(open(options.stdout_path, O_WRONLY), STDOUT_FILENO);
    } else {
        dup2(output, STDOUT_FILENO);
    }
    for (const std::string& setting : options.extra_env) {
        // Splits at the first equals sign, so A=b=c sets A to b=c.
        const size_t equals = setting.find('=');
        setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
    }
    // One slot more than the arguments stays null, the end marker execvp requires.
    std::vector<char*> args(argv.size() + 1, nullptr);
    std::transform(argv.begin(), argv.end(), args.begin(),
                   [](std::string& arg) { return arg.data(); });
    execvp(args[0], args.data());
    // Reached only when execvp fails; _exit leaves the stdio buffers copied from the parent
    // unflushed.
    _exit(127);
}

}  // namespace

RunResult RunProgram(const std::vector<std::string>& command, const RunOptions& options)
{
    std::vector<std::string> argv = command;
    argv.insert(argv.end(), options.args.begin(), options.args.end());

    FILE* input = std::tmpfile();
    FILE* out = std::tmpfile();
    FILE* err = std::tmpfile();
    std::fwrite(options.input.data(), 1, options.input.size(), input);
    std::fflush(input);
    // The child inherits this offset and must start reading at the first byte.
    std::rewind(input);

    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        ExecChild(argv, options, fileno(input), fileno(out), fileno(err));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    std::fclose(input);

    RunResult result;
    result.pid = pid;
    result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadAll(out);
    result.err = ReadAll(err);
    return result;
}

std::vector<std::string> CheckingMemory(const char* program)
{
    std::vector<std::string> command;
    if (std::strlen(MEMCHECK) > 0) {
        command = {MEMCHECK,
                   "--quiet",
                   "--leak-check=full",
                   "--show-leak-kinds=all",
                   "--errors-for-leak-kinds=all",
                   "--error-exitcode=99",
                   std::string("--suppressions=") + MEMCHECK_SUPPRESSIONS};
    }
    command.emplace_back(program);
    return command;
}
