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
// Not chosen: writing the point to a pipe, which also fails with EFAULT,
// costs a write and a read per point and a pipe per process; a handler of
// SIGSEGV and SIGBUS would take over signals that belong to the program
// (and to the sanitizers and debuggers it runs under); checking
// /proc/self/maps or mincore() first tells whether a page is mapped, not
// whether it is readable, and costs more than the read.
#include "point_reads.h"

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

// The points of the references from first on, read directly.
void ReadDirectly(const P* const* references, int32_t first, int32_t count, P* points,
                  PointRead* reads)
{
    for (int32_t i = first; i < count; i++) {
        reads[i] = references[i] == nullptr ? PointRead::Null : PointRead::Read;
        if (references[i] != nullptr) {
            points[i] = *references[i];
        }
    }
}

#if defined(__linux__) || defined(_WIN32)

constexpr uintptr_t kBlockBytes = 4096;
constexpr int32_t kMostBlocks = 8;

// The blocks that one copy takes: their addresses, whether each could be
// copied, and the copies. A point needs one block, or two when it lies
// across the end of one.
struct Blocks {
    int32_t count;
    uintptr_t address[kMostBlocks];
    bool copied[kMostBlocks];
    alignas(P) char bytes[kMostBlocks][kBlockBytes];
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

// The address to copy the block from, as the system's calls take it: the
// blocks' addresses are integers, as a garbage reference may lie anywhere.
void* BlockPointer(int32_t block)
{
    // NOLINTNEXTLINE(*-reinterpret-cast,performance-no-int-to-ptr)
    return reinterpret_cast<void*>(blocks.address[block]);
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

#endif

// The point at address from the copies of its blocks, first and last.
P PointFromBlocks(uintptr_t address, int32_t first, int32_t last)
{
    const size_t offset = address - blocks.address[first];
    const size_t in_first = first == last ? sizeof(P) : kBlockBytes - offset;
    char bytes[sizeof(P)];
    std::memcpy(bytes, blocks.bytes[first] + offset, in_first);
    std::memcpy(bytes + in_first, blocks.bytes[last], sizeof(P) - in_first);
    P point;
    std::memcpy(&point, bytes, sizeof(P));
    return point;
}

}  // namespace

void ReadPoints(const P* const* references, int32_t count, P* points, PointRead* reads)
{
    // In rounds of as many references as the blocks hold.
    int32_t next = 0;
    while (next < count) {
        blocks.count = 0;
        int32_t end = next;
        int32_t first_block[kMostPointReads];
        int32_t last_block[kMostPointReads];
        for (; end < count; end++) {
            const auto address =
                reinterpret_cast<uintptr_t>(references[end]);  // NOLINT(*-reinterpret-cast)
            if (address == 0) {
                continue;
            }
            const int32_t kept = blocks.count;
            first_block[end] = BlockOf(address);
            last_block[end] = BlockOf(address + sizeof(P) - 1);
            if (first_block[end] < 0 || last_block[end] < 0) {
                blocks.count = kept;
                break;
            }
        }
        if (!CopyBlocks()) {
            ReadDirectly(references, next, count, points, reads);
            return;
        }
        for (; next < end; next++) {
            const auto address =
                reinterpret_cast<uintptr_t>(references[next]);  // NOLINT(*-reinterpret-cast)
            if (address == 0) {
                reads[next] = PointRead::Null;
            } else if (blocks.copied[first_block[next]] && blocks.copied[last_block[next]]) {
                points[next] = PointFromBlocks(address, first_block[next], last_block[next]);
                reads[next] = PointRead::Read;
            } else {
                reads[next] = PointRead::Unreadable;
            }
        }
    }
}

#else

}  // namespace

void ReadPoints(const P* const* references, int32_t count, P* points, PointRead* reads)
{
    ReadDirectly(references, 0, count, points, reads);
}

#endif
