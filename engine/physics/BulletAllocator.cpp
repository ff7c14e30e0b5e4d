// Bullet allocates through malloc and uses what it gets without looking: out of memory (a
// phone's, or a process limit's), it writes through a null pointer. Its allocations throw
// std::bad_alloc instead, like the rest of the game's, so that running out is one clear
// failure that the program can report.
#include <cstdlib>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

namespace engine {

namespace {

void* AllocateOrThrow(size_t size) {
  if (void* memory = std::malloc(size)) return memory;
  throw std::bad_alloc();
}

void Release(void* memory) { std::free(memory); }

// Before any Bullet object exists: what the default allocator gave, free releases too.
[[maybe_unused]] const bool installed = (btAlignedAllocSetCustom(AllocateOrThrow, Release), true);

}  // namespace

}  // namespace engine
