// libFuzzer harness: each input byte is one list operation (the byte modulo
// the number of operations) with the reference it appends (the rest of the
// byte); the real list and the reference model must agree after every step.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_target.h"
#include "list_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The model compares what a refused append writes, so stdout must be a
    // file; each input starts writing at its beginning again.
    static const bool redirected = std::freopen("list_fuzzer.stdout", "w", stdout) != nullptr;
    if (!redirected) {
        std::abort();
    }
    std::rewind(stdout);

    static std::array<P, 3> points{{{1, 2}, {1, 2}, {3, 4}}};
    static const std::array<P*, 4> references{&points.at(0), &points.at(1), &points.at(2), nullptr};

    List list{};
    ListInit(&list);
    ListModel model;
    ModelCoverage coverage;
    for (size_t i = 0; i < size; i++) {
        const ListStep step{static_cast<ListOp>(data[i] % kListOpCount),
                            references[(data[i] / kListOpCount) % references.size()]};
        const std::string failure = ApplyStep(&list, &model, step, &coverage);
        if (!failure.empty()) {
            std::fprintf(stderr, "step %zu: %s\n", i, failure.c_str());
            std::abort();
        }
    }
    return 0;
}
