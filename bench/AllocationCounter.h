#pragma once

#include <string>

namespace bench {

/// Counts the heap allocations (every form of operator new) the calling thread makes while
/// armed, and keeps the call stacks of the first few, so a benchmark that must not allocate
/// can say where it did. Replaces the program's operator new and delete; costs one
/// thread-local test per allocation while unarmed.
class AllocationCounter {
 public:
  /// Starts counting on this thread from zero, the stacks kept before forgotten.
  static void Arm();
  /// Stops counting; returns the allocations made since Arm.
  static long long Disarm();
  /// The allocations counted since the last Arm.
  static long long count();
  /// The call stacks of the first allocations counted (at most a few), one function a line,
  /// innermost first; empty when none was counted.
  static std::string Where();
};

}  // namespace bench
