// A table of open addressing, kept at most half full, so that a reference
// is found in a probe or two: a record of two full lists looks up some two
// hundred of them, and a program may make a new point for every call.
#include "reference_numbers.h"

#include <cstdlib>

namespace {

struct Entry {
    const void* reference;  // null: the entry is free
    int32_t number;
};

// The entries, 2^bits of them (none while bits is 0), and how many are
// taken.
struct ReferenceTable {
    Entry* entries;
    unsigned bits;
    int32_t count;
};

ReferenceTable table = {nullptr, 0, 0};  // NOLINT(*-non-const-global-variables): one per process

constexpr unsigned kFirstBits = 10;
constexpr unsigned kAddressBits = 64;
// Fibonacci hashing: the top bits of the address times 2^64 / phi, which
// the low bits of an aligned address, all zero, leave spread.
constexpr uint64_t kGoldenRatio = 0x9E3779B97F4A7C15U;

// Where the reference is in a table of 2^bits entries, or the free entry
// where it would go.
Entry* Find(Entry* entries, unsigned bits, const void* reference)
{
    const auto address = reinterpret_cast<uintptr_t>(reference);  // NOLINT(*-reinterpret-cast)
    const uint64_t mask = (uint64_t{1} << bits) - 1;
    uint64_t slot = (static_cast<uint64_t>(address) * kGoldenRatio) >> (kAddressBits - bits);
    while (entries[slot].reference != nullptr && entries[slot].reference != reference) {
        slot = (slot + 1) & mask;
    }
    return &entries[slot];
}

bool Grow()
{
    const unsigned bits = table.bits == 0 ? kFirstBits : table.bits + 1;
    auto* const entries = static_cast<Entry*>(std::calloc(size_t{1} << bits, sizeof(Entry)));
    if (entries == nullptr) {
        return false;
    }
    const uint64_t capacity = table.bits == 0 ? 0 : uint64_t{1} << table.bits;
    for (uint64_t slot = 0; slot < capacity; slot++) {
        if (table.entries[slot].reference != nullptr) {
            *Find(entries, bits, table.entries[slot].reference) = table.entries[slot];
        }
    }
    std::free(static_cast<void*>(table.entries));
    table.entries = entries;
    table.bits = bits;
    return true;
}

// Whether one more entry keeps the table at most half full.
bool HasRoom()
{
    return table.bits > 0 && 2 * (static_cast<uint64_t>(table.count) + 1) <= uint64_t{1}
                                                                                 << table.bits;
}

}  // namespace

int32_t ReferenceNumber(const void* reference)
{
    if (table.bits > 0) {
        const Entry* const found = Find(table.entries, table.bits, reference);
        if (found->reference != nullptr) {
            return found->number;
        }
    }
    if (table.count == INT32_MAX || (!HasRoom() && !Grow())) {
        return 0;
    }
    Entry* const entry = Find(table.entries, table.bits, reference);
    *entry = {reference, ++table.count};
    return entry->number;
}

void ForgetReferenceNumbers()
{
    std::free(static_cast<void*>(table.entries));
    table = {nullptr, 0, 0};
}
