#include "pinned_clock.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <utility>

#ifndef _WIN32
#include <semaphore.h>
#include <sys/mman.h>
#endif

Target TargetFor(std::time_t second)
{
    std::srand(static_cast<unsigned>(second));
    const int x = std::rand() % 7 + 1;
    const int y = std::rand() % 7 + 1;
    return {x, y};
}

std::optional<std::time_t> FirstSecondDrawing(Target target)
{
    for (std::time_t second = kNewYear2026; second < kNewYear2026 + kSecondsSearched; second++) {
        if (TargetFor(second) == target) {
            return second;
        }
    }
    return std::nullopt;
}

std::string FaketimeValue(std::time_t second)
{
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &second);
#else
    gmtime_r(&second, &utc);
#endif
    char value[32];
    std::strftime(value, sizeof value, "%Y-%m-%d %H:%M:%S", &utc);
    return value;
}

#ifndef _WIN32
RunResult RunPinnedAt(std::time_t second, const std::vector<std::string>& command,
                      RunOptions options)
{
    // In a sanitizer build, AddressSanitizer's allocator reads the clock when
    // it maps a new region, for its periodic release of memory to the system.
    // libfaketime answers that call by looking up the real clock, which
    // allocates, and the two can deadlock. Without periodic release the
    // allocator never reads the clock; other builds ignore the setting. It
    // is added to the stage's own settings, which the run keeps.
    const char* const asan_options = std::getenv("ASAN_OPTIONS");
    const std::string kept =
        asan_options != nullptr && *asan_options != '\0' ? std::string(asan_options) + ":" : "";
    options.extra_env.insert(options.extra_env.end(),
                             {"LD_PRELOAD=" FAKETIME_LIBRARY, "FAKETIME=" + FaketimeValue(second),
                              "TZ=UTC",
                              "ASAN_OPTIONS=" + kept + "allocator_release_to_os_interval_ms=-1"});
    RunResult run = RunProgram(command, options);
    // libfaketime names its semaphore and shared memory after the process
    // that creates them, which removes them as it ends; a process that
    // replaces itself by exec, as valgrind's launcher does, leaves them.
    const std::string pid = std::to_string(run.pid);
    sem_unlink(("/faketime_sem_" + pid).c_str());
    shm_unlink(("/faketime_shm_" + pid).c_str());
    return run;
}

RunResult RunDemoAt(std::time_t second, const RunOptions& options)
{
    return RunPinnedAt(second, {DEMO}, options);
}
#endif
