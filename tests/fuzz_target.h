// The entry point of a libFuzzer harness, which libFuzzer, or fuzz_replay
// in builds without it, calls with each input; it returns 0.
#ifndef FUZZ_TARGET_H
#define FUZZ_TARGET_H

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

#endif
