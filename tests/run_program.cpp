#include "run_program.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string ReadAll(FILE* file)
{
    std::string text;
    std::rewind(file);
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, got);
    }
    std::fclose(file);
    return text;
}

[[noreturn]] void ExecChild(const std::vector<std::string>& argv, const RunOptions& options,
                            int in, int out, int err)
{
    dup2(in, STDIN_FILENO);
    dup2(err, STDERR_FILENO);
    if (options.close_stdout) {
        close(STDOUT_FILENO);
    } else if (options.stdout_path != nullptr) {
        const int fd = open(options.stdout_path, O_WRONLY);
        dup2(fd, STDOUT_FILENO);
    } else {
        dup2(out, STDOUT_FILENO);
    }
    for (const std::string& setting : options.extra_env) {
        putenv(const_cast<char*>(setting.c_str()));
    }
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
}

}  // namespace

RunResult RunProgram(const std::vector<std::string>& command, const RunOptions& options)
{
    std::vector<std::string> argv = command;
    argv.insert(argv.end(), options.args.begin(), options.args.end());

    FILE* in = std::tmpfile();
    FILE* out = std::tmpfile();
    FILE* err = std::tmpfile();
    std::fwrite(options.input.data(), 1, options.input.size(), in);
    std::fflush(in);
    std::rewind(in);

    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        ExecChild(argv, options, fileno(in), fileno(out), fileno(err));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    std::fclose(in);

    RunResult result;
    result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadAll(out);
    result.err = ReadAll(err);
    return result;
}
