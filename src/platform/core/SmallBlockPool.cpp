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

// An empty class grows by this many blocks at once, so a fight that keeps raising its peak of
// routines alive at once (a lightning zone stunning the crowd) stops allocating sooner. Under
// AddressSanitizer every block is its own allocation, so an overrun of one frame into the
// next is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kBlocksAtOnce = 1;
#else
constexpr std::size_t kBlocksAtOnce = 16;
#endif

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
  const std::size_t bytes = (c + 1) * kGranule;
  made += kBlocksAtOnce;
  char* slab = static_cast<char*>(::operator new(bytes * kBlocksAtOnce));
  for (std::size_t i = kBlocksAtOnce - 1; i > 0; --i) {
    auto* spare = reinterpret_cast<FreeBlock*>(slab + i * bytes);
    spare->next = kept[c];
    kept[c] = spare;
  }
  return slab;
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
