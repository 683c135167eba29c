#include "list_numbers.h"

#include <cstdlib>

namespace {

// The addresses in order of first use: a list's number is its index plus 1.
// A program uses few lists, so a search from the start is quick enough.
struct ListTable {
    const List** lists;
    int64_t count;
    int64_t capacity;
};

ListTable table = {nullptr, 0, 0};  // NOLINT(*-non-const-global-variables): one per process

constexpr int64_t kFirstCapacity = 8;

bool Grow()
{
    const int64_t capacity = table.capacity == 0 ? kFirstCapacity : 2 * table.capacity;
    void* grown = std::realloc(static_cast<void*>(table.lists),
                               static_cast<size_t>(capacity) * sizeof(const List*));
    if (grown == nullptr) {
        return false;
    }
    table.lists = static_cast<const List**>(grown);
    table.capacity = capacity;
    return true;
}

}  // namespace

int64_t ListNumber(const List* list)
{
    for (int64_t i = 0; i < table.count; i++) {
        if (table.lists[i] == list) {
            return i + 1;
        }
    }
    if (table.count == table.capacity && !Grow()) {
        return 0;
    }
    table.lists[table.count] = list;
    return ++table.count;
}

void ForgetListNumbers()
{
    std::free(static_cast<void*>(table.lists));
    table = {nullptr, 0, 0};
}
