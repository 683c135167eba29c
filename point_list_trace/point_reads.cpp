// How the points are read, by system:
//
// - Linux: process_vm_readv on the process's own pid copies memory in the
//   kernel, which answers an address that is not mapped, or not readable,
//   with EFAULT instead of a signal. It copies the blocks of 4 KiB that hold
//   the points, not the points one by one: the kernel's cost is per range
//   (it looks up and pins the pages of each), and a record's points mostly
//   lie in one or two blocks, so one call with an iovec per block copies
//   them all. The call stops at the first block it cannot copy and says how
//   many bytes it copied: that block is marked unreadable, and a further
//   call copies on after it.
// - Windows: ReadProcessMemory on GetCurrentProcess(), which fails for such
//   an address the same way; it copies one block a call.
// - Anywhere else, and on Linux when the system refuses process_vm_readv
//   itself (a seccomp filter, a kernel built without it), the points are
//   read directly, which faults where the program left garbage.
//
// A block is aligned to 4 KiB, within one page on every system these run
// on, so it is readable exactly when the page of its points is.
//
// A list's slots are read the same way, with one copy of their bytes, but
// for the list whose slots lie in the block of its count, as nearly every
// list's do: the count is readable, as every operation reads it, and so is
// the rest of its block, which is then copied directly.
//
// Not chosen: writing the point to a pipe, which also fails with EFAULT,
// costs a write and a read per point and a pipe per process; a handler of
// SIGSEGV and SIGBUS would take over signals that belong to the program
// (and to the sanitizers and debuggers it runs under); checking
// /proc/self/maps or mincore() first tells whether a page is mapped, not
// whether it is readable, and costs more than the read.
#include "point_reads.h"

#include <cstdint>
#include <cstring>

#if defined(__linux__)
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#elif defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

namespace {

// The points that cannot be read from the blocks where they lie: those that
// lie across the end of a block, those read when the blocks are copied
// again, and those read directly. Each reference has the room of its index.
P loose[kMostPointReads];  // NOLINT(*-non-const-global-variables): used from the one thread

const char* Loose(int32_t index)
{
    return reinterpret_cast<const char*>(&loose[index]);  // NOLINT(*-reinterpret-cast)
}

// Stands for a slot that could not be read: its address is the reference.
const P unreadable_slot{};

// The points of the references from first on, read directly.
void ReadDirectly(const P* const* references, int32_t first, int32_t count, const char** copies)
{
    for (int32_t i = first; i < count; i++) {
        copies[i] = nullptr;
        if (references[i] == kUnreadableSlot) {
            copies[i] = kUnreadablePoint;
        } else if (references[i] != nullptr) {
            loose[i] = *references[i];
            copies[i] = Loose(i);
        }
    }
}

uintptr_t AddressOf(const void* reference)
{
    return reinterpret_cast<uintptr_t>(reference);  // NOLINT(*-reinterpret-cast)
}

constexpr uintptr_t kBlockBytes = 4096;

#if defined(__linux__) || defined(_WIN32)

constexpr int32_t kMostBlocks = 8;

// The blocks that one copy takes: their addresses, whether each could be
// copied, and the copies. A point needs one block, or two when it lies
// across the end of one.
struct Blocks {
    int32_t count;
    uintptr_t address[kMostBlocks];
    bool copied[kMostBlocks];
    char bytes[kMostBlocks][kBlockBytes];
};

// Static: the copies are too large for the stack of every program.
Blocks blocks;  // NOLINT(*-non-const-global-variables): used from the one thread

// The block of the address, added when it is new; -1 when there is no room.
int32_t BlockOf(uintptr_t address)
{
    const uintptr_t block = address & ~(kBlockBytes - 1);
    for (int32_t i = blocks.count - 1; i >= 0; i--) {
        if (blocks.address[i] == block) {
            return i;
        }
    }
    if (blocks.count == kMostBlocks) {
        return -1;
    }
    blocks.address[blocks.count] = block;
    return blocks.count++;
}

// An address to copy from, as the system's calls take it: the blocks'
// addresses are integers, as a garbage reference may lie anywhere, and the
// calls take a pointer that is not const, though they only read there.
void* SourcePointer(uintptr_t address)
{
    // NOLINTNEXTLINE(*-reinterpret-cast,performance-no-int-to-ptr)
    return reinterpret_cast<void*>(address);
}

void* BlockPointer(int32_t block)
{
    return SourcePointer(blocks.address[block]);
}

#if defined(__linux__)

// Copies every block, marking those that cannot be. Returns false, having
// copied nothing more, when the system refuses the call itself.
bool CopyBlocks()
{
    if (blocks.count == 0) {
        return true;
    }
    iovec into[kMostBlocks];
    iovec from[kMostBlocks];
    for (int32_t i = 0; i < blocks.count; i++) {
        blocks.copied[i] = true;
        into[i] = {blocks.bytes[i], kBlockBytes};
        // The kernel takes the address to copy from in an iovec, whose
        // pointer is not const; it only reads there.
        from[i] = {BlockPointer(i), kBlockBytes};
    }
    const pid_t self = getpid();
    int32_t done = 0;
    while (done < blocks.count) {
        const auto left = static_cast<unsigned long>(blocks.count - done);
        const ssize_t copied = process_vm_readv(self, into + done, left, from + done, left, 0);
        if (copied < 0 && errno != EFAULT) {
            return false;
        }
        done += copied < 0 ? 0 : static_cast<int32_t>(static_cast<size_t>(copied) / kBlockBytes);
        if (done < blocks.count) {
            blocks.copied[done] = false;
            done++;
        }
    }
    return true;
}

// Copies size bytes from from into into; false when some could not be.
// Copies them directly when the system refuses the call itself.
bool CopyBytes(const void* from, size_t size, void* into)
{
    iovec local = {into, size};
    iovec remote = {SourcePointer(AddressOf(from)), size};
    const ssize_t copied = process_vm_readv(getpid(), &local, 1, &remote, 1, 0);
    if (copied < 0 && errno != EFAULT) {
        std::memcpy(into, from, size);
        return true;
    }
    return copied == static_cast<ssize_t>(size);
}

#else

bool CopyBlocks()
{
    const HANDLE self = GetCurrentProcess();
    for (int32_t i = 0; i < blocks.count; i++) {
        SIZE_T copied = 0;
        blocks.copied[i] =
            ReadProcessMemory(self, BlockPointer(i), blocks.bytes[i], kBlockBytes, &copied) != 0 &&
            copied == kBlockBytes;
    }
    return true;
}

bool CopyBytes(const void* from, size_t size, void* into)
{
    SIZE_T copied = 0;
    return ReadProcessMemory(GetCurrentProcess(), from, into, size, &copied) != 0 && copied == size;
}

#endif

// The references of one copy of the blocks, from next to end, and the
// points among them that lie across the end of a block, with the blocks
// of their first and last bytes.
struct Round {
    int32_t end;
    bool any_without_point;  // a null reference, or kUnreadableSlot
    int32_t across;
    int32_t across_at[kMostPointReads];
    int32_t across_from[kMostPointReads];
    int32_t across_into[kMostPointReads];
};

// The block of the address among those found, which it is.
int32_t FoundBlockOf(uintptr_t address)
{
    int32_t block = blocks.count - 1;
    while (blocks.address[block] != (address & ~(kBlockBytes - 1))) {
        block--;
    }
    return block;
}

// Where the points of the references from first on lie in the copy of the
// block, for as long as each lies wholly in it; returns the first that
// does not.
int32_t InBlock(const P* const* references, int32_t first, int32_t count, int32_t block,
                const char** copies)
{
    for (int32_t i = first; i < count; i++) {
        const uintptr_t offset = AddressOf(references[i]) - blocks.address[block];
        if (offset > kBlockBytes - sizeof(P)) {
            return i;
        }
        copies[i] = blocks.bytes[block] + offset;
    }
    return count;
}

// Whether the references after one in the block may be looked for in it,
// as InBlock does: not in the block at 0, where null lies, nor in that of
// kUnreadableSlot, which have no point there.
bool Chains(int32_t block)
{
    const uintptr_t start = blocks.address[block];
    return start != 0 && start != (AddressOf(kUnreadableSlot) & ~(kBlockBytes - 1));
}

// Finds the blocks of the references from next on, as many as there is room
// for, and where each point will lie in their copies. Most points lie in
// the block of the one before, which is tried first, by the distance from
// its start alone.
void FindBlocks(const P* const* references, int32_t next, int32_t count, const char** copies,
                Round* round)
{
    blocks.count = 0;
    round->across = 0;
    round->any_without_point = false;
    int32_t index = next;
    while (index < count) {
        const uintptr_t address = AddressOf(references[index]);
        if (address == 0 || references[index] == kUnreadableSlot) {
            copies[index++] = address == 0 ? nullptr : kUnreadablePoint;
            round->any_without_point = true;
            continue;
        }
        const int32_t kept = blocks.count;
        const int32_t first = BlockOf(address);
        const int32_t last = first < 0 ? -1 : BlockOf(address + sizeof(P) - 1);
        if (last < 0) {
            blocks.count = kept;
            break;
        }
        if (first == last) {
            copies[index] = blocks.bytes[first] + (address - blocks.address[first]);
        } else {
            round->across_at[round->across] = index;
            round->across_from[round->across] = first;
            round->across_into[round->across++] = last;
            copies[index] = Loose(index);
        }
        index = Chains(last) ? InBlock(references, index + 1, count, last, copies) : index + 1;
    }
    round->end = index;
}

// Once the blocks are copied: the points whose blocks could not be are
// unreadable, and those across two blocks are put together. Returns
// whether every point was read.
bool FinishRound(const P* const* references, int32_t next, const Round& round, const char** copies)
{
    bool all_copied = true;
    for (int32_t block = 0; block < blocks.count; block++) {
        all_copied = all_copied && blocks.copied[block];
    }
    for (int32_t i = next; !all_copied && i < round.end; i++) {
        if (copies[i] != nullptr && copies[i] != kUnreadablePoint && copies[i] != Loose(i) &&
            !blocks.copied[FoundBlockOf(AddressOf(references[i]))]) {
            copies[i] = kUnreadablePoint;
        }
    }
    for (int32_t k = 0; k < round.across; k++) {
        const int32_t index = round.across_at[k];
        const int32_t first = round.across_from[k];
        const int32_t last = round.across_into[k];
        if (!blocks.copied[first] || !blocks.copied[last]) {
            copies[index] = kUnreadablePoint;
            continue;
        }
        const size_t in_first = kBlockBytes - AddressOf(references[index]) % kBlockBytes;
        char bytes[sizeof(P)];
        std::memcpy(bytes, blocks.bytes[first] + kBlockBytes - in_first, in_first);
        std::memcpy(bytes + in_first, blocks.bytes[last], sizeof(P) - in_first);
        std::memcpy(&loose[index], bytes, sizeof(P));
    }
    return all_copied && !round.any_without_point;
}

// Before the blocks are copied again: the points of this round move out
// of them.
void KeepRound(int32_t next, const Round& round, const char** copies)
{
    for (int32_t i = next; i < round.end; i++) {
        if (copies[i] != nullptr && copies[i] != kUnreadablePoint && copies[i] != Loose(i)) {
            std::memcpy(&loose[i], copies[i], sizeof(P));
            copies[i] = Loose(i);
        }
    }
}

}  // namespace

const char kUnreadablePoint[1] = {};

bool ReadPoints(const P* const* references, int32_t count, const char** copies)
{
    // In rounds of as many references as the blocks hold.
    Round round;  // NOLINT(*-member-init): set for each reference before it is read
    bool all_read = true;
    int32_t next = 0;
    while (next < count) {
        FindBlocks(references, next, count, copies, &round);
        if (!CopyBlocks()) {
            ReadDirectly(references, next, count, copies);
            return false;
        }
        all_read = FinishRound(references, next, round, copies) && all_read;
        if (round.end < count) {
            KeepRound(next, round, copies);
        }
        next = round.end;
    }
    return all_read;
}

#else

bool CopyBytes(const void* from, size_t size, void* into)
{
    std::memcpy(into, from, size);
    return true;
}

}  // namespace

const char kUnreadablePoint[1] = {};

bool ReadPoints(const P* const* references, int32_t count, const char** copies)
{
    ReadDirectly(references, 0, count, copies);
    return false;
}

#endif

const P* const kUnreadableSlot = &unreadable_slot;

void ReadSlots(const List* list, int32_t count, void* into)
{
    const auto size = static_cast<size_t>(count) * sizeof(P*);
    const uintptr_t block = AddressOf(list->items) & ~(kBlockBytes - 1);
    if (block == (AddressOf(&list->count) & ~(kBlockBytes - 1))) {
        std::memcpy(into, static_cast<const void*>(list->items), size);
        return;
    }
    if (CopyBytes(list->items, size, into)) {
        return;
    }
    // The room is for references, which the slots' copies are.
    const P** const slots = static_cast<const P**>(into);
    for (int32_t slot = 0; slot < count; slot++) {
        if (!CopyBytes(&list->items[slot], sizeof(P*), &slots[slot])) {
            slots[slot] = kUnreadableSlot;
        }
    }
}
