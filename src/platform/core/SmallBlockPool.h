#pragma once

#include <cstddef>
#include <new>

namespace rt {

/// Memory for small objects the game thread makes and frees all the time: the frames of
/// timed routines (a routine is started on every hit, every fade, every pooled effect) and
/// their scheduler records. Freed blocks are kept by size class and handed out again, so
/// once the pool has grown to what a level needs at most, starting a routine allocates
/// nothing. Blocks are never given back to the system: the pool holds the peak, not more.
/// Game thread only. Under AddressSanitizer a kept block is poisoned until handed out
/// again, so a use after free is still caught.
class SmallBlockPool {
 public:
  /// Blocks are kept in classes of this many bytes, up to kLargest; larger requests go to
  /// the system each time.
  static constexpr std::size_t kGranule = 64;
  static constexpr std::size_t kLargest = 2048;

  static void* Allocate(std::size_t size);
  /// `size` is the one given to Allocate.
  static void Free(void* block, std::size_t size) noexcept;
  /// Blocks made since the program started (grows only while the pool grows, by several
  /// blocks at once outside sanitizer builds; a steady frame adds none).
  static std::size_t blocksMade();

  /// For std::allocate_shared and containers.
  template <class T>
  struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(SmallBlockPool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { SmallBlockPool::Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const noexcept {
      return true;
    }
  };
};

}  // namespace rt
