#include "platform/core/SmallBlockPool.h"

#include <array>

#if defined(__has_include)
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#endif

namespace rt {

namespace {

struct FreeBlock {
  FreeBlock* next;
};

constexpr std::size_t kClasses = SmallBlockPool::kLargest / SmallBlockPool::kGranule;

// Plain globals, not thread-locals: only the game thread uses the pool, and kept blocks stay
// reachable for the leak checker.
std::array<FreeBlock*, kClasses> kept{};
std::size_t made = 0;

std::size_t ClassOf(std::size_t size) { return (size + SmallBlockPool::kGranule - 1) / SmallBlockPool::kGranule - 1; }

}  // namespace

void* SmallBlockPool::Allocate(std::size_t size) {
  if (size == 0) size = 1;
  if (size > kLargest) return ::operator new(size);
  const std::size_t c = ClassOf(size);
  if (FreeBlock* block = kept[c]) {
    ASAN_UNPOISON_MEMORY_REGION(block, (c + 1) * kGranule);
    kept[c] = block->next;
    return block;
  }
  ++made;
  return ::operator new((c + 1) * kGranule);
}

void SmallBlockPool::Free(void* block, std::size_t size) noexcept {
  if (block == nullptr) return;
  if (size == 0) size = 1;
  if (size > kLargest) {
    ::operator delete(block);
    return;
  }
  const std::size_t c = ClassOf(size);
  auto* free = static_cast<FreeBlock*>(block);
  free->next = kept[c];
  kept[c] = free;
  // The link stays readable; the rest is poisoned.
  ASAN_POISON_MEMORY_REGION(reinterpret_cast<char*>(block) + sizeof(FreeBlock), (c + 1) * kGranule - sizeof(FreeBlock));
}

std::size_t SmallBlockPool::blocksMade() { return made; }

}  // namespace rt
