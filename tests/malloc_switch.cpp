#include "malloc_switch.h"

#include <cstddef>

namespace {

long calls_to_failure = 0;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

}  // namespace

void FailMallocCall(long call)
{
    calls_to_failure = call;
}

// The linker gives these names to the real and the wrapped malloc.
// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern "C" void* __real_malloc(std::size_t size);
extern "C" void* __wrap_malloc(std::size_t size);

extern "C" void* __wrap_malloc(std::size_t size)
{
    if (calls_to_failure > 0 && --calls_to_failure == 0) {
        return nullptr;
    }
    return __real_malloc(size);
}
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
