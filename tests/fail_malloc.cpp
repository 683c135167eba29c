// Linked into a copy of the demo with -Wl,--wrap=malloc, so that it sees
// only the demo's own allocations: the call numbered by FAIL_MALLOC_CALL
// (1 for the first) returns null, every other goes to the real malloc.
#include <cstddef>
#include <cstdlib>

// The linker gives these names to the real and the wrapped malloc.
// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern "C" void* __real_malloc(std::size_t size);
extern "C" void* __wrap_malloc(std::size_t size);

extern "C" void* __wrap_malloc(std::size_t size)
{
    static const char* const setting = std::getenv("FAIL_MALLOC_CALL");
    static const long failing_call = setting != nullptr ? std::strtol(setting, nullptr, 10) : 0;
    static long calls = 0;
    calls++;
    return calls == failing_call ? nullptr : __real_malloc(size);
}
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
