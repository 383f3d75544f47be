#pragma once

#include <string>

namespace bench {

/// Counts the heap allocations (every form of operator new) the calling thread makes while
/// armed, and keeps each distinct call stack they came from with its own count, so a
/// benchmark that must not allocate can say where it did. Replaces the program's operator
/// new and delete; costs one thread-local test per allocation while unarmed.
class AllocationCounter {
 public:
  /// Starts counting on this thread from zero. The stacks kept so far stay (a benchmark
  /// arms around each frame and asks for the stacks of all of them at the end).
  static void Arm();
  /// Stops counting; returns the allocations made since Arm.
  static long long Disarm();
  /// The allocations counted since the last Arm.
  static long long count();
  /// Forgets the stacks kept.
  static void ForgetStacks();
  /// The distinct call stacks of the allocations counted since ForgetStacks (at most a few
  /// dozen kept), the most frequent first: "N allocations at:" then one function a line,
  /// innermost first, down to the frame function. Empty when none was counted.
  static std::string Where(int stacks = 64);
  /// The innermost function of the game or runtime on the most frequent stack (past the
  /// standard library's and the allocator's own frames): a short name for a label.
  static std::string FirstSite();
};

}  // namespace bench
